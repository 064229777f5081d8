// Touches in a run: what a flick must be to throw the avatar out, that flicks are timed on the
// game's clock, that a second finger flicks without disturbing the first, and the virtual pad.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Director.h"
#include "src/progress/UserPref.h"
#include "tests/world/GameLayerDriving.h"

namespace {

using world_test::GameLayerDriving;

struct t_flickCase {
    const char* name;
    int frames;    // from touch down to release, 60 per second
    float length;  // points travelled
    bool jumps;
};

// 11 frames last 183 ms, 12 frames 200 ms; 50 points is not enough, 60 is.
const t_flickCase kFlicks[] = {
    {"QuickAndLong", 3, 90, true}, {"JustUnder200ms", 11, 90, true}, {"At200ms", 12, 90, false},
    {"TooShort", 3, 45, false},    {"JustLongEnough", 3, 60, true},  {"SlowDrag", 40, 300, false},
};

class Flick : public GameLayerDriving, public ::testing::WithParamInterface<t_flickCase> {};

TEST_P(Flick, OnlyAQuickLongSwipeAtTheRimThrowsTheAvatarOut) {
    const t_flickCase& c = GetParam();
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(swimToRim());
    allowJump();
    flickOut(c.frames, c.length);
    frames(1);
    EXPECT_EQ(state() == PS_JUMP_OUT, c.jumps) << "state " << state();
}

INSTANTIATE_TEST_SUITE_P(Cases, Flick, ::testing::ValuesIn(kFlicks),
                         [](const auto& info) { return std::string(info.param.name); });

// A flick straight along an axis has one component exactly zero; it still throws the avatar out.
// The avatar swims out to the rim on each side; the flick runs along the axis nearest the
// outward line through the camera centre (never more than 45 degrees off it).
struct t_axisFlick {
    const char* name;
    b2Vec2 rim;
};
const t_axisFlick kAxisFlicks[] = {{"Right", {1, 0}}, {"Left", {-1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};

class AxisFlick : public GameLayerDriving, public ::testing::WithParamInterface<t_axisFlick> {};

TEST_P(AxisFlick, AStraightFlickOutwardsThrowsTheAvatarOut) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    clearObstacles();
    ASSERT_TRUE(swimToRim(GetParam().rim));
    allowJump();
    const b2Vec2 out = player()->m_position;
    const b2Vec2 axis = std::fabs(out.x) >= std::fabs(out.y) ? b2Vec2(out.x > 0 ? 1.0f : -1.0f, 0)
                                                             : b2Vec2(0, out.y > 0 ? 1.0f : -1.0f);
    flickAlong(axis, 3, 90);
    frames(1);
    EXPECT_EQ(state(), PS_JUMP_OUT) << "flick (" << axis.x << ", " << axis.y << "), state " << state();
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisFlick, ::testing::ValuesIn(kAxisFlicks),
                         [](const auto& info) { return std::string(info.param.name); });

class Touches : public GameLayerDriving {};

TEST_F(Touches, AFlickInsideTheRimDoesNothing) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    // The fly-in ends just inside the edge, in the rim band: swim well inside first.
    ASSERT_TRUE(steerUntil(b2Vec2(0, 0), [] { return head().Length() < 700; }));
    allowJump();
    frames(1);
    ASSERT_EQ(state(), PS_INNER);
    flickOut(3, 90);
    frames(1);
    EXPECT_NE(state(), PS_JUMP_OUT);
}

TEST_F(Touches, ASecondFingerFlicksWhileTheFirstKeepsSteering) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(swimToRim());
    allowJump();
    // The first finger holds on, steering along the rim.
    const platform::Vec2 steer = viewForWorld(b2Vec2(1150, 300));
    touchDown(1, steer);
    const GameLayer* gameLayer = layer();
    ASSERT_EQ(gameLayer->getPrimaryTouch() != nullptr, true);
    const platform::Touch* first = gameLayer->getPrimaryTouch();
    frames(1);
    // The second finger lands far from the first and flicks.
    flickOut(3, 90, 2);
    EXPECT_EQ(gameLayer->getPrimaryTouch(), first) << "the second finger took over the steering";
    frames(1);
    EXPECT_EQ(state(), PS_JUMP_OUT);
    touchUp(1, steer);
}

TEST_F(Touches, ASecondFingerDoesNotMoveTheFirstFingersFlickStart) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(swimToRim());
    allowJump();
    b2Vec2 out = player()->m_position;
    out.Normalize();
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 from(win.width / 2 - 45 * out.x, win.height / 2 - 45 * out.y);
    const platform::Vec2 to(from.x + 90 * out.x, from.y + 90 * out.y);
    // First finger down; a second finger lands just past where the first will end, and stays.
    touchDown(1, viewOf(from));
    const platform::Vec2 second(to.x + 10 * out.x, to.y + 10 * out.y);
    touchDown(2, viewOf(second));
    frames(1);
    touchMove(1, viewOf(to));
    frames(1);
    // Measured from the first finger's own start this is a 90-point flick; measured from the
    // second finger's landing point it would be 10 points the wrong way.
    touchUp(1, viewOf(to));
    frames(1);
    EXPECT_EQ(state(), PS_JUMP_OUT);
    touchUp(2, viewOf(second));
}

