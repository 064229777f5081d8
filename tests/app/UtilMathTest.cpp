/*
 * Checks Util's scalar, vector and geometry helpers, mostly by running tables of inputs with
 * worked results. The helpers are called as plain functions on values, and some write a result
 * through a reference or an output array. Computed results are compared within a tolerance, while
 * values that should pass through unchanged are compared exactly. The tables lean towards edges:
 * swapped bounds, end points, corners, zero directions and very short inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/app/UtilMath.h"

namespace {

// An absolute tolerance, because many expected values are 0 and trigonometry in float leaves a
// tiny remainder there.
constexpr float kTol = 1e-4f;

struct ClampCase {
    float value, min, max, expected;
};

TEST(UtilScalars, ClampAppliesTheUpperBoundFirstSoMinWins) {
    // The last three rows have min above max. For 5 in 8..2 the upper bound gives 2 and the lower
    // one then lifts it to 8, so swapped bounds yield min for these inputs.
    const ClampCase cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {0, 8, 2, 8}, {9, 8, 2, 8},
    };
    for (const ClampCase& c : cases) {
        EXPECT_FLOAT_EQ(Util::clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
        EXPECT_DOUBLE_EQ(Util::clampD(c.value, c.min, c.max), c.expected);
    }
}

TEST(UtilScalars, RangeSignAndRevertAngle) {
    // Both ends are exclusive, so a range of 0 does not even accept the centre itself.
    EXPECT_FALSE(Util::isAboutRange(5, 5, 0));
    EXPECT_FALSE(Util::isAboutRange(7, 5, 2));  // exactly on centre + range
    EXPECT_FALSE(Util::isAboutRange(3, 5, 2));
    EXPECT_TRUE(Util::isAboutRange(6.9f, 5, 2));

    EXPECT_EQ(Util::getSign(0), 0);
    EXPECT_EQ(Util::getSign(-3.5f), -1);
    // The sign has no dead zone: however small, a positive value gives 1.
    EXPECT_EQ(Util::getSign(1e-30f), 1);

    // Gives the same direction reached by turning the other way: 90 - 360 = -270 and -90 + 360 =
    // 270. Zero stays 0 and does not become a full turn.
    EXPECT_EQ(Util::getRevertAngle(90), -270);
    EXPECT_EQ(Util::getRevertAngle(-90), 270);
    EXPECT_EQ(Util::getRevertAngle(0), 0);

    EXPECT_FLOAT_EQ(Util::radians(180), 3.1415927f);
    EXPECT_FLOAT_EQ(Util::degrees(Util::radians(45)), 45);
}

TEST(UtilVectors, NormalizeLeavesANearZeroVectorUnscaled) {
    // Its length is about 1.4e-8, too short to divide by; the vector comes back exactly as it went
    // in.
    const b2Vec2 tiny(1e-8f, -1e-8f);
    const b2Vec2 same = Util::normalize(tiny);
    EXPECT_EQ(same.x, tiny.x);
    EXPECT_EQ(same.y, tiny.y);
    const b2Vec2 unit = Util::normalize(b2Vec2(3, 4));
    EXPECT_NEAR(unit.x, 0.6f, kTol);
    EXPECT_NEAR(unit.y, 0.8f, kTol);
}

TEST(UtilVectors, RotateTurnsCounterClockwiseAndLeavesTheInputAlone) {
    const b2Vec2 v(1, 0);
    const b2Vec2 r = Util::rotate(v, 90);
    EXPECT_NEAR(r.x, 0, kTol);
    EXPECT_NEAR(r.y, 1, kTol);
    EXPECT_EQ(v.x, 1);
}

struct AngleCase {
    b2Vec2 a, b;
    float degrees;
};

TEST(UtilVectors, OrientedAngleIsPositiveCounterClockwise) {
    // Makes (h, h) a unit vector at 45 degrees; the angle helpers are given unit vectors here.
    const float h = std::sqrt(0.5f);
    const AngleCase cases[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90}, {{1, 0}, {h, h}, 45},
        {{1, 0}, {h, -h}, -45}, {{1, 0}, {1, 0}, 0},   {{0, -1}, {-1, 0}, -90},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Util::orientedAngle(c.a, c.b), c.degrees, 0.01f)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        EXPECT_NEAR(Util::_orientedAngle(c.a, c.b), c.degrees, 0.01f);
        // This helper gives radians without a sign, so -90 degrees is expected as about 1.5708.
        // The factor is pi / 180.
        EXPECT_NEAR(Util::getAngleNormalized(c.a, c.b), std::fabs(c.degrees) * 0.017453292f, 1e-3f);
    }
    // Opposite directions: a half turn, whichever sign.
    EXPECT_NEAR(std::fabs(Util::orientedAngle({1, 0}, {-1, 0})), 180, 0.01f);
}

TEST(UtilVectors, AnglesOfUnitVectorsRoundedPastOneStayNumbers) {
    // The literal rounds to the next float above 1, so the dot product with itself exceeds 1,
    // where an arc cosine would give NaN.
    const b2Vec2 a(1.0000001f, 0);
    EXPECT_FALSE(std::isnan(Util::orientedAngle(a, a)));
    EXPECT_FALSE(std::isnan(Util::getAngleNormalized(a, a)));
}

TEST(UtilVectors, SideAndEpsilon) {
    EXPECT_TRUE(Util::calculateSide({0, 1}, {1, 0}));   // clockwise
    EXPECT_FALSE(Util::calculateSide({1, 0}, {0, 1}));  // counter-clockwise
    EXPECT_TRUE(Util::calculateSide({1, 0}, {2, 0}));   // on the line
    // The components are judged separately: x differs by 0.005, within 0.01, while y differs by
    // 0.5. The helper all then needs both flags.
    const auto flags = Util::equalEpsilon({1, 1}, {1.005f, 1.5f}, 0.01f);
    EXPECT_TRUE(flags.first);
    EXPECT_FALSE(flags.second);
    EXPECT_FALSE(Util::all(flags));
    EXPECT_TRUE(Util::all({true, true}));
}

struct SegmentCase {
    b2Vec2 p1, p2, p3, p4;
    bool hits;
    b2Vec2 at;
};

TEST(UtilGeometry, SegmentCrossing) {
    // Shared end points count as a hit. Parallel lines do not, even when they overlap as between x
    // 1 and 2 in the fourth row. In the last row the lines meet at (1.5, 1.5), past the end of the
    // first segment.
    const SegmentCase cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},  // an X
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},  // meet at an end point
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},     // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},     // coincident
        {{0, 0}, {1, 1}, {0, 3}, {3, 0}, false, {}},     // lines cross beyond the segment
    };
    for (const SegmentCase& c : cases) {
        // A marker that none of the crossings produce, so a write on a miss is noticed.
        b2Vec2 hit(-7, -7);
        EXPECT_EQ(Util::collisionBetweenTwoLine(c.p1, c.p2, c.p3, c.p4, hit), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hit.x, c.at.x, kTol);
            EXPECT_NEAR(hit.y, c.at.y, kTol);
        } else {
            EXPECT_EQ(hit.x, -7);  // untouched on a miss
            EXPECT_EQ(hit.y, -7);
        }
    }
}

struct RayCase {
    b2Vec2 dir;
    float w, h;
    int side;
    b2Vec2 at;
};

TEST(UtilGeometry, RayLeavesTheBoxThroughOneSide) {
    // Sides are 0 for -x, 1 for +x, 2 for +y and 3 for -y, with the box centred on the ray's
    // start. Along (1, 1) in a 100 by 50 box, y reaches 25 before x reaches 50, so the ray leaves
    // through side 2 at (25, 25).
    const RayCase cases[] = {
        {{1, 0}, 100, 50, 1, {50, 0}},
        {{0, -1}, 100, 50, 3, {0, -25}},
        {{-1, 0}, 100, 50, 0, {-50, 0}},
        {{0, 1}, 100, 50, 2, {0, 25}},
        {{1, 1}, 100, 50, 2, {25, 25}},
        {{1, 1}, 100, 100, 1, {50, 50}},  // through a corner: the earlier side of the order
    };
    for (const RayCase& c : cases) {
        b2Vec2 hit(0, 0);
        const platform::Rect rect(123, 456, c.w, c.h);  // the origin is not used
        EXPECT_EQ(Util::findCollideRayAtSquare({0, 0}, c.dir, rect, hit), c.side)
            << c.dir.x << "," << c.dir.y;
        EXPECT_NEAR(hit.x, c.at.x, 1e-3f);
        EXPECT_NEAR(hit.y, c.at.y, 1e-3f);
    }
    b2Vec2 hit(9, 9);
    // A zero direction leaves no segment to test.
    EXPECT_EQ(Util::findCollideRayAtSquare({0, 0}, {0, 0}, platform::Rect(0, 0, 0, 0), hit), -1);
    // With no side found, the output keeps its old value.
    EXPECT_EQ(hit.x, 9);
}

struct CircleCase {
    platform::Vec2 centre;
    float radius;
    bool touches;
};

TEST(UtilGeometry, CircleAgainstRectangle) {
    const platform::Rect rect(0, 0, 10, 10);
    // Touching counts as an overlap. Beside a corner the distance to the corner decides: (13.1,
    // 14) is about 5.06 from (10, 10) and misses with radius 5, while (-4, 12) is about 4.47 from
    // (0, 10) and hits with 4.5.
    const CircleCase cases[] = {
        {{5, 5}, 1, true},        // inside
        {{13, 5}, 3, true},       // touches a side exactly
        {{13.5f, 5}, 3, false},   // just off a side
        {{13, 14}, 5, true},      // touches a corner exactly (3-4-5)
        {{13.1f, 14}, 5, false},  // just off the corner
        {{-4, 12}, 4.5f, true},   // overlaps the upper-left corner
    };
    for (const CircleCase& c : cases)
        EXPECT_EQ(Util::intersectsCircleRect(c.centre, c.radius, rect), c.touches)
            << c.centre.x << "," << c.centre.y;
}

TEST(UtilGeometry, SmoothedCollinearPointsStayOnTheLine) {
    const b2Vec2 in[5] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    b2Vec2 out[9];
    // One point is inserted between each pair, so n inputs give 2n - 1 outputs, and the caller
    // must provide room for them.
    ASSERT_EQ(Util::smoothenLines(in, 5, out), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(out[i].y, 0, kTol);
        EXPECT_NEAR(out[i].x, 0.5f * i, kTol) << i;  // evenly spaced input: the midpoints
    }
}

TEST(UtilGeometry, SmoothedPolylinePassesThroughEveryInputPoint) {
    b2Vec2 in[11];
    // The x steps are even while y runs 0, 2, 4, 1, 3 and repeats, which gives the curve real
    // turns to smooth.
    for (int i = 0; i < 11; ++i) in[i] = b2Vec2(float(i), float((i * 7) % 5));
    b2Vec2 out[21];
    ASSERT_EQ(Util::smoothenLines(in, 11, out), 21);
    for (int i = 0; i < 11; ++i) {
        // Input points are copied unchanged to the even indices, hence the exact comparison; the
        // odd ones hold the inserted points.
        EXPECT_EQ(out[2 * i].x, in[i].x);
        EXPECT_EQ(out[2 * i].y, in[i].y);
    }
    // The first inserted point: s1 + (s0 - s1)/4 + (s1 - s2)/4.
    EXPECT_NEAR(out[1].x, 0.5f, kTol);
    // With y values 0, 2 and 4 this is 2 - 0.5 - 0.5 = 1.
    EXPECT_NEAR(out[1].y, 2 + (0 - 2) * 0.25f + (2 - 4) * 0.25f, kTol);
    // Each later one carries half of the previous turn.
    const b2Vec2 m = out[2] - out[1];
    EXPECT_NEAR(out[3].x, in[1].x + 0.25f * (in[2].x - in[1].x) + 0.5f * m.x, kTol);
    // Here m.y is 2 - 1 = 1, so the result is 2 + 0.5 + 0.5 = 3.
    EXPECT_NEAR(out[3].y, in[1].y + 0.25f * (in[2].y - in[1].y) + 0.5f * m.y, kTol);
}

TEST(UtilGeometry, SmoothingShortPolylines) {
    const b2Vec2 in[3] = {{0, 0}, {1, 1}, {2, 0}};
    b2Vec2 out[5] = {};
    // Short inputs do not follow the 2n - 1 count: three points give 3 and two give 0, so a caller
    // has to go by the returned number.
    EXPECT_EQ(Util::smoothenLines(in, 3, out), 3);
    EXPECT_EQ(out[2].x, 1);
    EXPECT_EQ(Util::smoothenLines(in, 2, out), 0);
}

TEST(UtilGeometry, ClampToViewpoint) {
    b2Vec2 v(30, -50);
    // The limits are half extents around the origin, applied in place: x is held to -20..20 and y
    // to -10..10.
    Util::clampToViewpoint(v, 20, 10);
    EXPECT_EQ(v.x, 20);
    EXPECT_EQ(v.y, -10);
}

}  // namespace
