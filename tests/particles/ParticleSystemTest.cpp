/*
 * Exercises the particle system from birth to drawing. Most tests take the motionless settings of
 * stillParticles, change the few values under test, advance time by hand with update, and then
 * look at the particle count or at the quads a recording renderer received. Step lengths are often
 * powers of two, so births and deaths fall on exact steps. Births come from the emission rate
 * while the system is active, or one at a time from emitOne, which works after a stop too. The
 * last tests leave the stepping to the director, which moves the systems on the running scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "tests/particles/ParticleTestSupport.h"

using namespace platform;
using namespace particle_test;

namespace {

using ParticleEmission = ParticleFixture;
using ParticleMotion = ParticleFixture;
using ParticleDrawing = ParticleFixture;
using ParticleStepping = ParticleFixture;

// Compares each axis by itself, with room for float rounding. A failure is reported at these lines
// and not at the caller's, so look at the test's name to find which one failed.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- emission -------------------------------------------------------------------------------

TEST_F(ParticleEmission, EmitOneAddsExactlyOneWhateverTheRateOrActivity) {
    ParticleSystem* system = ParticleSystem::create(stillParticles());  // rate 0
    ASSERT_TRUE(system->emitOne());
    EXPECT_EQ(system->particleCount(), 1u);
    // Half a second of updates at rate 0 brings no birth, and the particle made by hand outlives
    // it.
    for (int i = 0; i < 30; ++i) system->update(1 / 60.f);
    EXPECT_EQ(system->particleCount(), 1u);

    // Stopping ends the emission by rate; a birth asked for directly still happens.
    system->stopSystem();
    ASSERT_TRUE(system->emitOne());
    EXPECT_EQ(system->particleCount(), 2u);
}

// The total in the settings caps the live particles. At the cap emitOne returns false and replaces
// nothing, so callers can't count on a birth.
TEST_F(ParticleEmission, EmitOneRefusesAFullPool) {
    t_particleSettings s = stillParticles();
    s.totalParticles = 2;
    ParticleSystem* system = ParticleSystem::create(s);
    EXPECT_TRUE(system->emitOne());
    EXPECT_TRUE(system->emitOne());
    EXPECT_TRUE(system->isFull());
    EXPECT_FALSE(system->emitOne());
    EXPECT_EQ(system->particleCount(), 2u);
}

// Rate 64/s and steps of 1/8 s are exact in binary: 8 particles per emitting step.
struct DurationCase {
    float duration;
    // Steps, out of the ten run, in which particles are born, counted from the first.
    int emittingSteps;
    bool activeAfterTen;
    // Becomes the end of the test's name, so it must be a plain identifier.
    const char* name;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the particle fixture with a parameter; WithParamInterface is used because the fixture
// already brings the test base class.
class ParticleDuration : public ParticleFixture, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ParticleDuration, EmitsForItsDurationThenStops) {
    const DurationCase c = GetParam();
    t_particleSettings s = stillParticles();
    // Far above the 80 particles that ten steps can give, so the cap never hides a birth too many.
    s.totalParticles = 1000;
    s.emissionRate = 64;
    s.duration = c.duration;
    ParticleSystem* system = ParticleSystem::create(s);

    std::vector<unsigned> counts;
    for (int i = 0; i < 10; ++i) {
        system->update(0.125f);
        counts.push_back(system->particleCount());
    }
    for (int i = 0; i < 10; ++i) {
        // Births add up until the duration has passed, then the count stands still. With 0.5 s,
        // step 3 expects 3 * 8 = 24, while step 7 expects min(7, 4) * 8 = 32. The particles must
        // outlive all ten steps for this to hold.
        const unsigned expected = 8u * unsigned(std::min(i + 1, c.emittingSteps));
        EXPECT_EQ(counts[i], expected) << "after step " << i + 1;
    }
    EXPECT_EQ(system->isActive(), c.activeAfterTen);
}

// A duration of 0 still emits through one whole update. Half a second is four steps of 0.125 s,
// and the infinite value emits in all ten and leaves the system active.
INSTANTIATE_TEST_SUITE_P(
    Durations, ParticleDuration,
    ::testing::Values(DurationCase{0, 1, false, "OneUpdate"}, DurationCase{0.5f, 4, false, "HalfASecond"},
                      DurationCase{t_particleSettings::kDurationInfinite, 10, true, "Infinite"}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleEmission, ResetThenStopClearsWhatItShows) {
    t_particleSettings s = stillParticles();
    s.emissionRate = 100;
    auto* root = Node::create();
    ParticleSystem* system = ParticleSystem::create(s);
    root->addChild(system);
    system->update(0.2f);
    // Without this the zero counts below would prove nothing.
    ASSERT_GT(system->particleCount(), 0u);

    // The order matters: the reset drops the live particles but makes the system active again, and
    // the stop then prevents new births. A stop alone would leave the live ones on screen until
    // their life ran out.
    system->resetSystem();
    system->stopSystem();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(draw(*root).countOf(RecordingRenderer::CALL_KIND::QUADS), 0u);
}

TEST_F(ParticleEmission, ResetRestartsEmissionAfterTheDurationEnded) {
    t_particleSettings s = stillParticles();
    s.emissionRate = 64;
    s.duration = 0;
    ParticleSystem* system = ParticleSystem::create(s);
    // With duration 0 this single update uses up the whole emission time.
    system->update(0.125f);
    ASSERT_FALSE(system->isActive());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0u);
    // Eight births again show that the elapsed time was rewound along with the active state;
    // otherwise the system would have stayed finished.
    system->update(0.125f);
    EXPECT_EQ(system->particleCount(), 8u);
}

TEST_F(ParticleEmission, StopLetsLiveParticlesFinish) {
    t_particleSettings s = stillParticles();
    s.emissionRate = 64;
    s.life = 1;
    ParticleSystem* system = ParticleSystem::create(s);
    system->update(0.125f);
    const unsigned live = system->particleCount();
    ASSERT_EQ(live, 8u);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The update that bears the particles also ages them by 0.125 s. Six more bring them to 0.875
    // s of their 1 s, and the seventh, after the loop, reaches 1 s and ends them.
    for (int i = 0; i < 6; ++i) {
        system->update(0.125f);
        EXPECT_EQ(system->particleCount(), live) << "no birth, no death yet at step " << i;
    }
    system->update(0.125f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleEmission, DefaultSettingsKeepThePoolFull) {
    // Left alone, the rate is totalParticles / life: 100 particles living 1 s.
    ParticleSystem* system = ParticleSystem::create(t_particleSettings{});
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100);
    for (int i = 0; i < 60; ++i) system->update(1 / 60.f);
    // A lower bound and not exactly 100, because sixty rounded steps of 1/60 s may leave a birth
    // outstanding or already end the oldest particles.
    EXPECT_GE(system->particleCount(), 95u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleEmission, AShrunkPoolKeepsWhatFits) {
    ParticleSystem* system = ParticleSystem::create(stillParticles());
    for (int i = 0; i < 10; ++i) system->emitOne();
    system->setTotalParticles(4);
    // A step of no time: the particles beyond the new total are gone after it, and age can't be
    // the cause.
    system->update(0);
    EXPECT_EQ(system->particleCount(), 4u);
    EXPECT_FALSE(system->emitOne());
}

// One setting of the flag with the number of children the parent has once the system is finished,
// meaning stopped and without live particles.
struct AutoRemoveCase {
    bool autoRemove;
    size_t childrenAfterFinish;
    const char* name;
};

void PrintTo(const AutoRemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleAutoRemove : public ParticleFixture, public ::testing::WithParamInterface<AutoRemoveCase> {};

TEST_P(ParticleAutoRemove, LeavesItsParentOnlyWhenAsked) {
    t_particleSettings s = stillParticles();
    // Two updates of 0.125 s, so the test can look once before the last particle dies and once
    // after.
    s.life = 0.25f;
    auto* parent = Node::create();
    ParticleSystem* system = ParticleSystem::create(s);
    system->setAutoRemoveOnFinish(GetParam().autoRemove);
    parent->addChild(system);
    system->emitOne();
    // An active system isn't finished even when it is empty, so it has to be stopped before
    // removal can happen. The particle is emitted beforehand to keep it alive for the first check.
    system->stopSystem();

    system->retain();  // keep it to look at after it left
    system->update(0.125f);
    EXPECT_EQ(parent->getChildrenCount(), 1u) << "a live particle is still showing";
    system->update(0.125f);
    EXPECT_EQ(parent->getChildrenCount(), GetParam().childrenAfterFinish);
    // Balances the retain above; until here the pointer stays valid even where the parent has let
    // the system go.
    system->release();
}

INSTANTIATE_TEST_SUITE_P(Both, ParticleAutoRemove,
                         ::testing::Values(AutoRemoveCase{false, 1, "Off"}, AutoRemoveCase{true, 0, "On"}),
                         [](const ::testing::TestParamInfo<AutoRemoveCase>& info) {
                             return std::string(info.param.name);
                         });

// --- motion ---------------------------------------------------------------------------------

TEST_F(ParticleMotion, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto* root = Node::create();
    auto* parent = Node::create();
    parent->setPosition(10, 20);
    root->addChild(parent);
    ParticleSystem* system = ParticleSystem::create(stillParticles());
    parent->addChild(system);

    system->setPosition(100, 100);
    system->emitOne();
    system->setPosition(300, 0);
    system->emitOne();
    system->setPosition(0, 0);  // the game's pattern: emit at a point, then put the emitter back
    // The parent moves as well, which shows that births are fixed in the space above it and not in
    // the parent's own.
    parent->setPosition(-50, 0);
    system->update(1 / 60.f);

    std::vector<Vec2> centres = drawnCentres(*root);
    ASSERT_EQ(centres.size(), 2u);
    // The parent stood at (10, 20) at both births: (100, 100) gives (110, 120) and (300, 0) gives
    // (310, 20). Later moves of emitter and parent change neither, and the oldest particle is
    // drawn first.
    expectNear(centres[0], {110, 120});
    expectNear(centres[1], {310, 20});
}

TEST_F(ParticleMotion, ParticlesScrollWithTheCameraLikeTheWorld) {
    auto* layer = Node::create();
    ParticleSystem* system = ParticleSystem::create(stillParticles());
    layer->addChild(system);
    // Centre and eye move together, so the view slides sideways without tilting.
    layer->getCamera()->setCenterXYZ(50, 0, 0);
    layer->getCamera()->setEyeXYZ(50, 0, Camera::kDefaultEyeZ);

    system->setPosition(100, 100);
    system->emitOne();
    system->setPosition(0, 0);
    expectNear(drawnCentres(*layer).at(0), {50, 100});

    layer->getCamera()->setCenterXYZ(80, 0, 0);
    layer->getCamera()->setEyeXYZ(80, 0, Camera::kDefaultEyeZ);
    // Nothing was emitted or updated since the last look: the same particle at x = 100 now shows
    // at 100 - 80 = 20, so the camera is applied when drawing.
    expectNear(drawnCentres(*layer).at(0), {20, 100});
}

TEST_F(ParticleMotion, TimeFactorScalesEveryStep) {
    t_particleSettings s = stillParticles();
    s.speed = 100;
    s.life = 1;
    ParticleSystem* fast = ParticleSystem::create(s);
    ParticleSystem* plain = ParticleSystem::create(s);
    fast->setTimeFactor(2);
    fast->emitOne();
    plain->emitOne();

    // A quarter second at factor 2 counts as half a second, so both particles travel 100 * 0.5 =
    // 50.
    fast->update(0.25f);
    plain->update(0.5f);
    expectNear(drawnCentres(*fast).at(0), {50, 0});
    expectNear(drawnCentres(*plain).at(0), {50, 0});

    fast->update(0.25f);  // two scaled steps of 0.5 s use up its 1 s of life
    EXPECT_EQ(fast->particleCount(), 0u);
    EXPECT_EQ(plain->particleCount(), 1u);
}

// The particle starts at angle 0, 50 to the right of the emitter, and goes a quarter turn each
// second, counter-clockwise with y pointing up: right, then above, then left. The distance stays
// 50 because no end radius is set here.
TEST_F(ParticleMotion, RadialModeCirclesTheSource) {
    t_particleSettings s = stillParticles();
    s.mode = PARTICLE_MODE::RADIAL;
    s.startRadius = 50;
    s.rotatePerSecond = 90;
    ParticleSystem* system = ParticleSystem::create(s);
    system->setPosition(200, 200);
    system->emitOne();

    expectNear(drawnCentres(*system).at(0), {250, 200});
    system->update(1);
    expectNear(drawnCentres(*system).at(0), {200, 250});
    system->update(1);
    expectNear(drawnCentres(*system).at(0), {150, 200});
}

TEST_F(ParticleMotion, RadialModeMovesTheRadiusFromStartToEnd) {
    t_particleSettings s = stillParticles();
    s.mode = PARTICLE_MODE::RADIAL;
    s.life = 2;
    s.startRadius = 40;
    s.endRadius = 0;
    ParticleSystem* system = ParticleSystem::create(s);
    system->emitOne();
    system->update(1);
    // Halfway through a life of 2 s the radius is halfway from 40 to 0. Without rotation the
    // particle stays on the +x axis.
    expectNear(drawnCentres(*system).at(0), {20, 0});
}

TEST_F(ParticleMotion, GravityModeAccelerates) {
    t_particleSettings s = stillParticles();
    s.gravity = {0, -10};
    s.speed = 4;  // angle 0: along +x
    ParticleSystem* system = ParticleSystem::create(s);
    system->emitOne();
    system->update(0.5f);  // velocity (4, -5), moved by half of it
    system->update(0.5f);  // velocity (4, -10)
    // Velocity changes before the particle moves. The first step goes (2, -2.5) and the second (2,
    // -5), which adds up to (4, -7.5); moving first would end at y = -2.5. Changing that order
    // alters the path of existing effects.
    expectNear(drawnCentres(*system).at(0), {4, -7.5f});
}

TEST_F(ParticleMotion, RadialAccelerationPushesAwayFromTheBirthPoint) {
    t_particleSettings s = stillParticles();
    // Births happen 10 above the emitter, at (100, 110), so there is a direction to push in:
    // straight up from the emitter's position.
    s.sourcePosition = {0, 10};
    s.radialAcceleration = 8;
    ParticleSystem* system = ParticleSystem::create(s);
    system->setPosition(100, 100);
    system->emitOne();
    // The push must keep pointing away from where the emitter stood at the birth; measured from
    // its new place at the origin it would be slanted.
    system->setPosition(0, 0);
    system->update(0.5f);  // velocity (0, 4) away from (100, 100), moved by half of it
    expectNear(drawnCentres(*system).at(0), {100, 112});
}

TEST_F(ParticleMotion, SizeAndColourGoFromStartToEndOverTheLife) {
    t_particleSettings s = stillParticles();
    s.life = 2;
    s.startSize = 10;
    s.endSize = 30;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    ParticleSystem* system = ParticleSystem::create(s);
    system->emitOne();
    system->update(1);

    const Quad q = draw(*system).quads().at(0);
    // After 1 s of 2 s the size is midway between 10 and 30.
    EXPECT_NEAR(q.br.x - q.bl.x, 20, 1e-3);
    // Each channel that changes is at 0.5, and 0.5 * 255 = 127.5 rounds up to 128. Alpha fades in
    // the same way as the colour.
    EXPECT_EQ(q.bl.color, (Color4B{128, 0, 128, 128}));
}

TEST_F(ParticleMotion, EndSizeSentinelKeepsTheStartSize) {
    t_particleSettings s = stillParticles();
    s.startSize = 12;
    s.startSizeVariance = 10;
    ParticleSystem* system = ParticleSystem::create(s);
    system->emitOne();
    // The start size is random, between 2 and 22, so the later width can only be compared with
    // this particle's own width at birth.
    const Quad born = draw(*system).quads().at(0);
    system->update(5);
    const Quad later = draw(*system).quads().at(0);
    EXPECT_NEAR(later.br.x - later.bl.x, born.br.x - born.bl.x, 1e-4);
}

TEST_F(ParticleMotion, OneSeedGivesOnePictureAndLeavesTheGameRandomSourceAlone) {
    t_particleSettings s = stillParticles();
    s.positionVariance = {100, 100};
    s.startSizeVariance = 5;
    auto picture = [&] {
        // Seeding before each system is made starts both pictures from the same point in the
        // particles' random sequence.
        ParticleRandom::seed(7);
        ParticleSystem* system = ParticleSystem::create(s);
        for (int i = 0; i < 20; ++i) system->emitOne();
        std::vector<Vec2> centres = drawnCentres(*system);
        return centres;
    };

    srand48(1234);
    // The first number the game's generator gives for this seed. After seeding it again, the same
    // number must still come next once a picture has been made; a single draw by the particles
    // would shift it.
    const long expected = lrand48();
    srand48(1234);
    const std::vector<Vec2> first = picture();
    EXPECT_EQ(lrand48(), expected);

    const std::vector<Vec2> second = picture();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
    // Guards the comparison above: if every particle landed on one spot, the two pictures would
    // match without any randomness at work.
    EXPECT_NE(first[0], first[1]);
}

// --- drawing --------------------------------------------------------------------------------

Texture* smallTexture() {
    // Opaque white, 2 by 2 pixels with four bytes each.
    return Texture::createWithImage(Image(2, 2, std::vector<uint8_t>(16, 255)));
}

// The live particles of one system share its texture and blend, so they can go out as one batch.
// Two systems with different state give two calls, in the order they were added to the root, and
// neither's texture or blend leaks into the other's call.
TEST_F(ParticleDrawing, EachSystemDrawsAllItsParticlesInOneCall) {
    auto* root = Node::create();
    t_particleSettings additive = stillParticles();
    additive.blend = BlendFunc::additive();
    ParticleSystem* a = ParticleSystem::create(additive);
    ParticleSystem* b = ParticleSystem::create(stillParticles());
    Texture* texture = smallTexture();
    a->setTexture(texture);
    root->addChild(a);
    root->addChild(b);
    for (int i = 0; i < 7; ++i) a->emitOne();
    for (int i = 0; i < 3; ++i) b->emitOne();

    const RecordingRenderer& r = draw(*root);
    std::vector<const RecordingRenderer::t_call*> calls = r.drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->quadCount, 7u);
    EXPECT_EQ(calls[0]->texture, texture);
    EXPECT_EQ(calls[0]->blend, BlendFunc::additive());
    EXPECT_EQ(calls[1]->quadCount, 3u);
    EXPECT_EQ(calls[1]->texture, nullptr);
    EXPECT_EQ(calls[1]->blend, BlendFunc::normal());
}

TEST_F(ParticleDrawing, QuadsCoverTheWholeTextureUpright) {
    ParticleSystem* system = ParticleSystem::create(stillParticles());
    system->setPosition(20, 30);
    system->emitOne();
    const Quad q = draw(*system).quads().at(0);
    // A particle of size 10 reaches 5 to each side of its centre at (20, 30).
    expectNear({q.bl.x, q.bl.y}, {15, 25});
    expectNear({q.tr.x, q.tr.y}, {25, 35});
    // The top-left corner takes texture coordinate (0, 0), so v grows downwards while y grows
    // upwards; swapping them would draw pictures upside down.
    EXPECT_EQ((Vec2{q.tl.u, q.tl.v}), (Vec2{0, 0}));
    EXPECT_EQ((Vec2{q.br.u, q.br.v}), (Vec2{1, 1}));
    EXPECT_EQ(q.tl.color, (Color4B{255, 255, 255, 255}));
}

TEST_F(ParticleDrawing, TheSystemsScaleAndRotationApplyToSizesAndMotion) {
    t_particleSettings s = stillParticles();
    s.speed = 10;  // along the system's +x
    auto* root = Node::create();
    ParticleSystem* system = ParticleSystem::create(s);
    system->setScale(2);
    system->setRotation(90);  // clockwise: the system's +x points down on screen
    root->addChild(system);
    system->emitOne();
    system->update(1);

    const Quad q = draw(*root).quads().at(0);
    // One second at speed 10 is doubled by the scale to 20, and the rotation turns it from right
    // to down.
    expectNear(centreOf(q), {0, -20});
    // The turned quad's bottom edge no longer lies along x, so its length is taken from both
    // differences: 10 * 2 = 20.
    const float width = std::hypot(q.br.x - q.bl.x, q.br.y - q.bl.y);
    EXPECT_NEAR(width, 20, 1e-3);
}

TEST_F(ParticleDrawing, SpinTurnsTheQuadClockwise) {
    t_particleSettings s = stillParticles();
    s.startSpin = 90;
    // The same spin at both ends keeps the angle at 90 whatever the particle's age.
    s.endSpin = 90;
    ParticleSystem* system = ParticleSystem::create(s);
    system->emitOne();
    const Quad q = draw(*system).quads().at(0);
    // A quarter turn clockwise brings the bottom-left corner to the top-left.
    expectNear({q.bl.x, q.bl.y}, {-5, 5});
}

// --- stepping by the director ---------------------------------------------------------------

std::vector<std::string>& stepJournal() {
    static std::vector<std::string> entries;
    return entries;
}

// A system that records each step it is given, under its name in the shared journal and with its
// time in a list of its own.
struct NamedSystem : ParticleSystem {
    static NamedSystem* make(const std::string& name) {
        auto* s = new NamedSystem();
        s->name = name;
        s->initWithSettings(stillParticles());
        // Hands the new object's reference to the autorelease pool; a caller that neither retains
        // it nor adds it to a parent loses it at the next drain.
        s->autorelease();
        return s;
    }
    // The time arrives with the system's time factor already applied.
    void onStep(float scaledDt) override {
        stepJournal().push_back(name);
        dts.push_back(scaledDt);
    }
    std::string name;
    std::vector<float> dts;
};

TEST_F(ParticleStepping, TheDirectorStepsSystemsOnStageInCreationOrder) {
    stepJournal().clear();
    NamedSystem* first = NamedSystem::make("first");
    NamedSystem* second = NamedSystem::make("second");
    NamedSystem* offStage = NamedSystem::make("off stage");
    // It has no parent to hold it, so this reference keeps it alive through the frames until it is
    // released at the end.
    offStage->retain();
    first->setTimeFactor(0.5f);

    Scene* scene = Scene::create();
    scene->addChild(second);  // tree order is the reverse of creation order
    scene->addChild(first);
    Director& director = Director::instance();
    director.runWithScene(scene);
    director.mainLoop(1 / 60.f);  // enters the scene
    // Drops whatever was recorded while the scene was being entered, so the journal holds exactly
    // one frame.
    stepJournal().clear();
    director.mainLoop(1 / 60.f);

    EXPECT_EQ(stepJournal(), (std::vector<std::string>{"first", "second"}));
    ASSERT_FALSE(first->dts.empty());
    // Half of a 1/60 s frame: the time factor also holds when the director does the stepping.
    EXPECT_FLOAT_EQ(first->dts.back(), 0.5f / 60);
    EXPECT_TRUE(offStage->dts.empty());
    offStage->release();
}

TEST_F(ParticleStepping, ASystemThatRemovesItselfDuringTheFrameIsFreedSafely) {
    t_particleSettings s = stillParticles();
    // Shorter than a frame of 1/60 s, so the particle dies in the first step and the system leaves
    // the scene in the middle of the director's pass.
    s.life = 0.001f;
    Scene* scene = Scene::create();
    ParticleSystem* system = ParticleSystem::create(s);
    system->setAutoRemoveOnFinish(true);
    system->stopSystem();
    scene->addChild(system);
    // A birth after the stop: the system now has one last particle and finishes when it dies.
    system->emitOne();
    Director& director = Director::instance();
    director.runWithScene(scene);
    AutoreleasePool::drain();  // the scene holds the system's last reference
    director.mainLoop(1 / 60.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second frame after the system was freed: a director still holding its pointer would step a
    // dead object here.
    director.mainLoop(1 / 60.f);
}

}  // namespace
