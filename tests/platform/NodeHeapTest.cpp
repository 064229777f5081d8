// The node heap: every node on a cache line, freed slots reused in the order they were freed,
// nodes made one after another side by side, and safe use from several threads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/NodeHeap.h"
#include "platform/render/Sprite.h"

using namespace platform;

namespace {

// A node larger than any slot: served by the global heap, still on a cache line.
class BigNode : public Node {
public:
    std::array<char, 3 * NodeHeap::kLargestSlot> payload{};
};

bool onCacheLine(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % NodeHeap::kAlignment == 0;
}

}  // namespace

TEST(NodeHeap, NodesOfEverySizeStartOnACacheLine) {
    Node* plain = Node::create();
    Sprite* sprite = Sprite::create();
    auto* big = new BigNode();
    EXPECT_TRUE(onCacheLine(plain));
    EXPECT_TRUE(onCacheLine(sprite));
    EXPECT_TRUE(onCacheLine(big));
    for (size_t size : {size_t(1), size_t(63), size_t(64), size_t(65), NodeHeap::kLargestSlot,
                        NodeHeap::kLargestSlot + 1}) {
        void* p = NodeHeap::allocate(size);
        EXPECT_TRUE(onCacheLine(p)) << size;
        std::memset(p, 0xab, size);
        NodeHeap::deallocate(p, size);
    }
    delete big;
    AutoreleasePool::drain();
}

TEST(NodeHeap, FreedSlotsComeBackInTheOrderTheyWereFreed) {
    if (!NodeHeap::pooled()) GTEST_SKIP() << "sanitizer build: nodes use the global heap";
    // A size no node of these tests has, so the class starts empty.
    constexpr size_t kSize = 1900;
    std::vector<void*> first;
    for (int i = 0; i < 200; ++i) first.push_back(NodeHeap::allocate(kSize));
    size_t live = NodeHeap::liveSlots();
    // Made one after another, they lie side by side, but where a new run of the chunk begins
    // (a run holds 17 of them).
    size_t adjacent = 0;
    for (size_t i = 1; i < first.size(); ++i)
        adjacent += static_cast<char*>(first[i]) - static_cast<char*>(first[i - 1]) == 1920;
    EXPECT_GE(adjacent, first.size() - 1 - first.size() / 16);
    for (void* p : first) NodeHeap::deallocate(p, kSize);
    EXPECT_EQ(NodeHeap::liveSlots(), live - first.size());
    std::vector<void*> again;
    for (size_t i = 0; i < first.size(); ++i) again.push_back(NodeHeap::allocate(kSize));
    EXPECT_EQ(again, first);
    for (void* p : again) NodeHeap::deallocate(p, kSize);
}

TEST(NodeHeap, ThreadsMayMakeAndFreeNodesAtOnce) {
    size_t live = NodeHeap::liveSlots();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            std::vector<std::pair<void*, size_t>> held;
            for (int i = 0; i < 20000; ++i) {
                size_t size = 64 + size_t((i * 7 + t * 13) % 900);
                auto* p = static_cast<unsigned char*>(NodeHeap::allocate(size));
                std::memset(p, t, size);
                held.push_back({p, size});
                if (held.size() > 64) {
                    auto [q, n] = held.front();
                    // Nobody else wrote into it while it was ours.
                    EXPECT_EQ(static_cast<unsigned char*>(q)[n - 1], t);
                    NodeHeap::deallocate(q, n);
                    held.erase(held.begin());
                }
            }
            for (auto [q, n] : held) NodeHeap::deallocate(q, n);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(NodeHeap::liveSlots(), live);
}
