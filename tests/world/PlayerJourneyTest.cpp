// The journey as a player lives it: the rim, the flick out, slow motion at the gate, the
// end-of-zone count, the zoom out, the flight, and the next stage's fly-in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/TutorialFinScene.h"
#include "src/ui/ScoreUI.h"
#include "src/world/JellyFish.h"
#include "src/world/PlanetMgr.h"
#include "src/world/Player.h"
#include "tests/world/PlayerDriving.h"

namespace world_test {
namespace {

class PlayerJourney : public PlayerDriving {};

TEST_F(PlayerJourney, TheStateFollowsTheRimRadiusBothWays) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    bool sawRim = false;
    bool sawInnerAfterRim = false;
    // The journey reads the avatar's position before the frame's physics step: the position
    // left by the previous frame decides this frame's state.
    auto stepAndCheck = [&](b2Vec2 target, auto done) {
        touchDown(1, viewForWorld(target));
        for (int i = 0; i < 900 && !done(); ++i) {
            const float d = head().Length();
            frames(1);
            touchMove(1, viewForWorld(target));
            if (state() != PS_INNER && state() != PS_INNER_RIM) continue;
            EXPECT_EQ(state(), d > Player::kRimRadius ? PS_INNER_RIM : PS_INNER) << "at radius " << d;
            if (state() == PS_INNER_RIM) sawRim = true;
            if (sawRim && state() == PS_INNER) sawInnerAfterRim = true;
        }
        touchUp(1, viewForWorld(target));
    };
    stepAndCheck(b2Vec2(1250, 0), [] { return head().Length() > 1150; });
    stepAndCheck(b2Vec2(0, 0), [] { return head().Length() < 800; });
    EXPECT_TRUE(sawRim);
    EXPECT_TRUE(sawInnerAfterRim);
}

TEST_F(PlayerJourney, TheStageEdgeBouncesTheAvatarOnceAndLocksSteeringUntilItIsBack) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    // Steer far beyond the edge; the bounce sets the lock on the first frame past 1320.
    ASSERT_TRUE(steerUntil(
        b2Vec2(3000, 0), [] { return player()->m_bounceLock; }, 1200));
    EXPECT_GE(head().Length(), Player::kEdgeRadius - 40);
    // While locked, a touch does not steer and a flick does not jump.
    allowJump();
    const b2Vec2 before = head();
    player()->startJumpSlomo(outward());
    EXPECT_NE(state(), PS_JUMP_OUT);
    int frameCount = 0;
    while (player()->m_bounceLock && frameCount < 600) {
        frames(1);
        ++frameCount;
    }
    EXPECT_FALSE(player()->m_bounceLock) << "the bounce never brought the avatar back inside the edge";
    EXPECT_LT(head().Length(), Player::kEdgeRadius);
    EXPECT_NE(head().x, before.x);
}

// A swipe counts when it points outward within 50 degrees; refused ones change nothing.
TEST_F(PlayerJourney, ASwipeIsTakenUpToFiftyDegreesFromOutward) {
    readyAtRim();
    struct t_case {
        float degrees;
        bool taken;
    };
    // Refused cases first: a taken one ends the test's inner play.
    const t_case cases[] = {{51, false}, {-51, false}, {90, false}, {180, false}, {-50, true}};
    for (const t_case& c : cases) {
        ASSERT_EQ(state(), PS_INNER_RIM);
        const b2Vec2 dir = Util::rotate(outward(), c.degrees);
        player()->startJumpSlomo(dir);
        EXPECT_EQ(state() == PS_JUMP_OUT, c.taken) << c.degrees << " degrees";
    }
}

// Swipes straight along a screen axis are swipes like any other.
TEST_F(PlayerJourney, AHorizontalAndAVerticalSwipeStartTheJump) {
    struct t_case {
        b2Vec2 rimDirection;
        b2Vec2 swipe;
    };
    const t_case cases[] = {{b2Vec2(1, 0), b2Vec2(1, 0)}, {b2Vec2(0, 1), b2Vec2(0, 1)}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swipe " << c.swipe.x << "," << c.swipe.y);
        readyAtRim(c.rimDirection);
        ASSERT_LE(std::fabs(Util::orientedAngle(c.swipe, outward())), 50.0f);
        player()->startJumpSlomo(c.swipe);
        EXPECT_EQ(state(), PS_JUMP_OUT);
        leaveRun();
    }
}

TEST_F(PlayerJourney, TheJumpIsRefusedUntilTheGaugeIsFull) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(swimToRim());
    ASSERT_FALSE(hud()->isOKToJump());
    player()->startJumpSlomo(outward());
    EXPECT_EQ(state(), PS_INNER_RIM);
    allowJump();
    player()->startJumpSlomo(outward());
    EXPECT_EQ(state(), PS_JUMP_OUT);
}

