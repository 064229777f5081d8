// The bundle's sounds and music as the game meets them: every file the manifest lists opens in
// the platform's audio player, the effects are well-formed short PCM files that start and end
// silently, and the tracks are clean MP3 streams exactly as long as their names say.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "tests/assets/BundleSupport.h"
#include "tests/files/TempFolder.h"
#include "tools/assetgen/Music.h"

using platform::AudioPlayer;

namespace {

uint32_t u32At(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t u16At(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct t_wav {
    bool valid = false;
    std::string problem;
    int rate = 0;
    std::vector<int16_t> samples;
};

// A strict reader for what the generator promises: a 44-byte header, mono 16-bit PCM, and
// sizes that add up to the file.
t_wav readWav(const std::string& b) {
    t_wav w;
    if (b.size() < 44) return w.problem = "shorter than a header", w;
    if (b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || b.compare(12, 4, "fmt ") ||
        b.compare(36, 4, "data"))
        return w.problem = "not a RIFF/WAVE file with fmt and data chunks", w;
    if (u32At(b, 4) != b.size() - 8) return w.problem = "RIFF size does not match the file", w;
    if (u32At(b, 16) != 16 || u16At(b, 20) != 1) return w.problem = "not plain PCM", w;
    if (u16At(b, 22) != 1 || u16At(b, 34) != 16) return w.problem = "not mono 16-bit", w;
    w.rate = static_cast<int>(u32At(b, 24));
    if (u32At(b, 28) != static_cast<uint32_t>(w.rate) * 2 || u16At(b, 32) != 2)
        return w.problem = "inconsistent rates", w;
    if (u32At(b, 40) != b.size() - 44) return w.problem = "data size does not match the file", w;
    w.samples.resize((b.size() - 44) / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    w.valid = true;
    return w;
}

struct t_mp3 {
    bool valid = false;
    std::string problem;
    size_t frames = 0;
    long samples = 0;  // after the gapless trim
};

// Walks the frames of an MPEG-1 Layer III stream from the first byte to the last (so no ID3
// tag, no junk) and reads the gapless trim from the encoder's Info frame.
t_mp3 readMp3(const std::string& b) {
    static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    t_mp3 m;
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    size_t at = 0;
    while (at + 4 <= b.size()) {
        if (p[at] != 0xFF || (p[at + 1] & 0xFE) != 0xFA)
            return m.problem = "no frame at byte " + std::to_string(at), m;
        if ((p[at + 2] & 0x0C) != 0) return m.problem = "not 44.1 kHz", m;
        const int kbps = kKbps[p[at + 2] >> 4];
        if (kbps == 0) return m.problem = "bad bit rate", m;
        at += static_cast<size_t>(144000 * kbps / 44100 + ((p[at + 2] >> 1) & 1));
        ++m.frames;
    }
    if (at != b.size()) return m.problem = "the last frame is cut short", m;
    // Stereo MPEG-1: the tag follows 4 header and 32 side-information bytes; LAME's delay and
    // padding (12 bits each) sit 141 bytes after it.
    if (b.size() < 180 || (b.compare(36, 4, "Info") && b.compare(36, 4, "Xing")))
        return m.problem = "no Info frame", m;
    const int delay = p[177] << 4 | p[178] >> 4, padding = (p[178] & 0x0F) << 8 | p[179];
    m.samples = static_cast<long>(m.frames - 1) * 1152 - delay - padding;
    m.valid = true;
    return m;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// "Morvalind_Travel_to_Zone_15s.mp3" -> 15; 0 when the name states no length.
int namedSeconds(const std::string& file) {
    static const std::regex kLength("_([0-9]+)s[_.]");
    std::smatch match;
    return std::regex_search(file, match, kLength) ? std::stoi(match[1]) : 0;
}

class AudioBundle : public BundleTest {
protected:
    static std::vector<std::string> filesOf(assetgen::KIND kind) {
        std::vector<std::string> out;
        for (const auto& f : manifest().files())
            if (f.kind == kind) out.push_back(f.path);
        return out;
    }
    void TearDown() override {
        AudioPlayer::instance().shutdown();
        AudioPlayer::instance().setEffectsVolume(1.0f);
        AudioPlayer::instance().setBackgroundMusicVolume(1.0f);
        BundleTest::TearDown();
    }
};

}  // namespace

TEST_F(AudioBundle, ListsEveryEffectAndTrackOnce) {
    const auto sounds = filesOf(assetgen::KIND::SOUND);
    const auto music = filesOf(assetgen::KIND::MUSIC);
    // 46 distinct in-game effects and 2 interface sounds; 13 tracks.
    EXPECT_EQ(sounds.size(), 48u);
    EXPECT_EQ(music.size(), 13u);
    for (const auto& s : sounds) EXPECT_TRUE(endsWith(s, ".wav")) << s;
    for (const auto& m : music) EXPECT_TRUE(endsWith(m, ".mp3")) << m;
    // The names nobody would guess, kept as the game spells them.
    EXPECT_NE(std::find(music.begin(), music.end(), "Moster's_Base_music_90s.mp3"), music.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "28911__quibbet__btn101.wav"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wing_signal_on_the_morvalin.wav"), sounds.end());
}

TEST_F(AudioBundle, EffectsAreShortNormalisedPcmThatStartAndEndSilent) {
    for (const auto& name : filesOf(assetgen::KIND::SOUND)) {
        SCOPED_TRACE(name);
        const t_wav w = readWav(readBundleFile(name));
        ASSERT_TRUE(w.valid) << w.problem;
        EXPECT_EQ(w.rate, 44100);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.5);
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GE(peak, 32767 * 6 / 10) << "not normalised";
        EXPECT_LE(peak, 32767 * 9 / 10) << "no headroom";
        // A sample far from zero at either edge is a click when the mixer starts or stops it.
        EXPECT_LE(std::abs(static_cast<int>(w.samples.front())), 64);
        EXPECT_LE(std::abs(static_cast<int>(w.samples.back())), 64);
    }
}

TEST_F(AudioBundle, EveryEffectPreloadsInTheAudioPlayer) {
    AudioPlayer& player = AudioPlayer::instance();
    const auto sounds = filesOf(assetgen::KIND::SOUND);
    for (const auto& name : sounds) {
        EXPECT_TRUE(player.preloadEffect(name)) << name;
        EXPECT_TRUE(player.isEffectLoaded(name)) << name;
    }
    EXPECT_EQ(player.getLoadedEffects().size(), sounds.size());
    player.unloadAllEffects();
}

TEST_F(AudioBundle, EveryTrackStartsAsBackgroundMusic) {
    AudioPlayer& player = AudioPlayer::instance();
    player.setBackgroundMusicVolume(0.0f);
    for (const auto& name : filesOf(assetgen::KIND::MUSIC)) {
        ASSERT_TRUE(player.playBackgroundMusic(name, true)) << name;
        EXPECT_EQ(player.getCurrentMusicFile(), name);
        EXPECT_TRUE(player.isBackgroundMusicPlaying()) << name;
        player.stopBackgroundMusic(true);
        EXPECT_EQ(player.getCurrentMusicFile(), "");
    }
}

TEST_F(AudioBundle, TracksAreCleanStreamsAsLongAsTheirNamesSay) {
    ASSERT_TRUE(AudioPlayer::instance().init());  // the mixer must be open to load music
    for (const auto& name : filesOf(assetgen::KIND::MUSIC)) {
        SCOPED_TRACE(name);
        const t_mp3 m = readMp3(readBundleFile(name));
        ASSERT_TRUE(m.valid) << m.problem;
        const double frameSeconds = static_cast<double>(m.samples) / 44100.0;

        Mix_Music* music = Mix_LoadMUS(platform::FileUtils::instance().fullPathForFilename(name).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        const double mixerSeconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);

        if (const int named = namedSeconds(name); named > 0) {
            EXPECT_NEAR(frameSeconds, named, 0.5);
            EXPECT_NEAR(mixerSeconds, named, 0.5);
        } else {
            EXPECT_GE(frameSeconds, 50.0);  // "about a minute"
            EXPECT_LE(frameSeconds, 75.0);
        }
        // Gapless: the decoder plays exactly the composed loop, so it joins up when repeated.
        const assetgen::t_trackStyle* style = assetgen::findTrack(name);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(m.samples, static_cast<long>(assetgen::loopFrames(*style)));
        EXPECT_NEAR(mixerSeconds, frameSeconds, 0.01);
    }
}

TEST_F(AudioBundle, AFreshRunWritesTheSameEffects) {
    TempFolder out;
    const std::string command =
        std::string("\"") + MORVALIND_ASSETGEN + "\" \"" + out.path() + "\" --only sounds >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const auto& name : filesOf(assetgen::KIND::SOUND)) {
        const std::string bundled = readBundleFile(name);
        ASSERT_FALSE(bundled.empty()) << name;
        EXPECT_TRUE(readFile(out / name) == bundled) << name << " differs between runs";
    }
}

TEST_F(AudioBundle, ATrackComposedAgainEncodesToTheBundledBytes) {
    // The shortest track, so the check stays cheap; every track goes through the same code.
    const std::string name = "Morvalind_Comic_intro_10s_music2.mp3";
    const std::vector<uint8_t> fresh = assetgen::renderMusic(name);
    const std::string bundled = readBundleFile(name);
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(std::string(fresh.begin(), fresh.end()) == bundled);
}
