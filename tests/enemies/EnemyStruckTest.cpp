// The short immunity after a hit: a monster struck by a dart takes no second dart or piece until
// it wears off, and a lightning chain leaves no monster in it immune once it has discharged.
#include <gtest/gtest.h>

#include <vector>

#include "src/progress/UserPref.h"
#include "src/swarm/SwarmDarts.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "tests/enemies/EnemyStage.h"

namespace {

class EnemyStruck : public enemy_test::EnemyStage {
protected:
    // Darts held on a point, out of the swarm's own steering for this test.
    std::vector<SwarmDarts*> dartsAt(const b2Vec2& p) {
        SwarmPool::emitDarts(p);
        std::vector<SwarmDarts*> darts;
        for (SwarmDarts* dart : SwarmPool::getSwarmDartsList()) {
            dart->position = p;
            darts.push_back(dart);
        }
        return darts;
    }
    static int spent(const std::vector<SwarmDarts*>& darts) {
        int n = 0;
        for (const SwarmDarts* dart : darts) n += dart->spent;
        return n;
    }
};

}  // namespace

TEST_F(EnemyStruck, ADartStrikesOnceUntilTheImmunityWearsOff) {
    enterStage();
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    Enemy* e = place(true, b2Vec2(200, 0));
    e->m_life = 100;
    const b2Vec2 p = e->getPosition();
    const std::vector<SwarmDarts*> darts = dartsAt(p);
    ASSERT_GE(darts.size(), 3u);
    struct Frame {
        int spent;
        int lifeLost;
    };
    // A dart makes the monster immune for two frames: the others wait on the spot meanwhile.
    const Frame expected[] = {{1, 3}, {1, 3}, {2, 6}, {2, 6}, {3, 9}};
    for (int frame = 0; frame < 5; ++frame) {
        for (SwarmDarts* dart : darts) {
            if (!dart->spent) dart->position = e->getPosition();
        }
        e->update(player());
        EXPECT_EQ(spent(darts), expected[frame].spent) << "frame " << frame;
        EXPECT_EQ(100 - e->m_life, expected[frame].lifeLost) << "frame " << frame;
    }
}

TEST_F(EnemyStruck, EveryMonsterOfALightningChainCanBeHitAgainAfterItDischarges) {
    enterStage();
    jelly->triggerPower(JP_LIGHTNING);
    Enemy* first = place(false, b2Vec2(220, 0));
    Enemy* second = place(false, b2Vec2(220, 120));
    first->m_struck = false;
    first->m_struckCountdown = 0;
    first->onHit(1);
    ASSERT_EQ(first->m_strikeTimer, 20) << "the chain did not start";
    for (int i = 0; i < 25; ++i) {
        first->update(player());
        second->update(player());
    }
    ASSERT_EQ(first->m_life, 2) << "the chain discharged";
    EXPECT_FALSE(first->m_struck) << "the monster that started the chain stays immune";
    EXPECT_FALSE(second->m_struck);
    // A baby touching it now counts.
    SwarmEntity baby;
    baby.position = first->getPosition();
    EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&baby));
}