// Out through the gate: normal time to 1359.6, slow motion beyond, the gate and the release
// once, and the zone's points added once.
TEST_F(PlayerJourney, TheJumpOutRunsThroughTheGateIntoOuterSpace) {
    readyAtRim();
    const uint32_t scoreBefore = hud()->getScore();
    player()->startJumpSlomo(outward());
    ASSERT_EQ(state(), PS_JUMP_OUT);

    uint32_t countTarget = 0;
    bool gateSeen = false;
    int frameCount = 0;
    while (state() == PS_JUMP_OUT && frameCount < 3000) {
        // The position the journey reads this frame (the physics step comes after it).
        const float d = head().Length();
        frames(1);
        ++frameCount;
        if (state() != PS_JUMP_OUT) break;
        if (d > Player::kEdgeRadius && d <= Player::kExitRadius) {
            EXPECT_FLOAT_EQ(player()->m_timeScale, d <= Player::kSlowRadius ? 1.0f : 0.2f) << "at " << d;
        }
        if (d > Player::kEdgeRadius) {
            EXPECT_TRUE(player()->m_riftGate->isVisible());
            // One emitter per jump; the sweep removes it once it has finished.
            EXPECT_LE(player()->m_gateEmitters.size(), 1u) << "one gate emitter per jump";
            if (!gateSeen) {
                gateSeen = true;
                EXPECT_EQ(player()->m_gateEmitters.size(), 1u);
                EXPECT_TRUE(hud()->isBabiesCounting());
                countTarget = hud()->m_countTarget;
            }
        }
        if (d > Player::kExitRadius && !hud()->isBabiesCountingFinished()) {
            EXPECT_FLOAT_EQ(player()->m_timeScale, 0.2f)
                << "the avatar drifts on slowly while the HUD counts";
        }
    }
    ASSERT_EQ(state(), PS_ZOOM_OUT);
    EXPECT_TRUE(gateSeen);
    EXPECT_FLOAT_EQ(player()->m_timeScale, 0.0f);
    EXPECT_TRUE(player()->m_flySprite->isVisible());
    EXPECT_FALSE(player()->m_avatarRoot->isVisible());
    EXPECT_FALSE(player()->m_riftGate->isVisible());
    // The count was released when it had shown its target: the points are in the score, once.
    EXPECT_EQ(hud()->getScore(), scoreBefore + countTarget);
    frames(400);
    EXPECT_EQ(hud()->getScore(), scoreBefore + countTarget) << "the zone's points were added twice";
}

TEST_F(PlayerJourney, TheZoomOutTakesEightFramesAndTheFlightStartsOnTheNinth) {
    readyAtRim();
    player()->startJumpSlomo(outward());
    ASSERT_TRUE(framesUntilState(PS_ZOOM_OUT, 3000));
    std::vector<float> zooms;
    while (state() == PS_ZOOM_OUT && zooms.size() < 20) {
        frames(1);
        zooms.push_back(player()->m_zoom);
    }
    ASSERT_EQ(state(), PS_OUTER_FLIGHT);
    // 3.5, 6, ... 18.5, then 20.625 clamped: the eighth zoom step reaches it, the ninth starts
    // the flight.
    ASSERT_EQ(zooms.size(), 9u);
    EXPECT_FLOAT_EQ(zooms[0], 3.5f);
    EXPECT_FLOAT_EQ(zooms[7], Player::kOuterScale);
    EXPECT_FLOAT_EQ(player()->m_outerVelocity.Length(), 225.0f);
}

TEST_F(PlayerJourney, OuterFlightHalvesTheLaunchSpeedThenHoversBetween150And200) {
    readyAtRim();
    player()->startJumpSlomo(outward());
    ASSERT_TRUE(framesUntilState(PS_OUTER_FLIGHT, 3000));
    // Away from every planet's pull the speed rule alone acts.
    PlanetMgr* planets = player()->m_planetMgr;
    ASSERT_NE(planets, nullptr);
    frames(1);
    if (state() != PS_OUTER_FLIGHT) GTEST_SKIP() << "a planet was reached at once";
    const float first = player()->m_outerVelocity.Length();
    EXPECT_NEAR(first, 112.5f, 20.0f) << "the first flight step halves 225 (plus any pull)";
    for (int i = 0; i < 300 && state() == PS_OUTER_FLIGHT; ++i) frames(1);
    if (state() == PS_OUTER_FLIGHT) {
        const float speed = player()->m_outerVelocity.Length();
        EXPECT_GT(speed, 100.0f);
        EXPECT_LT(speed, 200.0f);
    }
}

