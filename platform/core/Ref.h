// Intrusive reference counting and the autorelease pool that the director drains once a frame.
// A Ref starts with one reference owned by its creator; autorelease() hands that reference
// to the pool. Deleting a Ref directly is allowed (node singletons do it): the pool forgets it.
#pragma once

#include <cstdint>

namespace platform {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_refCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Gives one reference to the pool; it is released at the next drain.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    friend class AutoreleasePool;
    unsigned m_refCount = 1;
    unsigned m_pendingAutoreleases = 0;
};

class AutoreleasePool {
public:
    // Releases every object handed over since the last drain, once per hand-over.
    static void drain();
    static unsigned pendingCount();

private:
    friend class Ref;
    static void add(Ref* ref);
    static void forget(Ref* ref);
};

// Retains the new value before releasing the old, so assigning an object to itself is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace platform
