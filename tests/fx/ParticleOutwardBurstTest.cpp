/*
 * Tests three particle systems made in code: the outward burst, the glow of a small planet and the
 * flight trail. The systems are updated by hand at 60 frames a second. To see where particles
 * went, a system is drawn into a recording renderer and the centres of its quads are averaged.
 * Emission is random, so the seed is fixed before each test. A burst is created first and then
 * aimed with reSetting, which changes its direction, mode and gravity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/render/RecordingRenderer.h"
#include "src/fx/ParticleOutwardBurst.h"
#include "src/fx/ParticleSmallPlanet.h"
#include "src/fx/ParticleTrail.h"

namespace {

using platform::ParticleSystem;
using platform::Vec2;

class ParticleOutwardBurstTest : public ::testing::Test {
protected:
    void SetUp() override { srand48(11); }
    void TearDown() override {
        platform::Director::instance().end();
        platform::AutoreleasePool::drain();
    }
    // Mean offset of the live particles from the system's position, and how many there are.
    static Vec2 meanOffset(ParticleSystem* system, size_t* count) {
        // Drawing is the way to the particles' places here: each live particle becomes one quad,
        // so the number of quads is the number of particles.
        platform::RecordingRenderer r;
        r.beginFrame({0, 0, 0, 255});
        system->visit(r, platform::AffineTransform::identity());
        Vec2 sum;
        for (const platform::Quad& q : r.quads()) {
            // The midpoint of two opposite corners is the quad's centre, even when the quad is
            // turned. The system's position is taken off because the quads are recorded in scene
            // coordinates.
            sum.x += 0.5f * (q.bl.x + q.tr.x) - system->getPosition().x;
            sum.y += 0.5f * (q.bl.y + q.tr.y) - system->getPosition().y;
        }
        *count = r.quads().size();
        // With nothing alive the mean would divide by zero, so the offset is zero and the caller
        // checks the count.
        if (r.quads().empty()) return {};
        return {sum.x / float(r.quads().size()), sum.y / float(r.quads().size())};
    }
    static void run(ParticleSystem* system, int frames) {
        for (int i = 0; i < frames; ++i) system->update(1.0f / 60);
    }
};

// The jump's burst flies out along the jump, within 60 degrees of it, whatever the direction.
TEST_F(ParticleOutwardBurstTest, JumpBurstFliesAlongTheJump) {
    const b2Vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6f, -0.8f}};
    for (const b2Vec2& d : directions) {
        ParticleOutwardBurst* burst = ParticleOutwardBurst::create(1500, {1, 0}, OB_JUMP_OUT);
        burst->retain();
        burst->setPosition(300, 200);
        // The burst was created pointing along +x, so for the other directions a good result can
        // only come from this call.
        burst->reSetting(d, OB_JUMP_OUT);
        // Twenty frames are a third of a second, enough for the burst to travel well over the 20
        // points asked for below.
        run(burst, 20);
        size_t n = 0;
        const Vec2 mean = meanOffset(burst, &n);
        ASSERT_GT(n, 10u) << d.x << "," << d.y;
        const float length = std::hypot(mean.x, mean.y);
        ASSERT_GT(length, 20) << d.x << "," << d.y;
        // The directions have length 1, so the dot product over the mean's length is the cosine of
        // the angle between them. A cosine of 0.9 allows about 26 degrees of error in the mean,
        // though single particles may stray further.
        const float cosine = (mean.x * d.x + mean.y * d.y) / length;
        EXPECT_GT(cosine, 0.9f) << "burst for " << d.x << "," << d.y << " went " << mean.x << "," << mean.y;
        EXPECT_EQ(burst->getGravity().x, 0);
        EXPECT_EQ(burst->getGravity().y, 0);
        burst->release();
    }
}

TEST_F(ParticleOutwardBurstTest, ArrivalBurstSpreadsAllRound) {
    ParticleOutwardBurst* burst = ParticleOutwardBurst::create(1500, {1, 0}, OB_JUMP_OUT);
    burst->retain();
    // The arrival mode is given a direction as well, and the mean below shows that it does not
    // lean that way.
    burst->reSetting({0, 1}, OB_ARRIVE);
    run(burst, 20);
    size_t n = 0;
    const Vec2 mean = meanOffset(burst, &n);
    ASSERT_GT(n, 100u);
    // 180 ± 50 points a second for a third of a second: about 60 out, but no side preferred.
    EXPECT_LT(std::hypot(mean.x, mean.y), 15);
    burst->release();
}

TEST_F(ParticleOutwardBurstTest, SlowMotionSlowsTheBurst) {
    float reach[2];
    const float factors[] = {1.0f, 0.1f};
    for (int i = 0; i < 2; ++i) {
        // Both bursts start from the same seed and so draw the same random values, which leaves
        // the time factor as the one difference between them.
        srand48(3);
        ParticleOutwardBurst* burst = ParticleOutwardBurst::create(1500, {1, 0}, OB_JUMP_OUT);
        burst->retain();
        burst->reSetting({1, 0}, OB_JUMP_OUT);
        burst->setTimeFactor(factors[i]);
        run(burst, 10);
        size_t n = 0;
        reach[i] = meanOffset(burst, &n).x;
        burst->release();
    }
    EXPECT_GT(reach[1], 0);
    // At a tenth of the speed the reach should be about a tenth; the limit of a fifth leaves room
    // for fewer particles being out.
    EXPECT_LT(reach[1], reach[0] * 0.2f);
}

TEST_F(ParticleOutwardBurstTest, BeforeItsFirstAimTheBurstFallsAgainstItsDirection) {
    ParticleOutwardBurst* burst = ParticleOutwardBurst::create(100, {0, 1}, OB_JUMP_OUT);
    EXPECT_EQ(burst->getGravity().x, 0);
    // The starting gravity is the direction times -190, so {0, 1} gives {0, -190}. reSetting
    // clears it, as the jump test shows.
    EXPECT_EQ(burst->getGravity().y, -190);
    EXPECT_EQ(burst->getTotalParticles(), 100);
}

TEST_F(ParticleOutwardBurstTest, PlanetGlowTakesItsPlanetsColour) {
    struct t_case {
        int32_t type;
        platform::Color3B rgb;
    };
    // The last type is not a known planet and gets black. Alpha is one half in all cases.
    const t_case cases[] = {{10000, {29, 120, 140}}, {10001, {96, 96, 96}},   {10002, {4, 127, 18}},
                            {10003, {130, 91, 8}},   {10004, {161, 13, 148}}, {12345, {0, 0, 0}}};
    for (const t_case& c : cases) {
        ParticleSmallPlanet* glow = ParticleSmallPlanet::node(c.type);
        const platform::Color4F s = glow->getStartColor();
        EXPECT_FLOAT_EQ(s.r, c.rgb.r / 255.0f) << c.type;
        EXPECT_FLOAT_EQ(s.g, c.rgb.g / 255.0f) << c.type;
        EXPECT_FLOAT_EQ(s.b, c.rgb.b / 255.0f) << c.type;
        EXPECT_FLOAT_EQ(s.a, 0.5f) << c.type;
    }
}

// The flight trail keeps dots around for about five seconds: after ten seconds of flight the
// pool is close to full and nothing beyond it is ever alive.
TEST_F(ParticleOutwardBurstTest, TrailFillsItsPoolAndLingers) {
    ParticleTrail* trail = ParticleTrail::node();
    trail->retain();
    // 600 frames are ten seconds, twice a dot's life, so the count has settled by then.
    run(trail, 600);
    EXPECT_GT(trail->particleCount(), 300u);
    EXPECT_LE(trail->particleCount(), 350u);
    // Stopping ends the emission but lets living dots run out. Four seconds later some remain, and
    // after two more, six in all, the last have died.
    trail->stopSystem();
    run(trail, 240);
    EXPECT_GT(trail->particleCount(), 0u) << "dots live about five seconds";
    run(trail, 120);
    EXPECT_EQ(trail->particleCount(), 0u);
    trail->release();
}

}  // namespace
