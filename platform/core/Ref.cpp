#include "platform/core/Ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace platform {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
// The batch being drained right now, so a destructor that runs during the drain can
// take its own later entries out of it.
std::vector<Ref*>* g_draining = nullptr;
}  // namespace

Ref::~Ref() {
    if (m_pendingAutoreleases > 0) AutoreleasePool::forget(this);
}

void Ref::release() {
    assert(m_refCount > 0 && "release of a dead object");
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* ref) {
    ++ref->m_pendingAutoreleases;
    pool().push_back(ref);
}

void AutoreleasePool::forget(Ref* ref) {
    std::replace(pool().begin(), pool().end(), ref, static_cast<Ref*>(nullptr));
    if (g_draining) std::replace(g_draining->begin(), g_draining->end(), ref, static_cast<Ref*>(nullptr));
}

void AutoreleasePool::drain() {
    if (g_draining) return;
    // Objects autoreleased while draining wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(pool());
    g_draining = &batch;
    for (Ref*& entry : batch) {
        Ref* ref = entry;
        if (!ref) continue;
        entry = nullptr;
        --ref->m_pendingAutoreleases;
        ref->release();
    }
    g_draining = nullptr;
}

unsigned AutoreleasePool::pendingCount() {
    return static_cast<unsigned>(std::count_if(pool().begin(), pool().end(), [](Ref* r) { return r != nullptr; }));
}

}  // namespace platform
