// The avatar's rules on its own: steering, the arcing turn, hits and the shield, powers, the
// low-life blink, the death fade and the tails kept on screen.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/JellyFish.h"
#include "tests/world/JellyFishChain.h"

using jelly_test::JellyChain;

namespace {

constexpr float kPi = 3.14159265f;

// The world sheets' frames, so the avatar has its sprites (no GL needed to read frames).
class JellyFishTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
        platform::FrameCache::instance().addSpriteFramesWithFile("additiveBlend01.plist");
        platform::FrameCache::instance().addSpriteFramesWithFile("ribbon01.plist");
        srand48(5);
    }
    void TearDown() override {
        ZoruGlobal::m_isTutorialZoneMode = false;
        ZoruGlobal::m_bonusPlanetMode = false;
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
    }
};

}  // namespace

TEST_F(JellyFishTest, SteeringReachesATouchedPoint) {
    struct Case {
        b2Vec2 start;
        float facing;
        b2Vec2 touch;
    };
    // Ahead, to the side, and behind the avatar, away from the stage centre too.
    const Case cases[] = {
        {{0, 0}, kPi, {300, 0}},
        {{500, 300}, 0.0f, {620, -400}},
        {{-700, 200}, kPi, {-1000, 250}},
        {{0, -800}, kPi / 2, {200, -900}},
    };
    for (const Case& c : cases) {
        JellyChain chain(PhysicsScale(), c.start, c.facing);
        chain.jelly->goHere(c.touch);
        float nearest = 1e9f;
        for (int i = 0; i < 600 && chain.jelly->isTargetMode(); ++i) {
            chain.frame();
            nearest = std::min(nearest, (chain.jelly->getPosition() - c.touch).Length());
        }
        EXPECT_LE(nearest, 12.0f) << "touch (" << c.touch.x << ", " << c.touch.y << ")";
        EXPECT_FALSE(chain.jelly->isTargetMode()) << "arrival ends the target mode";
    }
}

TEST_F(JellyFishTest, WantedDirectionBehindTheMotionArcsInsteadOfReversing) {
    JellyChain chain(PhysicsScale(), b2Vec2(0, 0), kPi);
    chain.jelly->setForce(b2Vec2(3, 0));
    chain.frames(120);
    ASSERT_GT(chain.jelly->getVelocity().x, 50.0f);
    // Straight back: the push is swung by about 58 degrees, so the avatar curves off sideways
    // while it slows, instead of braking along its line.
    chain.jelly->setForce(b2Vec2(-3, 0));
    float sideways = 0;
    for (int i = 0; i < 40; ++i) {
        chain.frame();
        sideways = std::max(sideways, std::fabs(chain.jelly->getVelocity().y));
    }
    EXPECT_GT(sideways, 20.0f);
}

TEST_F(JellyFishTest, CirclingNeverSpinsTheHeadAFullTurnBack) {
    // Box2D lets a body's angle grow past pi as it keeps turning one way; after a few laps the
    // head must still turn the short way towards its wanted facing.
    JellyChain chain(PhysicsScale(), b2Vec2(0, 0), kPi);
    float fastestTurn = 0;
    for (int i = 0; i < 1200; ++i) {
        chain.jelly->setForce(3.0f * Util::rotate(b2Vec2(1, 0), 2.0f * float(i)));
        chain.frame();
        if (i > 60)
            fastestTurn = std::max(fastestTurn, std::fabs(chain.jelly->getHeadBody()->GetAngularVelocity()));
    }
    ASSERT_GT(std::fabs(chain.jelly->getHeadBody()->GetAngle()), 4 * kPi) << "the head did not lap";
    // Steady circling at 2 degrees per frame turns at about 2.1 rad/s.
    EXPECT_LT(fastestTurn, 3.0f);
}

TEST_F(JellyFishTest, HitsCostLifeOnlyOutsideTheInvulnerableSpell) {
    struct Step {
        int framesBefore;
        bool shield;
        int expectedAnswer;
        int expectedLife;
    };
    // From 5 lives: a strike, one 59 updates later (ignored), one at 60 (taken), a shielded one
    // (shield breaks, no life lost, the spell restarts), one straight after (ignored).
    const Step steps[] = {
        {60, false, 1, 4}, {59, false, 0, 4}, {1, false, 1, 3},
        {60, true, 2, 3},  {10, false, 0, 3}, {60, false, 1, 2},
    };
    JellyChain chain;
    for (const Step& s : steps) {
        chain.frames(s.framesBefore);
        if (s.shield) chain.jelly->triggerShiled();
        EXPECT_EQ(chain.jelly->hit(), s.expectedAnswer);
        EXPECT_EQ(chain.jelly->getCurrentLife(), s.expectedLife);
        if (s.shield) {
            EXPECT_FALSE(chain.jelly->hasShield());
        }
    }
}

TEST_F(JellyFishTest, TutorialStrikesNeverCostLife) {
    ZoruGlobal::m_isTutorialZoneMode = true;
    JellyChain chain;
    chain.frames(60);
    EXPECT_EQ(chain.jelly->hit(), 1);
    EXPECT_EQ(chain.jelly->getCurrentLife(), 5);
    chain.frames(60);
    chain.jelly->forceHit();
    EXPECT_EQ(chain.jelly->getCurrentLife(), 5);
}

