// The avatar's chain in the precise world: built and freed whole, moving as the unscaled chain
// moves where Box2D's per-step travel limit does not bite, and reaching the speeds the game asks
// for where it would.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "src/app/Util.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"
#include "src/world/PhysicsScale.h"
#include "tests/world/JellyFishChain.h"

using jelly_test::JellyChain;

namespace {

constexpr float kPi = 3.14159265f;

struct CountingListener : b2DestructionListener {
    void SayGoodbye(b2Joint*) override { ++jointsDestroyedWithBodies; }
    void SayGoodbye(b2Fixture*) override {}
    int jointsDestroyedWithBodies = 0;
};

float fastestTailBody(const JellyChain& chain) {
    float fastest = 0;
    for (int t = 0; t < JellyFish::kTailCount; ++t)
        for (int j = 0; j < JellyFish::kTailBodies; ++j)
            fastest = std::max(fastest, chain.jelly->getTailBody(t, j)->GetLinearVelocity().Length());
    return fastest;
}

}  // namespace

TEST(JellyFishPhysics, ChainOfThirtyFourBodiesAndThirtyThreeJointsIsFreedJointsFirst) {
    b2World world(b2Vec2(0, 0));
    CountingListener listener;
    world.SetDestructionListener(&listener);
    {
        JellyFish jelly(&world);
        jelly.localInit(nullptr, b2Vec2(10, 20), 0.5f, 5);
        EXPECT_EQ(world.GetBodyCount(), JellyFish::kBodyCount);
        EXPECT_EQ(world.GetJointCount(), JellyFish::kJointCount);
        // A new stage rebuilds the chain in the same world without leaving the old one behind.
        jelly.localInit(nullptr, b2Vec2(-300, 0), 1.0f, 3);
        EXPECT_EQ(world.GetBodyCount(), JellyFish::kBodyCount);
        EXPECT_EQ(world.GetJointCount(), JellyFish::kJointCount);
    }
    EXPECT_EQ(world.GetBodyCount(), 0);
    EXPECT_EQ(world.GetJointCount(), 0);
    // Box2D reports a joint here only when a body took it down with it.
    EXPECT_EQ(listener.jointsDestroyedWithBodies, 0);
}

