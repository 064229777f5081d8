// What monsters do to the swarm, as a player sees it: how many bites each kind of baby survives
// under each power, the explosive power's fragments, a baby in a boss's grip, and the darts
// that chase monsters.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"
#include "tests/swarm/StillEnemy.h"
#include "tests/swarm/SwarmPoolFixture.h"

using swarm_test::StillEnemies;
using swarm_test::StillEnemy;
using swarm_test::SwarmPoolFixture;

namespace {

const char* powerName(enumJellyPower power) {
    switch (power) {
        case JP_NONE:
            return "none";
        case JP_ICE:
            return "ice";
        case JP_LIGHTNING:
            return "lightning";
        default:
            return "explosive";
    }
}

}  // namespace

TEST_F(SwarmPoolFixture, BitesABabySurvivesByKindAndPower) {
    struct Case {
        int kind;
        enumJellyPower power;
        int bitesToDeath;
    };
    // Without a power every bite costs double.
    const Case cases[] = {{0, JP_NONE, 2},      {1, JP_NONE, 3},      {2, JP_NONE, 4},
                          {0, JP_ICE, 4},       {1, JP_ICE, 6},       {2, JP_ICE, 8},
                          {0, JP_LIGHTNING, 4}, {2, JP_LIGHTNING, 8}, {0, JP_EXPLOSIVE, 4},
                          {1, JP_EXPLOSIVE, 6}};
    for (const Case& c : cases) {
        // Eight monsters on the baby: the one that just bit waits its turn, another bites at
        // once, so a bite lands every frame.
        StillEnemies enemies;
        for (int i = 0; i < 8; ++i) enemies.add(b2Vec2(0, 0), Enemy::KIND_QUEEN);
        if (c.power != JP_NONE) chain->jelly->triggerPower(c.power);
        ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(300, 300), c.kind), 1);
        const SwarmEntity* baby = SwarmPool::getZoruList().back();
        int frames = 0;
        while (SwarmPool::getBabiesCount() > 0 && frames < 40) {
            enemies.moveAllTo(baby->position);
            SwarmPool::update();
            ++frames;
        }
        EXPECT_EQ(SwarmPool::getBabiesCount(), 0) << "kind " << c.kind << " power " << powerName(c.power);
        EXPECT_EQ(frames, c.bitesToDeath) << "kind " << c.kind << " power " << powerName(c.power);
        chain->jelly->triggerPower(JP_NONE);
        SwarmPool::clearPowerScrap();
    }
}

TEST_F(SwarmPoolFixture, OneMonsterBitesTheSameBabyOncePerSecond) {
    StillEnemies enemies;
    enemies.add(b2Vec2(0, 0), Enemy::KIND_SENTINEL);
    ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(300, 300), 2), 1);
    const SwarmEntity* baby = SwarmPool::getZoruList().back();
    int bites = 0;
    for (int f = 0; f < 121; ++f) {
        enemies.moveAllTo(baby->position);
        const int before = baby->hitPoints;
        SwarmPool::update();
        if (baby->hitPoints < before) ++bites;
    }
    // Bitten on frames 1, 61 and 121: the same monster waits more than 59 frames.
    EXPECT_EQ(bites, 3);
}

TEST_F(SwarmPoolFixture, ExplosivePowerThrowsFragmentsOnlyAtCommonMonsters) {
    struct Case {
        int kind;
        size_t pieces;
    };
    const Case cases[] = {{Enemy::KIND_QUEEN, 0},    {Enemy::KIND_BOSS1, 0},   {Enemy::KIND_BOSS4, 0},
                          {Enemy::KIND_SENTINEL, 5}, {Enemy::KIND_WARRIOR, 5}, {Enemy::KIND_MONSTER_BABY, 5}};
    chain->jelly->triggerPower(JP_EXPLOSIVE);
    for (const Case& c : cases) {
        StillEnemies enemies;
        ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(300, 300), 2), 1);
        enemies.add(SwarmPool::getZoruList().back()->position, c.kind);
        SwarmPool::update();
        EXPECT_EQ(SwarmPool::getSwarmExplosionPieceList().size(), c.pieces) << "monster kind " << c.kind;
        SwarmPool::clearPowerScrap();
        SwarmPool::removeAllBabies();
    }
}

