// Storage for objects of play that are born and die every few frames (monsters, scripted effects)
// and the short lists they carry: a freed block waits in a free list of its size class for the
// next object of that class instead of going back to the heap, so after the first minutes of
// play such births take nothing from it. Blocks are never given back: the lists hold at most
// what was once alive at the same time. Sizes are rounded up to 64 bytes; classes reach
// kLargestBlock, larger blocks come from and go to the global heap each time. For the frame
// thread only (no locking). Sanitizer builds use the global heap for every block, so that the
// address checker still sees each object's death.
#pragma once

#include <cstddef>

namespace platform {

class BlockRecycler {
public:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kLargestBlock = 16384;

    // Never null: out of memory ends the process as a failed new would.
    static void* take(size_t size);
    // `size` must be the size the block was taken with.
    static void give(void* block, size_t size) noexcept;

    // False in sanitizer builds.
    static bool recycling();
    // Blocks waiting in the free lists.
    static size_t idleBlocks();
};

// Derive from this to have a class's objects (and its subclasses') stored by the recycler.
// Objects deleted through a base pointer need a virtual destructor, as always.
struct Recycled {
    static void* operator new(size_t size) { return BlockRecycler::take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockRecycler::give(block, size); }
};

// A standard allocator over the recycler, for the small lists such objects carry.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockRecycler::take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockRecycler::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

}  // namespace platform