TEST_F(Touches, AThirdFingerIsIgnored) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    const GameLayer* gameLayer = layer();
    touchDown(1, {100, 100});
    touchDown(2, {200, 200});
    const platform::Touch* first = gameLayer->getPrimaryTouch();
    const platform::Touch* second = gameLayer->getSecondTouch();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    touchDown(3, {150, 300});
    EXPECT_EQ(gameLayer->getPrimaryTouch(), first);
    EXPECT_EQ(gameLayer->getSecondTouch(), second);
    touchUp(3, {150, 300});
    touchUp(2, {200, 200});
    touchUp(1, {100, 100});
    EXPECT_EQ(gameLayer->getPrimaryTouch(), nullptr);
    EXPECT_EQ(gameLayer->getSecondTouch(), nullptr);
}

TEST_F(Touches, TouchSteeringTakesTheAvatarToTheTouchedPoint) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    clearObstacles();
    const b2Vec2 targets[] = {{600, 0}, {-500, 300}, {0, -700}};
    for (const b2Vec2& target : targets) {
        // Up to 20 s: a lone avatar swims at 120 units a second, and the points lie up to 2000
        // units apart.
        const bool reached = steerUntil(
            target, [&] { return (head() - target).Length() < 120; }, 1200);
        EXPECT_TRUE(reached) << "did not reach (" << target.x << ", " << target.y << "), ended at ("
                             << head().x << ", " << head().y << ")";
    }
}

class Pad : public GameLayerDriving {
protected:
    void SetUp() override {
        GameLayerDriving::SetUp();
        UserPref::Instance()->flipControlType();
        ASSERT_EQ(UserPref::Instance()->getControlType(), 1);
    }
};

TEST_F(Pad, TheAvatarSwimsWhereThePadPointsAndASmallDeflectionDoesNotSteer) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_EQ(layer()->getControlType(), 1);
    clearObstacles();
    // A finger lands in the middle of the screen and is pushed 40 points to the right of the
    // screen as the player holds the phone upright (GL +x).
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 centre(win.width / 2, win.height / 2);
    touchDown(1, viewOf(centre));
    frames(1);
    touchMove(1, viewOf({centre.x + 8, centre.y}));
    frames(5);
    EXPECT_TRUE(layer()->isPadActive());
    EXPECT_LT(layer()->getPadLength(), 10.0f);

    const b2Vec2 start = head();
    touchMove(1, viewOf({centre.x + 40, centre.y}));
    frames(150);
    const b2Vec2 moved = head() - start;
    touchUp(1, viewOf({centre.x + 40, centre.y}));
    ASSERT_GT(moved.Length(), 100.0f) << "the pad did not steer";
    // World +x is drawn to the screen's +x: after a couple of seconds the avatar swims straight
    // that way (a pad aimed from the wrong centre turns it 8 degrees off).
    b2Vec2 heading = player()->m_jelly->getVelocity();
    heading.Normalize();
    EXPECT_GT(heading.x, 0.995f) << "heading (" << heading.x << ", " << heading.y << ")";
    EXPECT_LT(std::fabs(heading.y), 0.05f) << "heading (" << heading.x << ", " << heading.y << ")";
    EXPECT_FALSE(layer()->isPadActive());
}

TEST(SwipeMaths, DirectionNeedsMoreThanFiftyPoints) {
    struct t_case {
        b2Vec2 from, to;
        bool swipe;
    } cases[] = {{{0, 0}, {50, 0}, false},
                 {{0, 0}, {30, 40}, false},
                 {{10, 10}, {10, 61}, true},
                 {{0, 0}, {-40, -40}, true}};
    for (const t_case& c : cases) {
        const b2Vec2 d = GameLayer::getSwipeDirFor(c.from, c.to, 1.0f);
        EXPECT_EQ(d.x != 0 || d.y != 0, c.swipe) << c.to.x << "," << c.to.y;
        if (c.swipe) {
            EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        }
    }
    // A tablet needs twice the distance.
    EXPECT_EQ(GameLayer::getSwipeDirFor({0, 0}, {90, 0}, 2.0f).x, 0.0f);
    EXPECT_EQ(GameLayer::getSwipeDirFor({0, 0}, {101, 0}, 2.0f).x, 1.0f);
}

TEST(SwipeMaths, DurationIsMillisecondsRoundedHalfUp) {
    const timeval a{10, 900000}, b{11, 99000};
    EXPECT_FLOAT_EQ(GameLayer::getTimeDifference(a, b), 199.5f);
    EXPECT_FLOAT_EQ(GameLayer::getTimeDifference(b, b), 0.5f);
}

}  // namespace
