// Every particle file of the bundle, loaded as the game loads it, against how the game drives
// it: effects the game restarts or removes when done must end on their own; emitters the game
// feeds by hand and the ambient systems must never end; every file finds its picture.
#include <functional>
#include <set>

#include "platform/core/Ref.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/assets/BundleSupport.h"

using platform::ParticleSystem;

namespace {

// Runs the particle files through real systems in simulated time and compares how each behaves
// with how it is driven. kParticleFiles pairs a file with a drive, and finite() splits the drives
// into effects that must end and systems that must not. forEachFile creates a system for each row
// and hands it to a test's check, which steps it by kStep or lets secondsToFinish run it to its
// end or a time limit.
enum class DRIVE {
    POOLED,      // made once, restarted at a point for every play
    ONE_OFF,     // played once, then removed or swept once it is done
    BY_HAND,     // emission rate set to 0, particles added one at a time
    CONTINUOUS,  // emits all along
};

struct t_expected {
    const char* file;
    DRIVE drive;
};

// The manifest test compares these names with the bundle in both directions, so a particle file
// added to or removed from the bundle needs the same change here, with the drive that matches its
// use.
const t_expected kParticleFiles[] = {
    {"BabyDeath.plist", DRIVE::POOLED},
    {"BabyHit.plist", DRIVE::POOLED},
    {"EnemyAllHit.plist", DRIVE::POOLED},
    {"EnemySentinelDeath.plist", DRIVE::POOLED},
    {"EnemySentinelDeath2.plist", DRIVE::POOLED},
    {"EnemySentinelDeath3.plist", DRIVE::POOLED},
    {"EnemySentinelDeath4.plist", DRIVE::POOLED},
    {"EnemyWarriorDeath.plist", DRIVE::POOLED},
    {"EnemyWarriorDeath2.plist", DRIVE::POOLED},
    {"EnemyWarriorDeath3.plist", DRIVE::POOLED},
    {"EnemyWarriorDeath4.plist", DRIVE::POOLED},
    {"ptc_bossdeath.plist", DRIVE::POOLED},
    {"EnemyBossDamage.plist", DRIVE::POOLED},
    {"bonusplaneteffect.plist", DRIVE::POOLED},
    {"ptc_ice_break.plist", DRIVE::POOLED},
    {"ptc_fire_break.plist", DRIVE::POOLED},
    {"ptc_spike_break.plist", DRIVE::POOLED},
    {"ptc_powered_tail_spark.plist", DRIVE::POOLED},
    {"smallplanet_hit.plist", DRIVE::POOLED},
    {"ptc_star_bonus.plist", DRIVE::POOLED},
    {"ptc_star_blue.plist", DRIVE::POOLED},
    {"ptc_star_green.plist", DRIVE::POOLED},
    {"ptc_star_orange.plist", DRIVE::POOLED},
    {"ptc_star_purple.plist", DRIVE::POOLED},
    {"ptc_star_white.plist", DRIVE::POOLED},
    {"ptc_power_item.plist", DRIVE::POOLED},
    {"riftgate.plist", DRIVE::ONE_OFF},
    {"outerplanet_dies.plist", DRIVE::ONE_OFF},
    {"bonusplanetend.plist", DRIVE::ONE_OFF},
    {"ptc_life_move.plist", DRIVE::ONE_OFF},
    {"bubble01.plist", DRIVE::BY_HAND},
    {"bubble02.plist", DRIVE::BY_HAND},
    {"bubble03.plist", DRIVE::BY_HAND},
    {"ptc_bossdeath_sink.plist", DRIVE::BY_HAND},
    {"ptc_fire_move.plist", DRIVE::BY_HAND},
    {"monster_blood.plist", DRIVE::BY_HAND},
    {"outer_bg_particle_test.plist", DRIVE::CONTINUOUS},
    {"logo_bubble.plist", DRIVE::CONTINUOUS},
};

bool finite(DRIVE d) {
    return d == DRIVE::POOLED || d == DRIVE::ONE_OFF;
}

constexpr float kStep = 1.0f / 60;

// Steps until the system is done (inactive and empty); the simulated seconds it took, or -1
// when it is still going after `limit` seconds.
float secondsToFinish(ParticleSystem& s, float limit) {
    // The time returned is the one before the finishing step: a system done on the first update
    // gives 0, on the third 2/60 s. Callers therefore test for 0 or more.
    for (float t = 0; t < limit; t += kStep) {
        s.update(kStep);
        // Both halves are needed: a system that has stopped emitting may still have particles in
        // flight, and an active one can be empty for a moment.
        if (!s.isActive() && s.particleCount() == 0) return t;
    }
    return -1;
}

class ParticleBundleTest : public BundleTest {
protected:
    void TearDown() override {
        platform::AutoreleasePool::drain();
        // The generator is shared, so reseeding keeps the numbers one test consumed from changing
        // the next test's particles.
        platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed);
        BundleTest::TearDown();
    }

    // Loads every file (each must load), for the checks that follow.
    void forEachFile(const std::function<void(const t_expected&, ParticleSystem&)>& check) {
        for (const t_expected& e : kParticleFiles) {
            SCOPED_TRACE(e.file);
            ParticleSystem* s = ParticleSystem::create(e.file);
            // ASSERT returns from this helper only, so the first file that fails to load ends the
            // loop and leaves the later files unchecked. An ASSERT inside a check would leave just
            // that check.
            ASSERT_NE(s, nullptr);
            check(e, *s);
        }
    }
};

}  // namespace

