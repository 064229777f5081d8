// The block recycler: a freed block serves the next object of its size class and no other,
// blocks in use never overlap however sizes are mixed, and objects of a recycled class are
// built afresh in the storage they reuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <vector>

#include "platform/core/BlockRecycler.h"

using namespace platform;

namespace {

struct t_block {
    unsigned char* at;
    size_t size;
    unsigned char mark;
};

// An effect-like object: a base with a virtual destructor and subclasses of other sizes.
class Shape : public Recycled {
public:
    virtual ~Shape() = default;
    int life = 20;
    char name[40] = "shape";
};
class BigShape : public Shape {
public:
    char more[6000] = {};
};

}  // namespace

TEST(BlockRecycler, BlocksInUseNeverOverlapAndKeepWhatWasWritten) {
    srand48(17);
    std::vector<t_block> live;
    for (int step = 0; step < 20000; ++step) {
        if (!live.empty() && (lrand48() % 3 == 0 || live.size() > 300)) {
            const size_t k = size_t(lrand48()) % live.size();
            const t_block b = live[k];
            for (size_t i = 0; i < b.size; ++i)
                ASSERT_EQ(b.at[i], b.mark) << "block of " << b.size << " overwritten at byte " << i;
            BlockRecycler::give(b.at, b.size);
            live[k] = live.back();
            live.pop_back();
            continue;
        }
        // Mostly small, some near the largest class, some beyond it.
        const size_t size = step % 17 == 0 ? BlockRecycler::kLargestBlock + size_t(lrand48() % 500)
                                           : 1 + size_t(lrand48() % (step % 5 == 0 ? 16000 : 300));
        auto* at = static_cast<unsigned char*>(BlockRecycler::take(size));
        ASSERT_NE(at, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignof(std::max_align_t), 0u);
        const auto mark = static_cast<unsigned char>(step);
        std::memset(at, mark, size);
        live.push_back({at, size, mark});
    }
    for (const t_block& b : live) {
        for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.at[i], b.mark);
        BlockRecycler::give(b.at, b.size);
    }
}

TEST(BlockRecycler, AFreedBlockServesTheNextObjectOfItsClassOnly) {
    if (!BlockRecycler::recycling()) GTEST_SKIP() << "sanitizer build: every block is the heap's";
    void* small = BlockRecycler::take(100);
    BlockRecycler::give(small, 100);
    // 100 and 128 bytes share a class; 129 does not.
    void* other = BlockRecycler::take(129);
    EXPECT_NE(other, small);
    void* same = BlockRecycler::take(128);
    EXPECT_EQ(same, small);
    BlockRecycler::give(other, 129);
    BlockRecycler::give(same, 128);
}

TEST(BlockRecycler, ObjectsAreBuiltAfreshInReusedStorage) {
    std::list<Shape*> shapes;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) shapes.push_back(i % 2 ? new BigShape() : new Shape());
        for (Shape* s : shapes) {
            EXPECT_EQ(s->life, 20);
            EXPECT_STREQ(s->name, "shape");
            if (auto* big = dynamic_cast<BigShape*>(s)) {
                EXPECT_EQ(big->more[5999], 0);
                big->more[5999] = 7;
            }
            s->life = -1;
            std::strcpy(s->name, "spent");
        }
        // Deleted through the base: each block goes back to the class of its own size.
        for (Shape* s : shapes) delete s;
        shapes.clear();
    }
}
