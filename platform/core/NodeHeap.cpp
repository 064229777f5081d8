#include "platform/core/NodeHeap.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVALIND_NODE_HEAP_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVALIND_NODE_HEAP_BYPASS 1
#endif
#endif

namespace platform {

#ifdef MORVALIND_NODE_HEAP_BYPASS

bool NodeHeap::pooled() {
    return false;
}

void* NodeHeap::allocate(size_t size) {
    return ::operator new(size, std::align_val_t(kAlignment));
}

void NodeHeap::deallocate(void* p, size_t) {
    ::operator delete(p, std::align_val_t(kAlignment));
}

size_t NodeHeap::reservedBytes() {
    return 0;
}

size_t NodeHeap::liveSlots() {
    return 0;
}

#else

namespace {

// One huge page on x86-64 and arm64 kernels with 4 KiB base pages.
constexpr size_t kChunkSize = size_t(2) << 20;
// A size class takes its slots from the chunk a run at a time, so that every class shares the
// same chunk and a program with few nodes keeps its memory small.
constexpr size_t kRunSize = size_t(32) << 10;
constexpr size_t kClassCount = NodeHeap::kLargestSlot / NodeHeap::kAlignment;

struct t_freeSlot {
    t_freeSlot* next;
};

struct t_sizeClass {
    // Freed slots, oldest first. Handed out in the order they were freed, so that a tree torn
    // down and built again (a scene left and entered) lies in memory in the same ascending
    // order as before, which is the order it is walked in.
    t_freeSlot* freeHead = nullptr;
    t_freeSlot* freeTail = nullptr;
    // The unused rest of this class's current run.
    char* runNext = nullptr;
    char* runEnd = nullptr;
};

struct t_heap {
    std::mutex lock;
    std::array<t_sizeClass, kClassCount> classes;
    char* chunkNext = nullptr;
    char* chunkEnd = nullptr;
    size_t reserved = 0;
    size_t live = 0;
};

t_heap& heap() {
    // Never destroyed: nodes may be released by other objects' static destructors.
    static t_heap* instance = new t_heap();
    return *instance;
}

size_t classOf(size_t size) {
    return (size + NodeHeap::kAlignment - 1) / NodeHeap::kAlignment - 1;
}

// A chunk aligned to its own size, so that the kernel can map it with one huge page.
char* mapChunk() {
    void* p = mmap(nullptr, 2 * kChunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto base = reinterpret_cast<uintptr_t>(p);
    uintptr_t aligned = (base + kChunkSize - 1) & ~(kChunkSize - 1);
    if (aligned > base) munmap(p, aligned - base);
    uintptr_t end = base + 2 * kChunkSize, alignedEnd = aligned + kChunkSize;
    if (end > alignedEnd) munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
#ifdef MADV_HUGEPAGE
    // Only a request: kernels without transparent huge pages keep small pages.
    madvise(reinterpret_cast<void*>(aligned), kChunkSize, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<char*>(aligned);
}

// A fresh run for the class; false when the system has no memory left.
bool refill(t_heap& h, t_sizeClass& c) {
    if (h.chunkEnd - h.chunkNext < static_cast<ptrdiff_t>(kRunSize)) {
        char* chunk = mapChunk();
        if (!chunk) return false;
        h.chunkNext = chunk;
        h.chunkEnd = chunk + kChunkSize;
        h.reserved += kChunkSize;
    }
    c.runNext = h.chunkNext;
    c.runEnd = h.chunkNext + kRunSize;
    h.chunkNext += kRunSize;
    return true;
}

}  // namespace

bool NodeHeap::pooled() {
    return true;
}

void* NodeHeap::allocate(size_t size) {
    if (size == 0 || size > kLargestSlot) return ::operator new(size, std::align_val_t(kAlignment));
    t_heap& h = heap();
    size_t slotSize = (classOf(size) + 1) * kAlignment;
    std::lock_guard<std::mutex> guard(h.lock);
    t_sizeClass& c = h.classes[classOf(size)];
    void* slot = nullptr;
    if (c.freeHead) {
        slot = c.freeHead;
        c.freeHead = c.freeHead->next;
        if (!c.freeHead) c.freeTail = nullptr;
    } else {
        if (c.runEnd - c.runNext < static_cast<ptrdiff_t>(slotSize) && !refill(h, c)) throw std::bad_alloc();
        slot = c.runNext;
        c.runNext += slotSize;
    }
    ++h.live;
    return slot;
}

void NodeHeap::deallocate(void* p, size_t size) {
    if (!p) return;
    if (size == 0 || size > kLargestSlot) return ::operator delete(p, std::align_val_t(kAlignment));
    t_heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    t_sizeClass& c = h.classes[classOf(size)];
    auto* slot = static_cast<t_freeSlot*>(p);
    slot->next = nullptr;
    if (c.freeTail)
        c.freeTail->next = slot;
    else
        c.freeHead = slot;
    c.freeTail = slot;
    --h.live;
}

size_t NodeHeap::reservedBytes() {
    t_heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.reserved;
}

size_t NodeHeap::liveSlots() {
    t_heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.live;
}

#endif

}  // namespace platform
