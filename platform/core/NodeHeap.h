// Where nodes live: slots of a few size classes (multiples of a cache line), carved from large
// chunks the kernel may back with huge pages. A frame walks thousands of nodes — moving sprites,
// visiting trees — and each node is reached through the page table; packed into a few huge
// pages they cost a handful of translation-buffer entries instead of one per node.
// Does not give memory back to the system: freed slots serve the next node of their class, so
// the heap keeps the size of the most nodes alive at once. Thread-safe. Sanitizer builds use the
// global heap instead, so that every node stays visible to the address checker.
#pragma once

#include <cstddef>

namespace platform {

class NodeHeap {
public:
    // Every slot starts on a cache-line boundary.
    static constexpr size_t kAlignment = 64;
    // Larger objects (scenes with big members) go to the global heap.
    static constexpr size_t kLargestSlot = 2048;

    // Never null: out of memory ends the process as a failed new would.
    static void* allocate(size_t size);
    // `size` must be the size it was allocated with.
    static void deallocate(void* p, size_t size);

    // False in sanitizer builds, where every node comes from the global heap.
    static bool pooled();
    // Bytes of chunk memory taken from the system so far.
    static size_t reservedBytes();
    // Slots now handed out.
    static size_t liveSlots();
};

}  // namespace platform