TEST(JellyFishPhysics, ChainStartsAtThePlaceAndFacingItWasGiven) {
    // Facing angle a: the tails trail along the head's local +x, turned by a.
    const b2Vec2 at(250, -120);
    const float angle = kPi / 2;
    JellyChain chain(PhysicsScale(), at, angle);
    EXPECT_NEAR(chain.jelly->getPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(chain.jelly->getPosition().y, at.y, 1e-3f);
    const b2Vec2 tip = chain.jelly->getPhysicsScale().toGame(chain.jelly->getTailBody(1, 10)->GetPosition());
    EXPECT_NEAR(tip.x, at.x, 1e-2f);
    EXPECT_NEAR(tip.y, at.y + 6.0f + 26.0f, 1e-2f);
    EXPECT_NEAR(chain.jelly->getTailBody(0, 3)->GetAngle(), angle, 1e-6f);
}

TEST(JellyFishPhysics, ScaledChainFollowsTheUnscaledOneBelowTheStepLimit) {
    // A slow push that turns gently: no body of the unscaled reference moves 2 units in a step,
    // so Box2D never clamps it, and the scaled chain must trace the same path.
    JellyChain reference(PhysicsScale(1.0f), b2Vec2(100, 50), kPi);
    JellyChain scaled(PhysicsScale(), b2Vec2(100, 50), kPi);
    float deviation = 0;
    float referenceTop = 0;
    for (int i = 0; i < 1200; ++i) {
        const b2Vec2 push = Util::rotate(b2Vec2(1, 0), 0.3f * float(i));
        reference.jelly->setForce(push);
        scaled.jelly->setForce(push);
        reference.frame();
        scaled.frame();
        referenceTop = std::max(referenceTop, fastestTailBody(reference));
        b2Vec2 a[JellyFish::kBodyCount], b[JellyFish::kBodyCount];
        reference.positions(a);
        scaled.positions(b);
        for (int k = 0; k < JellyFish::kBodyCount; ++k)
            deviation = std::max(deviation, (a[k] - b[k]).Length());
    }
    ASSERT_LT(referenceTop, 120.0f) << "the reference was clamped; the case is not below the limit";
    // A tail segment is 6.2 units long; the two runs stay within a small part of one.
    EXPECT_LT(deviation, 1.0f);
    EXPECT_GT(reference.jelly->getPosition().Length(), 100.0f) << "the chain did not travel";
}

TEST(JellyFishPhysics, FullSwarmSpeedCapIsReachedAndHeld) {
    SwarmPool::init();
    for (int i = 0; i < 120; ++i) SwarmPool::create_new_baby(b2Vec2(0, 0), i % 3);
    ASSERT_EQ(SwarmPool::getBabiesCount(), 120);
    struct Case {
        float scale;
        float expectedTop;
    };
    // Unscaled, Box2D holds the head at 120 units/s whatever the cap; scaled, the cap of a swarm
    // of 100 or more (230) is what holds it.
    for (const Case c : {Case{1.0f, 120.0f}, Case{PhysicsScale::kGameUnitsPerPhysicsUnit, 230.0f}}) {
        JellyChain chain{PhysicsScale(c.scale)};
        // What each new baby asks of the avatar.
        chain.jelly->updateMaxAndThrustSpeed();
        chain.jelly->goHere(b2Vec2(100000, 0));
        float top = 0;
        for (int i = 0; i < 600; ++i) {
            chain.frame();
            top = std::max(top, chain.speed());
        }
        EXPECT_NEAR(chain.speed(), c.expectedTop, 0.5f) << "scale " << c.scale;
        EXPECT_LE(top, c.expectedTop + 0.01f) << "scale " << c.scale;
        EXPECT_NEAR(chain.jelly->getThrustMultiplier(), 1.9f, 1e-4f);
    }
    SwarmPool::removeAllBabies();
    SwarmPool::denit();
}

TEST(JellyFishPhysics, FlyInCrossesTheRimInAFewFrames) {
    struct Case {
        float scale;
        int atMost;
        int atLeast;
    };
    // From the entry point 1518 out to the stage edge at 1320: the fly-in lifts the cap to 12000
    // every frame after the update and pushes with 240. Unscaled, Box2D would hold the avatar to
    // 2 units a step, a hundred frames of crawling in.
    for (const Case c : {Case{PhysicsScale::kGameUnitsPerPhysicsUnit, 10, 1}, Case{1.0f, 1000, 90}}) {
        JellyChain chain(PhysicsScale(c.scale), b2Vec2(-1518, 0), kPi);
        chain.jelly->setMaxSpeed(6000);
        chain.jelly->setForce(b2Vec2(360, 0));
        float travelled = 0;
        int frames = 0;
        while (chain.jelly->getPosition().Length() > 1320.0f && frames < 1000) {
            const b2Vec2 before = chain.jelly->getPosition();
            chain.jelly->update(false);
            chain.jelly->setMaxSpeed(12000);
            chain.jelly->setForce(b2Vec2(240, 0));
            chain.world->Step(1.0f / 60.0f, 60, 60);
            // What the head really travelled in the step, not only what it was told.
            travelled = std::max(travelled, 60.0f * (chain.jelly->getPosition() - before).Length());
            ++frames;
        }
        EXPECT_LE(frames, c.atMost) << "scale " << c.scale;
        EXPECT_GE(frames, c.atLeast) << "scale " << c.scale;
        if (c.scale > 1.0f) {
            EXPECT_GT(travelled, 1000.0f);
        }
    }
}

TEST(JellyFishPhysics, SeededRunsRepeatExactly) {
    auto run = [](b2Vec2(&out)[JellyFish::kBodyCount], int& life) {
        srand48(77);
        JellyChain chain(PhysicsScale(), b2Vec2(0, 0), 0.0f, 1);
        for (int i = 0; i < 3000; ++i) {
            if (i % 240 == 0) {
                const float a = float(lrand48() % 360);
                chain.jelly->goHere(400.0f * Util::rotate(b2Vec2(1, 0), a));
            }
            if (i == 1500) chain.jelly->triggerPower(JP_LIGHTNING);
            chain.frame();
        }
        chain.positions(out);
        life = chain.jelly->getCurrentLife();
        return lrand48();
    };
    b2Vec2 a[JellyFish::kBodyCount], b[JellyFish::kBodyCount];
    int lifeA = 0, lifeB = 0;
    const long nextA = run(a, lifeA);
    const long nextB = run(b, lifeB);
    for (int k = 0; k < JellyFish::kBodyCount; ++k) {
        EXPECT_EQ(a[k].x, b[k].x) << "body " << k;
        EXPECT_EQ(a[k].y, b[k].y) << "body " << k;
    }
    // The blinking and bubbles drew the same numbers in the same order.
    EXPECT_EQ(nextA, nextB);
    EXPECT_EQ(lifeA, lifeB);
}
