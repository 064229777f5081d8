// A monster's body: the shape-free chain moves as the chain of circle fixtures does, a body
// handed back to its pool stops and sleeps, and a destroyed monster hands its body back once.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/enemies/EnemyPhysicsEntity.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using enemy_test::EnemyFixture;

// The head swims a wavy course as a monster's does (set velocity, set turn rate); the tails
// follow through their joints.
void drive(EnemyPhysicsEntity& body, int frame) {
    const PhysicsScale& scale = body.getPhysicsScale();
    const float t = float(frame) / 60.0f;
    body.m_head->SetLinearVelocity(
        scale.toPhysics(b2Vec2(150.0f * std::cos(0.7f * t), 150.0f * std::sin(1.3f * t))));
    body.m_head->SetAngularVelocity(4.0f * std::sin(2.1f * t));
}

b2Vec2 tail(const EnemyPhysicsEntity& body, int k) {
    return body.getPhysicsScale().toGame(body.m_tail[k]->GetPosition());
}

}  // namespace

TEST(EnemyPhysicsEntityChain, WithoutShapesTheTailFollowsAsWithCircleFixtures) {
    struct Case {
        const char* name;
        float firstOffset, spacing;
    };
    const Case cases[] = {{"sentinel", 3.0f, 6.5f}, {"warrior", 6.0f, 7.8f}};
    for (const Case& c : cases) {
        b2World literalWorld(b2Vec2(0, 0)), bareWorld(b2Vec2(0, 0));
        EnemyPhysicsEntity literal(&literalWorld, c.firstOffset, c.spacing, PhysicsScale(),
                                   EnemyPhysicsEntity::Shapes::kCircleFixtures);
        EnemyPhysicsEntity bare(&bareWorld, c.firstOffset, c.spacing);
        ASSERT_NE(literal.m_tail[0]->GetFixtureList(), nullptr);
        ASSERT_EQ(bare.m_tail[0]->GetFixtureList(), nullptr);
        for (int k = 0; k < EnemyPhysicsEntity::kTailCount; ++k) {
            EXPECT_NEAR(bare.m_tail[k]->GetMass(), literal.m_tail[k]->GetMass(),
                        1e-3f * literal.m_tail[k]->GetMass());
            EXPECT_NEAR(bare.m_tail[k]->GetInertia(), literal.m_tail[k]->GetInertia(),
                        1e-3f * literal.m_tail[k]->GetInertia());
        }
        const b2Vec2 start = tail(bare, 4);
        float largest = 0;
        for (int frame = 0; frame < 600; ++frame) {
            drive(literal, frame);
            drive(bare, frame);
            literalWorld.Step(1.0f / 60, 8, 8);
            bareWorld.Step(1.0f / 60, 8, 8);
            for (int k = 0; k < EnemyPhysicsEntity::kTailCount; ++k)
                largest = std::max(largest, (tail(bare, k) - tail(literal, k)).Length());
        }
        // Ten seconds of swimming: the tails stay within a hundredth of a unit of each other
        // while the chain itself has travelled far and swung its tail.
        EXPECT_LT(largest, 0.01f) << c.name;
        EXPECT_GT((tail(bare, 4) - start).Length(), 50.0f) << c.name;
        const float bend = std::fabs(bare.m_tail[4]->GetAngle() - bare.m_head->GetAngle());
        EXPECT_GT(bend, 0.0f) << c.name;
    }
}

class EnemyBodyPool : public EnemyFixture {};

TEST_F(EnemyBodyPool, AReturnedBodyStopsAndSleepsWhereItIs) {
    EnemyPhysicsEntity* body = EnemyManager::requestSentinelBody();
    for (int frame = 0; frame < 30; ++frame) {
        drive(*body, frame);
        step();
    }
    ASSERT_GT(body->m_tail[4]->GetLinearVelocity().Length(), 0.0f);
    EnemyManager::reclaimSentinelBody(body);
    EXPECT_TRUE(body->isParked());
    const b2Vec2 left = tail(*body, 4);
    step(120);
    EXPECT_TRUE(body->isParked());
    EXPECT_FLOAT_EQ(tail(*body, 4).x, left.x);
    EXPECT_FLOAT_EQ(tail(*body, 4).y, left.y);
    EXPECT_EQ(body->m_head->GetLinearVelocity().LengthSquared(), 0.0f);
}

TEST_F(EnemyBodyPool, ADestroyedMonsterHandsItsBodyBackOnce) {
    struct Case {
        bool warrior;
        bool inPlay;
    };
    // A body taken for play comes back exactly once: the pool ends as it started.
    const Case cases[] = {{true, true}, {false, true}, {false, false}, {true, false}};
    for (const Case& c : cases) {
        const size_t warriorsBefore = EnemyManager::m_offlineWarriorBody.size();
        const size_t sentinelsBefore = EnemyManager::m_offlineSentinelBody.size();
        Enemy* e = c.inPlay ? visible(c.warrior, b2Vec2(10, 10))
                            : (c.warrior ? EnemyManager::createWarrior(10000, b2Vec2(10, 10))
                                         : EnemyManager::createSentinel(10000, b2Vec2(10, 10)));
        ASSERT_NE(e, nullptr);
        EnemyManager::removeAllEnemies();
        const size_t warriors = EnemyManager::m_offlineWarriorBody.size();
        const size_t sentinels = EnemyManager::m_offlineSentinelBody.size();
        EXPECT_EQ(int(c.warrior ? warriors : sentinels), int(c.warrior ? warriorsBefore : sentinelsBefore))
            << "warrior " << c.warrior << " in play " << c.inPlay;
        EXPECT_EQ(int(c.warrior ? sentinels : warriors), int(c.warrior ? sentinelsBefore : warriorsBefore));
    }
}
