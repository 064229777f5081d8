/*
 * Hands out memory blocks from one free list per size class. take() pops a list and turns to the
 * heap only when it is empty; give() pushes the block back, so the block freed last is reused
 * first. Under the address sanitizer both go straight to the heap and the lists stay empty.
 */
#include "platform/core/BlockRecycler.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVALIND_RECYCLER_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVALIND_RECYCLER_BYPASS 1
#endif
#endif

namespace platform {

namespace {

constexpr size_t kClasses = BlockRecycler::kLargestBlock / BlockRecycler::kGranule;

// The link is written into the idle block itself, so waiting blocks need no extra memory; giving a
// block back overwrites its first bytes.
struct t_idle {
    t_idle* next;
};

struct t_lists {
    t_idle* heads[kClasses] = {};
    size_t idle = 0;
};

t_lists& lists() {
    // Never destroyed: objects may die in other objects' static destructors.
    static t_lists* instance = new t_lists();
    return *instance;
}

// 0 for 1..64 bytes, 1 for 65..128, ...
[[maybe_unused]] size_t classOf(size_t size) {
    // 100 bytes give (100 + 63) / 64 - 1 = 1, the 128-byte class. Size 0 would wrap below zero, so
    // callers check pooledSize() first.
    return (size + BlockRecycler::kGranule - 1) / BlockRecycler::kGranule - 1;
}

[[maybe_unused]] bool pooledSize(size_t size) {
    return size != 0 && size <= BlockRecycler::kLargestBlock;
}

}  // namespace

#ifdef MORVALIND_RECYCLER_BYPASS

bool BlockRecycler::recycling() {
    return false;
}

void* BlockRecycler::take(size_t size) {
    return ::operator new(size == 0 ? 1 : size);
}

void BlockRecycler::give(void* block, size_t) noexcept {
    ::operator delete(block);
}

#else

bool BlockRecycler::recycling() {
    return true;
}

void* BlockRecycler::take(size_t size) {
    if (!pooledSize(size)) return ::operator new(size == 0 ? 1 : size);
    t_lists& l = lists();
    const size_t c = classOf(size);
    if (t_idle* block = l.heads[c]) {
        l.heads[c] = block->next;
        --l.idle;
        return block;
    }
    // A fresh block is as large as its class, so any size of the class can reuse it.
    return ::operator new((c + 1) * kGranule);
}

void BlockRecycler::give(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    // The size alone decides where the block goes, so it must match the one passed to take().
    if (!pooledSize(size)) {
        ::operator delete(block);
        return;
    }
    t_lists& l = lists();
    const size_t c = classOf(size);
    auto* idle = static_cast<t_idle*>(block);
    idle->next = l.heads[c];
    l.heads[c] = idle;
    ++l.idle;
}

#endif

size_t BlockRecycler::idleBlocks() {
    return lists().idle;
}

}  // namespace platform