TEST_F(ParticleBundleTest, TheManifestListsExactlyTheParticleFilesTheGameLoads) {
    std::set<std::string> listed, expected;
    for (const auto& f : manifest().files())
        if (f.kind == assetgen::KIND::PARTICLE) listed.insert(f.path);
    for (const t_expected& e : kParticleFiles) expected.insert(e.file);
    EXPECT_EQ(listed, expected);
}

TEST_F(ParticleBundleTest, EveryFileLoadsWithItsPictureAndTheDurationItsDriverNeeds) {
    forEachFile([](const t_expected& e, ParticleSystem& s) {
        EXPECT_NE(s.getTexture(), nullptr) << "its picture is missing: plain squares";
        if (finite(e.drive))
            EXPECT_GE(s.getDuration(), 0.0f) << "a looping effect would never end";
        else
            EXPECT_EQ(s.getDuration(), platform::t_particleSettings::kDurationInfinite)
                << "it would stop emitting and be swept";
    });
}

TEST_F(ParticleBundleTest, FiniteEffectsFinishOnTheirOwnAndPlayAgainWhenRestarted) {
    forEachFile([](const t_expected& e, ParticleSystem& s) {
        if (!finite(e.drive)) return;
        // One step of 1/60 s must already yield a particle, so a rate too low to emit that early
        // fails here.
        s.update(kStep);
        EXPECT_GT(s.particleCount(), 0u) << "emits nothing";
        EXPECT_GE(secondsToFinish(s, 10), 0.0f) << "still going after 10 s";
        // The restart comes after the run to the end, so it has to revive an inactive, empty
        // system. One-off files are put through it too.
        s.resetSystem();
        s.update(kStep);
        EXPECT_GT(s.particleCount(), 0u) << "a restarted pooled effect shows nothing";
    });
}

TEST_F(ParticleBundleTest, EmittersFedByHandAndAmbientSystemsNeverEnd) {
    forEachFile([](const t_expected& e, ParticleSystem& s) {
        if (finite(e.drive)) return;
        if (e.drive == DRIVE::BY_HAND) s.setEmissionRate(0);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.emitOne());
        // The added particles may die within the 30 s, but an active system never counts as done,
        // so -1 must come back. The exact float comparison holds because -1 is returned as a
        // literal.
        EXPECT_EQ(secondsToFinish(s, 30), -1.0f);
        EXPECT_TRUE(s.isActive());
        if (e.drive == DRIVE::CONTINUOUS) {
            EXPECT_GT(s.particleCount(), 0u) << "stopped emitting";
        }
        EXPECT_TRUE(s.emitOne()) << "no room left for a particle added by hand";
    });
}

TEST_F(ParticleBundleTest, TheBonusEggEffectFadesBySizeSinceItIsAlwaysTintedOpaque) {
    ParticleSystem* s = ParticleSystem::create(std::string("bonusplaneteffect.plist"));
    ASSERT_NE(s, nullptr);
    const platform::t_particleSettings& p = s->getSettings();
    EXPECT_GE(p.endSize, 0.0f) << "-1 keeps the start size";
    // Worst case against worst case: the largest end size may be at most a quarter of the smallest
    // start size. With start 40 ± 8 and end 4 ± 4, 8 against 0.25 * 32 = 8 just passes.
    EXPECT_LE(p.endSize + p.endSizeVariance, 0.25f * (p.startSize - p.startSizeVariance));
}

TEST_F(ParticleBundleTest, FamilyEffectsStartInTheirFamilysColour) {
    using Hue = bool (*)(const platform::Color4F&);
    // These compare channels, not exact colours, and they overlap: (0.6, 0.3, 0.9) passes both
    // blue and purple. Equal channels fail all four, so an untinted white or grey start colour is
    // caught.
    const Hue blue = [](const platform::Color4F& c) { return c.b > c.r; };
    const Hue green = [](const platform::Color4F& c) { return c.g > c.r && c.g > c.b; };
    const Hue purple = [](const platform::Color4F& c) { return c.r > c.g && c.b > c.g; };
    const Hue orange = [](const platform::Color4F& c) { return c.r >= c.g && c.g > c.b; };
    const struct {
        const char* file;
        Hue hue;
    } cases[] = {
        {"EnemySentinelDeath.plist", blue},    {"EnemyWarriorDeath.plist", blue},
        {"ptc_star_blue.plist", blue},         {"EnemySentinelDeath2.plist", green},
        {"EnemyWarriorDeath2.plist", green},   {"ptc_star_green.plist", green},
        {"EnemySentinelDeath3.plist", purple}, {"EnemyWarriorDeath3.plist", purple},
        {"ptc_star_purple.plist", purple},     {"EnemySentinelDeath4.plist", orange},
        {"EnemyWarriorDeath4.plist", orange},  {"ptc_star_orange.plist", orange},
    };
    for (const auto& c : cases) {
        ParticleSystem* s = ParticleSystem::create(std::string(c.file));
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_TRUE(c.hue(s->getStartColor())) << c.file;
    }
}
