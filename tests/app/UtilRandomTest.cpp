/*
 * Pins the random helpers and the menu wander to the process-wide lrand48 sequence. The tests that
 * need exact results seed it, record raw draws or one later draw, seed it again with the same
 * number and compare. Any extra draw between seeding and comparing would shift every later value,
 * so the number and order of draws inside the helpers are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "src/app/UtilButtons.h"
#include "src/app/UtilRandom.h"

namespace {

// The value rand_float must give for the next lrand48 draw.
float expectedDraw(float lo, float hi, long r) {
    // Multiplying by 2^-31 maps a draw of 0 to 2^31-1 onto 0 to 1: r = 2^30 gives 0.5, so the
    // range 1 to 3 yields 2. The float cast rounds the largest draws up to 2^31, so hi itself can
    // come out.
    return lo + (static_cast<float>(r) * 0x1p-31f) * (hi - lo);
}

TEST(UtilRandom, RandFloatScalesTheNextDrawAndIgnoresArgumentOrder) {
    srand48(1234);
    const long r1 = lrand48();
    const long r2 = lrand48();
    srand48(1234);
    EXPECT_FLOAT_EQ(Util::rand_float(1, 3), expectedDraw(1, 3, r1));
    // Swapped bounds must not mirror the result: a draw worth 0.25 has to give 1.5 here, not 2.5.
    EXPECT_FLOAT_EQ(Util::rand_float(3, 1), expectedDraw(1, 3, r2));
    for (int i = 0; i < 1000; ++i) {
        const float v = Util::rand_float(3, 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Util::rand_float(2, 2), 2);
}

TEST(UtilRandom, RandDirIsAUnitVectorDrawnXThenY) {
    srand48(99);
    const long rx = lrand48();
    const long ry = lrand48();
    srand48(99);
    const b2Vec2 d = Util::rand_dir();
    const float x = expectedDraw(-1, 1, rx);
    const float y = expectedDraw(-1, 1, ry);
    const float len = std::sqrt(x * x + y * y);
    EXPECT_NEAR(d.x, x / len, 1e-6f);
    EXPECT_NEAR(d.y, y / len, 1e-6f);
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(Util::rand_dir().Length(), 1.0f, 1e-5f);
}

TEST(UtilRandom, RingPositionsFallStrictlyInsideTheRing) {
    srand48(7);
    for (int i = 0; i < 2000; ++i) {
        const float l = Util::rand_pos_inside_sphereBox2D(100, 60).Length();
        EXPECT_GT(l, 60);
        EXPECT_LT(l, 100);
    }
    const b2Vec2 none = Util::rand_pos_inside_sphereBox2D(10, 10);  // an empty ring: no loop forever
    EXPECT_EQ(none.x, 0);
}

TEST(UtilRandom, IndependentChancesAreTriedInOrder) {
    srand48(5);
    const float zeros[3] = {0, 0, 0};
    EXPECT_EQ(Util::solveProbability(zeros, 3, false), -1);
    // Indices 2 and 3 are both certain, so the answer 2 shows that the walk stops at its first
    // success.
    const float sure[4] = {0, 0, 1, 1};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Util::solveProbability(sure, 4, false), 2);
    EXPECT_EQ(Util::solveProbability(sure, 0, false), -1);

    // One draw per trial: after a walk of three failures the sequence moved by three.
    srand48(11);
    Util::solveProbability(zeros, 3, false);
    // This equals the fourth draw of the seed only if the call above used exactly three.
    const long after = lrand48();
    srand48(11);
    lrand48();
    lrand48();
    lrand48();
    EXPECT_EQ(lrand48(), after);
}

TEST(UtilRandom, WeightedChoiceIsARoulette) {
    srand48(3);
    const float weights[3] = {0, 0, 5};
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Util::solveProbability(weights, 3, true), 2);

    int counts[2] = {0, 0};
    const float even[2] = {1, 3};
    for (int i = 0; i < 4000; ++i) ++counts[Util::solveProbability(even, 2, true)];
    // Weights 1 and 3 give index 0 a share of 1/4. Over 4000 draws the standard deviation is about
    // 0.007, so 0.03 leaves ample room.
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);

    // No elements: one draw, and the answer is n - 1.
    srand48(21);
    EXPECT_EQ(Util::solveProbability(weights, 0, true), -1);
    const long after = lrand48();
    srand48(21);
    lrand48();
    EXPECT_EQ(lrand48(), after);
}

TEST(UtilRandom, TheSameSeedGivesTheSameDraws) {
    srand48(42);
    float first[8];
    for (float& v : first) v = Util::rand_float(-5, 5);
    srand48(42);
    for (float v : first) EXPECT_EQ(Util::rand_float(-5, 5), v);
}

TEST(MenuItemWander, AFirstLongStepPicksALegAtTheRadius) {
    srand48(17);
    Util::t_menuItemData data;
    data.base = b2Vec2(100, 50);
    data.from = data.to = data.base;
    // The step overshoots the leg, yet progress must restart at 0 without carrying the excess
    // over. The old target, here still the base, becomes the new start.
    data.update(100);
    EXPECT_EQ(data.progress, 0);
    EXPECT_EQ(data.from.x, 100);
    EXPECT_NEAR((data.to - data.base).Length(), data.radius, 1e-4f);
    EXPECT_GE(data.speed, 0.3f);
    EXPECT_LE(data.speed, 0.5f);

    // A leg: eased from `from` to `to`.
    EXPECT_EQ(data.getRate(), 0);
    EXPECT_EQ(data.getPosition().x, data.from.x);
    // Progress grows by speed times the step, so at speed 0.4 this is a step of 1.25 and reaches
    // 0.5.
    data.update(0.5f / data.speed);
    EXPECT_NEAR(data.getRate(), 0.5f, 1e-5f);
    const platform::Vec2 mid = data.getPosition();
    EXPECT_NEAR(mid.x, (data.from.x + data.to.x) / 2, 1e-4f);
    EXPECT_NEAR(mid.y, (data.from.y + data.to.y) / 2, 1e-4f);

    // The next leg starts where this one ends and is at least minStep long.
    const b2Vec2 end = data.to;
    data.update(1.0f / data.speed);
    EXPECT_EQ(data.from.x, end.x);
    EXPECT_EQ(data.from.y, end.y);
    EXPECT_GE((data.to - data.from).Length(), data.minStep);
}

TEST(MenuItemWander, RateRisesFromZeroToOneWithFlatEnds) {
    Util::t_menuItemData data;
    data.progress = 0;
    EXPECT_NEAR(data.getRate(), 0, 1e-6f);
    data.progress = 1;
    EXPECT_NEAR(data.getRate(), 1, 1e-6f);
    // A straight ramp would give 0.01 here and fail the 0.001 limit below.
    data.progress = 0.01f;
    const float nearStart = data.getRate();
    data.progress = 0.5f;
    const float slopeMid = data.getRate();
    data.progress = 0.51f;
    EXPECT_LT(nearStart, 0.001f);  // zero slope at the start
    EXPECT_GT(data.getRate() - slopeMid, 0.015f);
}

}  // namespace
