#include "platform/core/Ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace platform {

namespace {
// The pending list, and the spare one a drain trades it for (they live and die together).
struct t_lists {
    std::vector<Ref*> pending;
    std::vector<Ref*> spare;
};
t_lists& lists() {
    static t_lists both;
    return both;
}
std::vector<Ref*>& pool() {
    return lists().pending;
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
    // Objects autoreleased while draining wait for the next drain. The two lists trade places
    // and keep their storage, so a frame that autoreleases no more than an earlier one did
    // takes nothing from the heap.
    std::vector<Ref*>& batch = lists().spare;
    batch.swap(pool());
    g_draining = &batch;
    for (Ref*& entry : batch) {
        Ref* ref = entry;
        if (!ref) continue;
        entry = nullptr;
        --ref->m_pendingAutoreleases;
        ref->release();
    }
    batch.clear();
    g_draining = nullptr;
}

unsigned AutoreleasePool::pendingCount() {
    return static_cast<unsigned>(std::count_if(pool().begin(), pool().end(), [](Ref* r) { return r != nullptr; }));
}

}  // namespace platform