TEST_F(JellyFishTest, LosingALifeLosesThePoweredTail) {
    JellyChain chain;
    chain.jelly->triggerPoweredTail(true);
    chain.frames(60);
    ASSERT_EQ(chain.jelly->hit(), 1);
    EXPECT_FALSE(chain.jelly->hasPoweredTail());
    EXPECT_TRUE(chain.jelly->getGlow(0)->isVisible());
    EXPECT_FALSE(chain.jelly->getMace(0)->isVisible());
}

TEST_F(JellyFishTest, LastLifeBlinksAndAGainedLifeStopsIt) {
    JellyChain chain(PhysicsScale(), b2Vec2(0, 0), 0, 1);
    bool hidden = false;
    for (int i = 0; i < 120 && !hidden; ++i) {
        chain.frame();
        hidden = !chain.jelly->getGlow(0)->isVisible();
    }
    ASSERT_TRUE(hidden) << "no blink at life 1";
    chain.jelly->addLifeFromPower();
    EXPECT_EQ(chain.jelly->getCurrentLife(), 2);
    for (int i = 0; i < 120; ++i) {
        chain.frame();
        ASSERT_TRUE(chain.jelly->getGlow(0)->isVisible()) << "still blinking at life 2, frame " << i;
    }
}

TEST_F(JellyFishTest, LifeFromPowerStopsAtFive) {
    JellyChain chain(PhysicsScale(), b2Vec2(0, 0), 0, 4);
    chain.jelly->addLifeFromPower();
    chain.jelly->addLifeFromPower();
    EXPECT_EQ(chain.jelly->getCurrentLife(), 5);
}

TEST_F(JellyFishTest, ANewPowerReplacesTheOldAndRestartsItsTime) {
    JellyChain chain;
    chain.jelly->triggerPower(JP_ICE);
    chain.frames(400);
    chain.jelly->triggerPower(JP_EXPLOSIVE);
    EXPECT_EQ(chain.jelly->getCurrentPower(), JP_EXPLOSIVE);
    chain.frames(599);
    EXPECT_EQ(chain.jelly->getCurrentPower(), JP_EXPLOSIVE);
    chain.frame();
    EXPECT_EQ(chain.jelly->getCurrentPower(), JP_NONE);
    EXPECT_FALSE(chain.jelly->getPowerSign()->isVisible());
}

TEST_F(JellyFishTest, DeathFadesOutAndEndsTheGameOnce) {
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    JellyChain chain(PhysicsScale(), b2Vec2(0, 0), 0, 1);
    chain.jelly->setForce(b2Vec2(2, 0));
    chain.frames(60);
    ASSERT_EQ(chain.jelly->hit(), 1);
    EXPECT_EQ(chain.jelly->getCurrentLife(), 0);
    EXPECT_FALSE(chain.jelly->getGlow(0)->isVisible());
    int frames = 0;
    while (chain.jelly->getDying() == 1 && frames < 1000) {
        chain.frame();
        ++frames;
    }
    EXPECT_EQ(chain.jelly->getDying(), 0);
    EXPECT_TRUE(keeper->m_isGameOver);
    // 145 updates darken the avatar to 110, then it fades by 5 alpha per update.
    EXPECT_NEAR(frames, 145 + 51, 2);
    EXPECT_EQ(chain.jelly->getTailColor().a, 0);
    EXPECT_EQ(chain.jelly->getVelocity().Length(), 0.0f);
    EXPECT_EQ(chain.jelly->hit(), 0);
    delete keeper;
}

TEST_F(JellyFishTest, TailsStayOnScreenInAFrameWithoutAnUpdate) {
    SwarmRibbons* ribbons = SwarmRibbons::create(nullptr);
    ribbons->retain();
    ZoruGlobal::m_ribbons = ribbons;
    {
        JellyChain chain;
        const int before = ribbons->getStripCount();
        chain.frame();
        const int afterUpdate = ribbons->getStripCount();
        EXPECT_EQ(afterUpdate, before + 3);
        // The frame's end: an update happened, nothing more to hand in.
        chain.jelly->keepTailsDrawn();
        EXPECT_EQ(ribbons->getStripCount(), afterUpdate);
        // A frame in which the journey does not update the avatar (blackout lifted, fly-in done).
        chain.jelly->keepTailsDrawn();
        EXPECT_EQ(ribbons->getStripCount(), afterUpdate + 3);
        EXPECT_EQ(chain.jelly->getTailStripCount(0), 21);
        EXPECT_EQ(chain.jelly->getTailStripCount(2), 7);
    }
    ZoruGlobal::m_ribbons = nullptr;
    ribbons->release();
}

TEST_F(JellyFishTest, ConsumableContactByHeadAndOuterTails) {
    struct Case {
        b2Vec2 offset;  // from the head, the avatar facing so its tails trail along +x
        bool touches;
    };
    // Radius 8: the head reaches 15 around it, the outer tails' odd segments 10 around them.
    const Case cases[] = {
        {{0, 14.5f}, true},
        {{0, 16}, false},
        {{5 + 6.2f * 3, 5.5f + 9.5f}, true},
        {{5 + 6.2f * 3, 5.5f + 10.5f}, false},
        {{5 + 6.2f * 9, -5.5f - 9.5f}, true},
        {{130, 0}, false},
    };
    JellyChain chain;
    for (const Case& c : cases) {
        EXPECT_EQ(chain.jelly->checkConsumableCollision(chain.jelly->getPosition() + c.offset, 8.0f),
                  c.touches)
            << c.offset.x << ", " << c.offset.y;
    }
}