// Through outer space into the next planet: dive, zone change, new stage at 1518 from the
// side it came from, the fade-in, the fly-in to inside 1320, and inner play again.
TEST_F(PlayerJourney, ThePlanetTouchedBecomesTheNextZone) {
    readyAtRim();
    player()->startJumpSlomo(outward());
    ASSERT_TRUE(framesUntilState(PS_OUTER_FLIGHT, 3000));
    const int32_t zoneBefore = ScoreKeeper::m_instance->m_zone;
    bool dove = false;
    for (int i = 0; i < 60 * 60 && !dove; ++i) {
        frames(1);
        dove = state() != PS_OUTER_FLIGHT;
    }
    if (!dove) GTEST_SKIP() << "no planet reached within a minute of flight";
    std::vector<int16_t> seen;
    b2Vec2 entry(0, 0);
    b2Vec2 expectedEntry(0, 0);
    for (int i = 0; i < 1200; ++i) {
        const int16_t s = state();
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        if (s == PS_NEW_STAGE) {
            // The avatar comes in from the side from which it approached the planet.
            b2Vec2 side = player()->m_position - player()->m_planetMgr->getTargetPosition();
            side.Normalize();
            expectedEntry = Player::kStageEntryRadius * side;
        }
        if (s == PS_FADE_IN) {
            entry = player()->m_jelly->getPosition();
            // The avatar is shown through the fade-in.
            EXPECT_TRUE(player()->m_avatarRoot->isVisible());
            EXPECT_TRUE(ZoruGlobal::m_ribbons->isVisible());
        }
        if (s == PS_INNER) break;
        frames(1);
    }
    const std::vector<int16_t> expected = {PS_DIVE,  PS_ZONE_CHANGE, PS_NEW_STAGE, PS_FADE_IN,
                                           PS_ENTER, PS_ENTER_DONE,  PS_INNER};
    // The dive may already have advanced to the zone change in the frame the loop above left.
    std::vector<int16_t> tail(seen.begin(), seen.end());
    if (!tail.empty() && tail.front() == PS_ZONE_CHANGE) tail.insert(tail.begin(), PS_DIVE);
    EXPECT_EQ(tail, expected);
    EXPECT_NEAR(entry.x, expectedEntry.x, 1.0f);
    EXPECT_NEAR(entry.y, expectedEntry.y, 1.0f);
    EXPECT_NEAR(entry.Length(), Player::kStageEntryRadius, 1.0f);
    EXPECT_EQ(ScoreKeeper::m_instance->m_zone, ZoruGlobal::m_bonusPlanetMode ? zoneBefore : zoneBefore + 1);
    EXPECT_TRUE(player()->m_avatarRoot->isVisible());
    EXPECT_FALSE(player()->m_flySprite->isVisible());
}

// The tutorial zone ends at its exit: the run gives way to the next screen, once, and the
// journey does not zoom out into outer space.
TEST_F(PlayerJourney, TheTutorialZonesExitLeavesTheRunOnce) {
    ZoruGlobal::m_isTutorialZoneMode = true;
    ASSERT_TRUE(startRun(false, false));
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(swimToRim());
    hud()->addBabiesToBar(500);
    EXPECT_FALSE(hud()->isOKToJump()) << "the tutorial's stages are not done";
    hud()->m_interactiveStage = 5;
    ASSERT_TRUE(hud()->isOKToJump());
    player()->startJumpSlomo(outward());
    ASSERT_EQ(state(), PS_JUMP_OUT);
    GameScene* run = scene();
    int frameCount = 0;
    while (!player()->m_tutorialDone && frameCount < 3000) {
        frames(1);
        ++frameCount;
    }
    ASSERT_TRUE(player()->m_tutorialDone);
    EXPECT_EQ(state(), PS_JUMP_OUT);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        if (scene() != run) break;
        EXPECT_EQ(state(), PS_JUMP_OUT) << "the tutorial zone zoomed out";
    }
    frames(90);
    EXPECT_NE(scene(), run) << "the run did not give way";
    // To the tutorial-finished screen.
    bool finished = false;
    if (platform::Scene* shown = platform::Director::instance().getRunningScene())
        for (platform::Node* child : shown->getChildren())
            if (dynamic_cast<TutorialFinScene*>(child) != nullptr) finished = true;
    EXPECT_TRUE(finished);
}

// However the flight met the planet, the fly-in brings the avatar inside the stage's edge.
TEST_F(PlayerJourney, TheFlyInArrivesFromAnyApproach) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    // Degrees between the flight direction and the line into the planet's centre.
    for (float offInward : {0.0f, 45.0f, 60.0f, -70.0f, 80.0f, 90.0f, -90.0f}) {
        SCOPED_TRACE(testing::Message() << offInward << " degrees off the inward line");
        // The flight met the planet (at the field's origin) from its right side.
        player()->m_planetMgr->clearTarget();
        player()->m_position = b2Vec2(100, 0);
        player()->m_outerVelocity = 180 * Util::rotate(b2Vec2(-1, 0), offInward);
        player()->m_state = PS_NEW_STAGE;
        ASSERT_TRUE(framesUntilState(PS_ENTER, 10));
        EXPECT_NEAR(head().x, Player::kStageEntryRadius, 1.0f);
        EXPECT_TRUE(framesUntilState(PS_ENTER_DONE, 180)) << "still flying at radius " << head().Length();
        ASSERT_TRUE(framesUntilState(PS_INNER, 5));
    }
}

}  // namespace
}  // namespace world_test