TEST_F(SwarmPoolFixture, FragmentsFlyAtFullStrengthThenFadeAndReturnToThePool) {
    SwarmPool::emitExplosionPiece(b2Vec2(0, 0));
    ASSERT_EQ(SwarmPool::getSwarmExplosionPieceList().size(), 5u);
    int dangerousFrames = 0, liveFrames = 0;
    while (!SwarmPool::getSwarmExplosionPieceList().empty() && liveFrames < 400) {
        SwarmPool::update();
        ++liveFrames;
        if (!SwarmPool::getSwarmExplosionPieceList().empty() &&
            SwarmPool::getSwarmExplosionPieceList().front()->alpha >= 51)
            ++dangerousFrames;
    }
    // 150 frames at full strength, then 20 less per frame: 255 falls below 51 on the 11th.
    EXPECT_EQ(dangerousFrames, 160);
    EXPECT_EQ(liveFrames, 163);
    EXPECT_EQ(SwarmPool::m_idleExplosionPieceList.size(), size_t(SwarmPool::kExplosionPieces));
}

TEST_F(SwarmPoolFixture, ABabyInABossGripDiesOnlyOnceLetGo) {
    ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(300, 300), 0), 1);
    SwarmEntity* held = SwarmPool::getZoruList().back();
    held->held = true;
    // Struck by a boss while held: no hit points left, but still in the grip.
    SwarmPool::baby_hit(*held, 4);
    SwarmPool::update();
    ASSERT_EQ(SwarmPool::getBabiesCount(), 1);
    // A new egg must not hand out the baby the boss still holds.
    ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(0, 0), 1), 1);
    EXPECT_NE(SwarmPool::getZoruList().back(), held);
    held->held = false;
    SwarmPool::update();
    EXPECT_EQ(SwarmPool::getBabiesCount(), 1);
    EXPECT_NE(SwarmPool::getZoruList().front(), held);
}

TEST_F(SwarmPoolFixture, ASpentDartNoLongerMarksItsMonsterAsChased) {
    StillEnemies enemies;
    StillEnemy* near = enemies.add(b2Vec2(100, 0), Enemy::KIND_SENTINEL);
    SwarmPool::emitDarts(b2Vec2(0, 0));
    SwarmPool::update();
    ASSERT_EQ(near->m_chasingDarts.size(), 4u) << "the darts did not take the monster in reach";
    for (SwarmDarts* dart : SwarmPool::getSwarmDartsList()) dart->hitSomething();
    EXPECT_TRUE(near->m_chasingDarts.empty());
    // Spent darts fade out and go back to the pool; a fresh volley takes the same monster.
    for (int i = 0; i < 40; ++i) SwarmPool::update();
    EXPECT_TRUE(SwarmPool::getSwarmDartsList().empty());
    SwarmPool::emitDarts(b2Vec2(0, 0));
    SwarmPool::update();
    EXPECT_EQ(near->m_chasingDarts.size(), 4u);
}

TEST_F(SwarmPoolFixture, DartsWithoutATargetFadeAfterAHundredFrames) {
    // Only two darts left in the pool: two fly, a quarter turn apart.
    std::vector<SwarmDarts*> taken;
    while (SwarmPool::m_idleDartsList.size() > 2) {
        taken.push_back(SwarmPool::m_idleDartsList.back());
        SwarmPool::m_idleDartsList.pop_back();
    }
    SwarmPool::emitDarts(b2Vec2(0, 0));
    ASSERT_EQ(SwarmPool::getSwarmDartsList().size(), 2u);
    const b2Vec2 a = SwarmPool::getSwarmDartsList().front()->velocity;
    const b2Vec2 b = SwarmPool::getSwarmDartsList().back()->velocity;
    EXPECT_NEAR(b2Dot(a, b), 0.0f, 1e-3f);
    int frames = 0;
    while (!SwarmPool::getSwarmDartsList().empty() && frames < 200) {
        SwarmPool::update();
        ++frames;
    }
    // 100 frames hunting, then 10 less opacity per frame from 255 until 10 or less.
    EXPECT_EQ(frames, 125);
    for (SwarmDarts* dart : taken) SwarmPool::m_idleDartsList.push_back(dart);
}

TEST_F(SwarmPoolFixture, ADartWhoseMonsterDiesHuntsAgainForItsFullTime) {
    StillEnemies enemies;
    StillEnemy* prey = enemies.add(b2Vec2(60, 0), Enemy::KIND_SENTINEL);
    SwarmPool::emitDarts(b2Vec2(0, 0));
    for (int i = 0; i < 50; ++i) {
        prey->m_at = b2Vec2(60, 0);
        SwarmPool::update();
    }
    ASSERT_EQ(SwarmPool::getSwarmDartsList().size(), 4u);
    for (const SwarmDarts* dart : SwarmPool::getSwarmDartsList()) ASSERT_EQ(dart->target, prey);
    // The monster dies: its darts forget it, and with nothing else in reach they hunt on.
    prey->releaseChasingDarts();
    prey->m_hidden = true;
    int frames = 0;
    while (!SwarmPool::getSwarmDartsList().empty() && frames < 300) {
        SwarmPool::update();
        ++frames;
    }
    EXPECT_EQ(frames, 125) << "100 frames hunting, then the fade";
}
