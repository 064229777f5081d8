/*
 * Checks the particle settings file in both directions and what a system makes of it. The format
 * tests work on text in memory: a settings record is written as a plist, read back and compared,
 * or a garbled text is parsed and must be refused with the output record untouched. The loading
 * tests write files into a folder of their own and go through ParticleSystem::create, which yields
 * a running system, or null when the file can't be used. A texture is named relative to the
 * plist's folder, and a missing picture doesn't stop the effect from loading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/particles/ParticleFile.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "tests/particles/ParticleTestSupport.h"

using namespace platform;
using namespace particle_test;

namespace {

// A record where every field differs from its default, so a dropped key shows.
t_particleFile everyFieldSet() {
    t_particleFile f;
    t_particleSettings& s = f.settings;
    s.totalParticles = 350;
    s.blend = BlendFunc::additive();
    s.mode = PARTICLE_MODE::RADIAL;
    // 0.1 has no exact binary form, so the writer must give enough digits for the same float to
    // come back; the comparison after the round trip is exact.
    s.duration = 0.1f;
    s.emissionRate = 12.5f;
    s.sourcePosition = {3, -4};
    s.positionVariance = {32, 16};
    s.angle = 90;
    s.angleVariance = 360;
    s.life = 4.5f;
    s.lifeVariance = 0.3f;
    s.startSize = 12;
    s.startSizeVariance = 10;
    s.endSize = 2;
    s.endSizeVariance = 1.5f;
    s.startSpin = 10;
    s.startSpinVariance = 5;
    s.endSpin = -30;
    s.endSpinVariance = 7;
    s.startColor = {0.113725f, 0.470588f, 0.54902f, 0.5f};
    s.startColorVariance = {0.1f, 0.2f, 0.3f, 0.5f};
    s.endColor = {0, 0, 0, 1};
    s.endColorVariance = {0.01f, 0.02f, 0.03f, 0.04f};
    // So small a number is lost if the writer uses a fixed count of decimals: at six places 1e-7
    // would come back as 0.
    s.gravity = {-190, 1e-7f};
    s.speed = 450;
    s.speedVariance = 150;
    s.radialAcceleration = 15;
    s.radialAccelerationVariance = 15;
    s.tangentialAcceleration = -3;
    s.tangentialAccelerationVariance = 2;
    s.startRadius = 80;
    s.startRadiusVariance = 8;
    s.endRadius = 5;
    s.endRadiusVariance = 1;
    s.rotatePerSecond = 45;
    s.rotatePerSecondVariance = 9;
    // The ampersand and angle brackets must be escaped on writing and restored on reading, or the
    // text is no longer well-formed XML.
    f.texture = "dots & <bubbles>.png";
    return f;
}

// Puts the body into the dict exactly as given, without escaping or checking, so the cases below
// can pass malformed markup as easily as good keys.
std::string plistOf(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
           "</dict></plist>";
}

TEST(ParticleFileFormat, RoundTripKeepsEverySetting) {
    const t_particleFile written = everyFieldSet();
    const std::string text = ParticleFile::toPlist(written);
    t_particleFile read;
    ASSERT_TRUE(ParticleFile::fromPlist(text, read));
    EXPECT_EQ(read, written);
    // Equality of the records alone would let the writer vary its output; this also pins the text,
    // so saving an unchanged effect leaves its file unchanged.
    EXPECT_EQ(ParticleFile::toPlist(read), text) << "the same record gives the same bytes";
}

TEST(ParticleFileFormat, DefaultsRoundTripWithTheirSentinels) {
    t_particleFile read;
    // Starts the target away from the defaults. If reading left the total alone, the 3 would
    // survive and the comparison below would fail.
    read.settings.totalParticles = 3;
    ASSERT_TRUE(ParticleFile::fromPlist(ParticleFile::toPlist(t_particleFile{}), read));
    EXPECT_EQ(read, t_particleFile{});
}

TEST(ParticleFileFormat, KeysLeftOutKeepTheirDefaults) {
    t_particleFile read;
    ASSERT_TRUE(ParticleFile::fromPlist(
        plistOf("<key>totalParticles</key><integer>7</integer><key>life</key><integer>3</integer>"), read));
    // A fresh record with the two given keys applied by hand. It also shows that life, a float,
    // may be written as an integer element, whereas a fraction for an integer setting is refused
    // below.
    t_particleFile expected;
    expected.settings.totalParticles = 7;
    expected.settings.life = 3;
    EXPECT_EQ(read, expected);
}

// One text the parser must refuse. The label serves both as the printed parameter and, with its
// spaces replaced, as the test's name, so it must stay unique after that replacement.
struct GarbledCase {
    const char* what;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const GarbledCase& c, std::ostream* os) {
    *os << c.what;
}

class ParticleFileGarbled : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(ParticleFileGarbled, IsRefusedAndLeavesTheRecordAlone) {
    // A fully set record makes partial writes visible. In the repeated key case the first life of
    // 2 is valid by itself, so a parser storing values as it goes would leave 2 here in place of
    // 4.5.
    t_particleFile out = everyFieldSet();
    EXPECT_FALSE(ParticleFile::fromPlist(GetParam().text, out));
    EXPECT_EQ(out, everyFieldSet());
}

// The cases run from broken XML, through wrong structure and wrong value types, to values out of
// range. In the case cut short, 60 characters are the 39 of the XML line with its line break and
// the 21 of the opening plist tag, so the text stops before the dict. The oversized particle count
// is well formed but doesn't fit 32 bits, so it must be refused and not wrapped round.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleFileGarbled,
    ::testing::Values(
        GarbledCase{"empty", ""}, GarbledCase{"not XML", "totalParticles = 5"},
        GarbledCase{"cut short", plistOf("<key>life</key><real>2").substr(0, 60)},
        GarbledCase{"another root", "<dict><key>life</key><real>2</real></dict>"},
        GarbledCase{"no dict", "<plist version=\"1.0\"><array/></plist>"},
        GarbledCase{"unknown key", plistOf("<key>lifeSpan</key><real>2</real>")},
        GarbledCase{"repeated key", plistOf("<key>life</key><real>2</real><key>life</key><real>3</real>")},
        GarbledCase{"key without value", plistOf("<key>life</key>")},
        GarbledCase{"value without key", plistOf("<real>2</real>")},
        GarbledCase{"text in the dict", plistOf("life 2")},
        GarbledCase{"string for a number", plistOf("<key>life</key><string>2</string>")},
        GarbledCase{"real for an integer", plistOf("<key>totalParticles</key><real>5.5</real>")},
        GarbledCase{"not a number", plistOf("<key>life</key><real>two</real>")},
        GarbledCase{"trailing junk", plistOf("<key>life</key><real>2s</real>")},
        GarbledCase{"nan", plistOf("<key>life</key><real>nan</real>")},
        GarbledCase{"infinity", plistOf("<key>speed</key><real>inf</real>")},
        GarbledCase{"nested value", plistOf("<key>life</key><real><real>2</real></real>")},
        GarbledCase{"no particles", plistOf("<key>totalParticles</key><integer>0</integer>")},
        GarbledCase{"too many particles", plistOf("<key>totalParticles</key><integer>99999999999</integer>")},
        GarbledCase{"negative life", plistOf("<key>life</key><real>-1</real>")},
        GarbledCase{"negative duration", plistOf("<key>duration</key><real>-2</real>")},
        GarbledCase{"negative end size", plistOf("<key>endSize</key><real>-3</real>")},
        GarbledCase{"unknown mode", plistOf("<key>emitterMode</key><string>sideways</string>")},
        GarbledCase{"not a blend factor", plistOf("<key>blendSource</key><integer>5</integer>")},
        GarbledCase{"future format", plistOf("<key>formatVersion</key><integer>2</integer>")}),
    [](const ::testing::TestParamInfo<GarbledCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "not
        // XML" becomes "not_XML". The cast to unsigned char keeps isalnum defined for characters
        // with a negative value.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// --- loading through the system -------------------------------------------------------------

class ParticleFileLoading : public ParticleFixture {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests in one process reuse the same path, one after the other.
        m_dir = std::filesystem::path(::testing::TempDir()) / ("particles-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        ParticleFixture::TearDown();
        // Emptying the folder after each test matters to the next one, since some cases rely on a
        // file being absent.
        std::filesystem::remove_all(m_dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the caller opens it by the returned path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(ParticleFileLoading, LoadsSettingsAndTheTextureBesideTheFile) {
    t_particleFile file = everyFieldSet();
    file.texture = "dot.png";
    const std::string picture = (m_dir / "dot.png").string();
    // Two by two pixels of four bytes each make the 16 bytes. The picture must be on disk before
    // the system is created, because the texture is looked up then.
    ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 200)).writePng(picture));
    const std::string path = write("effect.plist", ParticleFile::toPlist(file));

    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSettings(), file.settings);
    EXPECT_TRUE(system->isActive());
    ASSERT_NE(system->getTexture(), nullptr);
    // The plist holds just "dot.png", while the cache key is the full path: the name has been
    // resolved against the plist's folder.
    EXPECT_EQ(system->getTexture(), TextureCache::instance().textureForKey(picture))
        << "shared with everything else that draws this picture";
}

TEST_F(ParticleFileLoading, AMissingPictureDrawsPlainSquares) {
    t_particleFile file;
    file.texture = "absent.png";
    ParticleSystem* system = ParticleSystem::create(write("plain.plist", ParticleFile::toPlist(file)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    // A particle is needed for there to be something to draw; the single call then shows that it
    // is drawn without a texture.
    system->emitOne();
    EXPECT_EQ(draw(*system).drawCalls().size(), 1u);
}

// Three ways to fail, one result: a path with no file, a file whose XML breaks off inside a key,
// and an empty path. Callers have to check for null.
TEST_F(ParticleFileLoading, MissingOrGarbledFilesGiveNoSystem) {
    EXPECT_EQ(ParticleSystem::create((m_dir / "absent.plist").string()), nullptr);
    EXPECT_EQ(ParticleSystem::create(write("garbled.plist", "<plist><dict><key>life")), nullptr);
    EXPECT_EQ(ParticleSystem::create(std::string()), nullptr);
}

}  // namespace
