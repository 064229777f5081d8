// The monster base on its own: turning never takes the long way round, angles between unit
// vectors never come out NaN, and a dart that turned to another monster no longer counts as
// chasing the first.
#include <gtest/gtest.h>

#include <cmath>

#include "src/enemies/Enemy.h"
#include "src/progress/UserPref.h"
#include "src/swarm/SwarmDarts.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using enemy_test::EnemyFixture;
constexpr float kPi = 3.14159265358979f;

class EnemyBase : public EnemyFixture {};

}  // namespace

TEST_F(EnemyBase, TheTurnTowardsADirectionIsTheShortOneAfterAnyNumberOfTurns) {
    Enemy* e = visible(false, b2Vec2(0, 0));
    struct Case {
        float headAngle;
        b2Vec2 direction;
        float turn;
    };
    // The head's +x points back along the tail: facing a direction means angle atan2 + π.
    const Case cases[] = {
        {kPi, b2Vec2(1, 0), 0.0f},
        {kPi, b2Vec2(0, 1), 0.5f * kPi},
        {kPi + 10.0f * kPi, b2Vec2(0, 1), 0.5f * kPi},
        {kPi - 14.0f * kPi, b2Vec2(0, -1), -0.5f * kPi},
        {0.1f, b2Vec2(-1, 0), -0.1f},
    };
    for (const Case& c : cases) {
        e->m_headBody->SetTransform(e->m_headBody->GetPosition(), c.headAngle);
        EXPECT_NEAR(e->calculateFollowAngularVel(c.direction), c.turn, 1e-3f) << "head angle " << c.headAngle;
    }
}

TEST(EnemyAngles, TheAngleBetweenAUnitVectorAndItselfIsZeroNotNaN) {
    // Normalised vectors whose dot product with themselves rounds above 1 in floats.
    int above = 0;
    for (int i = 1; i < 2000; ++i) {
        b2Vec2 v(std::cos(0.0137f * float(i)) * float(i), std::sin(0.0291f * float(i)) * 3.0f);
        v.Normalize();
        if (b2Dot(v, v) > 1.0f) ++above;
        const float a = Enemy::angleBetween(v, v);
        ASSERT_FALSE(std::isnan(a)) << i;
        EXPECT_LT(a, 1e-3f);
        EXPECT_NEAR(Enemy::angleBetween(v, -v), kPi, 1e-3f);
    }
    EXPECT_GT(above, 0) << "no case of rounding above 1 was tried";
}

TEST_F(EnemyBase, ADartThatTurnedToAnotherMonsterLeavesTheFirstFree) {
    Enemy* first = visible(false, b2Vec2(50, 0));
    Enemy* second = visible(false, b2Vec2(120, 0));
    SwarmDarts dart;
    dart.position = b2Vec2(0, 0);
    ASSERT_EQ(EnemyManager::getTargetEnemyForDart(dart.position), first);
    first->addChasingDarts(&dart);
    dart.target = first;
    // Another dart now goes for the monster nobody chases.
    EXPECT_EQ(EnemyManager::getTargetEnemyForDart(dart.position), second);
    // The first dart loses its target (it struck something) and later takes the second one.
    dart.releaseTarget();
    second->addChasingDarts(&dart);
    dart.target = second;
    EXPECT_EQ(first->chasingDartCount(), 0);
    EXPECT_EQ(EnemyManager::getTargetEnemyForDart(dart.position), first) << "the first monster is free again";
    // Taking the same dart again and again keeps one entry.
    for (int i = 0; i < 50; ++i) second->addChasingDarts(&dart);
    EXPECT_EQ(second->m_chasingDarts.size(), 1u);
    EXPECT_EQ(second->chasingDartCount(), 1);
}

TEST_F(EnemyBase, LifeByKindAndGameMode) {
    struct Case {
        int mode;
        bool warrior;
        int life;
    };
    const Case cases[] = {{GAME_MODE_CASUAL, true, 6},
                          {GAME_MODE_ADVANCED, true, 8},
                          {GAME_MODE_CASUAL, false, 3},
                          {GAME_MODE_ADVANCED, false, 3}};
    for (const Case& c : cases) {
        UserPref::m_instance->switchGameMode(c.mode);
        for (int planet : {10000, 10002, 10003, 10004}) {
            Enemy* e = c.warrior ? EnemyManager::createWarrior(planet, b2Vec2(0, 0))
                                 : EnemyManager::createSentinel(planet, b2Vec2(0, 0));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_life, c.life) << "planet " << planet << " warrior " << c.warrior;
            EXPECT_EQ(e->m_maxLife, c.life);
            EXPECT_TRUE(e->m_hidden) << "a new monster waits for the camera";
            EXPECT_EQ(e->m_physicsEntity, nullptr);
        }
        EnemyManager::removeAllEnemies();
    }
}
