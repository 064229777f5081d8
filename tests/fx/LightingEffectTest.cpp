/*
 * Checks the lightning bolt generator and the drawing of its bolts. generateLighting fills a
 * LightingEffectData record with points between two ends, and the tests read that record or pass
 * it to LightingEffect::draw, which adds a strip to a SwarmRibbons. The shape depends on two
 * pieces of global state: the drand48 sequence, seeded before each test, and the device type,
 * which scales points and strip width and is put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/RecordingRenderer.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/SwarmRibbons.h"

namespace {

class LightingEffectTest : public ::testing::Test {
protected:
    // The fixed seed gives the same midpoints on each run, so the limits tested here cannot fail
    // by chance.
    void SetUp() override { srand48(77); }
    // The tablet tests change the global device type, which would scale the bolts of later tests
    // if it stayed set. The drain comes last and frees the strip renderers that were created
    // without a retain.
    void TearDown() override {
        DeviceUtil_reset();
        ZoruGlobal::reset();
        platform::AutoreleasePool::drain();
    }
};

// Bolt sizes by depth: 2^depth + 1 points, the record's room capping the depth at 7.
TEST_F(LightingEffectTest, PointCountFollowsTheDepthAndNeverOverrunsTheRecord) {
    struct t_case {
        int depth;
        int points;
    };
    // Depth 4 gives 2^4 + 1 = 17 points. A negative depth counts as 0 and leaves the two ends,
    // while 8 and 30 stop at 2^7 + 1 = 129.
    const t_case cases[] = {{-3, 2}, {0, 2}, {1, 3}, {4, 17}, {6, 65}, {7, 129}, {8, 129}, {30, 129}};
    for (const t_case& c : cases) {
        LightingEffectData data;
        // A stale count shows that the generator starts the record afresh instead of appending to
        // it.
        data.m_count = 99;
        LightingEffect::generateLighting({0, 0}, {400, 0}, c.depth, 40, &data);
        EXPECT_EQ(data.m_count, c.points) << "depth " << c.depth;
        ASSERT_LE(data.m_count, LightingEffectData::kMaxPoints);
    }
}

TEST_F(LightingEffectTest, BoltRunsFromStartToEndWithinItsDisplacement) {
    LightingEffectData data;
    const b2Vec2 from(-100, 50), to(300, 50);
    const float displacement = 40;
    LightingEffect::generateLighting(from, to, 4, displacement, &data);
    ASSERT_EQ(data.m_count, 17);
    EXPECT_EQ(data.m_points[0].x, from.x);
    EXPECT_EQ(data.m_points[0].y, from.y);
    EXPECT_EQ(data.m_points[16].x, to.x);
    EXPECT_EQ(data.m_points[16].y, to.y);
    // Every midpoint moves at most r/2 per axis at its level, r halving down: the whole bolt
    // stays within the displacement of the straight line.
    for (int i = 1; i < 16; ++i) {
        EXPECT_LE(std::fabs(data.m_points[i].y - 50), displacement) << i;
        EXPECT_GT(data.m_points[i].x, from.x - displacement);
        EXPECT_LT(data.m_points[i].x, to.x + displacement);
    }
    // Ordered along the bolt: far more forward steps than back-steps.
    int forward = 0;
    // Seventeen points make sixteen steps, so up to three may go backwards.
    for (int i = 1; i < 17; ++i) forward += data.m_points[i].x > data.m_points[i - 1].x;
    EXPECT_GE(forward, 13);
}

TEST_F(LightingEffectTest, SameSeedSameBolt) {
    LightingEffectData a, b;
    srand48(5);
    LightingEffect::generateLighting({0, 0}, {200, 100}, 5, 30, &a);
    srand48(5);
    LightingEffect::generateLighting({0, 0}, {200, 100}, 5, 30, &b);
    ASSERT_EQ(a.m_count, b.m_count);
    for (int i = 0; i < a.m_count; ++i) {
        EXPECT_EQ(a.m_points[i].x, b.m_points[i].x);
        EXPECT_EQ(a.m_points[i].y, b.m_points[i].y);
    }
}

TEST_F(LightingEffectTest, TabletBoltsAreInDisplayUnits) {
    DeviceUtil_setDeviceType(0);
    LightingEffectData data;
    // Without displacement the five points are evenly spaced: x runs 10, 35, 60, 85, 110, and the
    // tablet doubles it, so the middle one lands at 120.
    LightingEffect::generateLighting({10, 20}, {110, 20}, 2, 0, &data);
    ASSERT_EQ(data.m_count, 5);
    EXPECT_FLOAT_EQ(data.m_points[0].x, 20);
    EXPECT_FLOAT_EQ(data.m_points[2].x, 120);
    EXPECT_FLOAT_EQ(data.m_points[4].x, 220);
}

TEST_F(LightingEffectTest, DrawSubmitsOneWhiteStripOfTheBoltWidth) {
    // Phone 6 points wide, tablet 12.
    for (bool tablet : {false, true}) {
        DeviceUtil_reset();
        if (tablet) DeviceUtil_setDeviceType(0);
        SwarmRibbons* ribbons = SwarmRibbons::create(nullptr);
        LightingEffectData data;
        LightingEffect::generateLighting({0, 0}, {300, 0}, 3, 0, &data);
        LightingEffect::draw(ribbons, 100, &data);
        ASSERT_EQ(ribbons->getStripCount(), 1);
        // Depth 3 gives nine points, and the strip has a vertex on either side of each, 18 in all.
        ASSERT_EQ(ribbons->getVertexTotal(), 2 * 9);
        const platform::Vertex* v = ribbons->vertices();
        // The first two vertices face each other across the strip, so their distance is its width.
        EXPECT_NEAR(std::hypot(v[0].x - v[1].x, v[0].y - v[1].y), tablet ? 12 : 6, 1e-4);
        EXPECT_EQ(v[0].color, (platform::Color4B{255, 255, 255, 100}));
    }
    DeviceUtil_reset();
    SwarmRibbons* ribbons = SwarmRibbons::create(nullptr);
    ribbons->retain();
    // A bolt with no points draws nothing.
    LightingEffectData empty;
    LightingEffect::draw(ribbons, 255, &empty);
    EXPECT_EQ(ribbons->getStripCount(), 0);
    ribbons->release();
}

}  // namespace
