// The swarm: a fixed pool of 150, babies that follow the avatar's tail, the release through the
// gate, and the inputs that must not break it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Sprite.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "tests/swarm/SwarmPoolFixture.h"

using swarm_test::SwarmPoolFixture;

namespace {

// A NaN or an infinity in either component makes this false, so one broken axis is enough to fail
// the checks built on it.
bool finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

TEST_F(SwarmPoolFixture, FullSwarmRefusesTheNextBabyAndChangesNothing) {
    for (int i = 0; i < SwarmPool::kMaxBabies; ++i)
        ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(0, 0), i % 3), 1);
    // Read only once the pool is full, so a refused call that still moved the group on would show
    // up in the comparison below.
    const int group = SwarmPool::m_spawnUpdateType;
    EXPECT_EQ(SwarmPool::create_new_baby(b2Vec2(0, 0), 0), 0);
    EXPECT_EQ(SwarmPool::getBabiesCount(), SwarmPool::kMaxBabies);
    EXPECT_EQ(SwarmPool::m_spawnUpdateType, group);
    // Removal has to hand back all the entities: the idle list must be as long as the whole pool
    // again, or later swarms would have fewer babies to draw on.
    SwarmPool::removeAllBabies();
    EXPECT_EQ(SwarmPool::getBabiesCount(), 0);
    EXPECT_EQ(int(SwarmPool::m_idleSwarmList.size()), SwarmPool::kMaxBabies);
}

TEST_F(SwarmPoolFixture, OnlyThreeKindsOfBabyExist) {
    struct Case {
        int kind;
        int joined;
        int hitPoints;
    };
    // Kind 3 is the first value past the valid range, with -1 below it and 24 well beyond. The
    // zero hit points of the refused rows are never compared, because that check runs only for a
    // baby that joined.
    const Case cases[] = {{0, 1, 4}, {1, 1, 6}, {2, 1, 8}, {3, 0, 0}, {-1, 0, 0}, {24, 0, 0}};
    for (const Case& c : cases) {
        const int before = SwarmPool::getBabiesCount();
        EXPECT_EQ(SwarmPool::create_new_baby(b2Vec2(5, 5), c.kind), c.joined) << "kind " << c.kind;
        EXPECT_EQ(SwarmPool::getBabiesCount(), before + c.joined);
        if (c.joined == 1) {
            EXPECT_EQ(SwarmPool::getZoruList().back()->hitPoints, c.hitPoints);
        }
    }
    // Starting from 9 proves that the counts are overwritten: adding to what was there would give
    // 10.
    int counts[3] = {9, 9, 9};
    EXPECT_EQ(SwarmPool::getAllBabiesCount(counts), counts);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(SwarmPool::getAllBabiesCount(nullptr), nullptr);
    frames(30);
}

TEST_F(SwarmPoolFixture, BabiesGatherBehindTheSwimmingAvatar) {
    chain->jelly->setForce(b2Vec2(1.5f, 0.5f));
    for (int i = 0; i < 30; ++i) SwarmPool::create_new_baby(b2Vec2(-200.0f + 7.0f * float(i), 150), i % 3);
    frames(900);
    const b2Vec2 tail = chain->jelly->getTailPosMiddleLight();
    const b2Vec2 head = chain->jelly->getPosition();
    // Guards the distance check below, which means little if the avatar stayed near the place
    // where the babies began.
    ASSERT_GT(head.Length(), 300.0f) << "the avatar did not swim away";
    float sum = 0;
    for (const SwarmEntity* baby : SwarmPool::getZoruList()) {
        ASSERT_TRUE(finite(baby->position));
        sum += (baby->position - tail).Length();
    }
    // An average, so a few stragglers are allowed: 30 babies may total just under 2400. With no
    // babies left, 0/0 gives NaN, which also fails the comparison.
    EXPECT_LT(sum / float(SwarmPool::getBabiesCount()), 80.0f);
}

TEST_F(SwarmPoolFixture, ReleasedBabiesSwimForTheGateAndOnOut) {
    // The avatar waits outside the 1320 radius while the babies start at most about 1006 from the
    // centre, so they have to cross the edge themselves.
    moveAvatarTo(b2Vec2(0, 1400));
    for (int i = 0; i < 12; ++i) SwarmPool::create_new_baby(b2Vec2(10.0f * float(i), 1000), i % 3);
    SwarmPool::freeAllBabies();
    EXPECT_TRUE(SwarmPool::m_freed);
    // Runs the swarm alone, without the avatar, consumables or physics step of a full frame.
    for (int i = 0; i < 600; ++i) SwarmPool::update();
    for (const SwarmEntity* baby : SwarmPool::getZoruList()) {
        EXPECT_GE(baby->position.Length(), 1320.0f);
        EXPECT_EQ(baby->updateGroup, -1) << "a baby out of the stage keeps steering";
    }
    SwarmPool::reset();
    EXPECT_FALSE(SwarmPool::m_freed);
}

TEST_F(SwarmPoolFixture, ObstacleRightOnABabysAheadPointLeavesItWhole) {
    // A resting baby's ahead point is its own position; an obstacle centred exactly there has no
    // direction to push it along.
    BlockElements* blocks = BlockElements::Instance();
    // The block lives on the stack and the list stores its bare address, so the list must be
    // emptied before this function returns.
    t_BlockData block;
    block.sprite = platform::Sprite::create();
    block.sprite->retain();
    block.sprite->setPosition(100, 100);
    block.radius = 30;
    blocks->m_blocks.push_back(&block);

    ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(100, 100), 0), 1);
    SwarmEntity* baby = SwarmPool::getZoruList().back();
    baby->velocity.SetZero();
    for (int i = 0; i < 6; ++i) SwarmPool::update();
    // Dividing the zero offset by its zero length would give NaN, which could spread from the
    // steering into velocity and position.
    EXPECT_TRUE(finite(baby->position));
    EXPECT_TRUE(finite(baby->steering));
    EXPECT_TRUE(finite(baby->velocity));

    blocks->m_blocks.clear();
    block.sprite->release();
    delete blocks;
}
