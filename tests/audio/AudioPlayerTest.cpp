/*
 * Drives the AudioPlayer singleton with real sound files and checks its answers against
 * SDL_mixer's own state. The fixture writes sine tones into a temporary folder and makes that the
 * asset root, so the bare names the tests pass resolve there. SetUp leaves the player closed; a
 * test either calls init() or lets the first preload or play open the mixer. Because the player
 * and FileUtils are shared by the whole process, TearDown closes the mixer and puts volumes and
 * asset root back before the next test.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/files/FileUtils.h"
#include "tests/audio/WavFile.h"
#include "tests/files/TempFolder.h"

using platform::AudioPlayer;
using platform::FileUtils;

namespace {

// Samples per second for both the tone generator and the WAV header; the two must agree or the
// length and pitch come out wrong. A 2.0 second tone is 44100 samples.
constexpr int kRate = 22050;

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line replaces it, so that TearDown can restore it.
        m_savedRoot = FileUtils::instance().getAssetRoot();
        FileUtils::instance().setAssetRoot(m_dir.path());
        // Long enough to be still playing whenever a test looks.
        writeBytes(m_dir / "beep.wav", wavBytes(sineTone(kRate, 2.0, 880), kRate));
        writeBytes(m_dir / "boop.wav", wavBytes(sineTone(kRate, 2.0, 440), kRate));
        writeBytes(m_dir / "theme.wav", wavBytes(sineTone(kRate, 1.0, 330), kRate));
        writeBytes(m_dir / "travel.wav", wavBytes(sineTone(kRate, 1.0, 220), kRate));
    }
    void TearDown() override {
        // shutdown() forgets the loaded files but not the volumes, which can be set while the
        // player is closed and apply at the next opening. Without the two resets a test that ended
        // muted would mute the next one.
        player().shutdown();
        player().setEffectsVolume(1.0f);
        player().setBackgroundMusicVolume(1.0f);
        FileUtils::instance().setAssetRoot(m_savedRoot);
    }
    static AudioPlayer& player() { return AudioPlayer::instance(); }

    // Built before SetUp and destroyed after TearDown, so the folder object outlives the mixer
    // that plays from it.
    TempFolder m_dir;
    std::string m_savedRoot;
};

TEST_F(Audio, OpensTheDriverItIsGiven) {
    ASSERT_TRUE(player().init());
    EXPECT_TRUE(player().isOpen());
    EXPECT_EQ(player().getDriverName(), "dummy");  // the tests run with SDL_AUDIODRIVER=dummy
    EXPECT_EQ(player().getChannelCount(), 32);
    player().shutdown();
    EXPECT_FALSE(player().isOpen());
    EXPECT_EQ(player().getDriverName(), "");
}

TEST_F(Audio, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned. The optional keeps "was
    // not set" apart from "was set to an empty string", and the two are restored differently.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    testing::internal::CaptureStdout();
    const bool opened = player().init();
    const std::string log = testing::internal::GetCapturedStdout();
    // These checks are EXPECT rather than ASSERT on purpose of the ending: a fatal failure would
    // return early and leave the bad driver name in the environment for later tests.
    EXPECT_TRUE(opened);
    EXPECT_EQ(player().getDriverName(), "dummy");
    // One newline means one message for the whole fallback, not one per attempted driver.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("silently"), std::string::npos) << log;
    EXPECT_GE(player().playEffect("beep.wav"), 0);  // and it goes on as usual

    // Closing gives the choice of driver back to the environment.
    player().shutdown();
    // SDL_GetHint falls back to the environment variable when no overriding hint is set, so seeing
    // the bad name here shows that the fallback's own choice is gone. It has to be read before the
    // variable is restored below.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), "no-such-driver");
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST_F(Audio, PreloadAndUnloadKeepOneChunkPerFileName) {
    EXPECT_TRUE(player().preloadEffect("beep.wav"));
    EXPECT_TRUE(player().preloadEffect("boop.wav"));
    // The second load of a name already held succeeds and adds no entry, so the list below has two
    // names after three calls.
    EXPECT_TRUE(player().preloadEffect("beep.wav"));
    EXPECT_TRUE(player().isOpen());  // opened on demand
    EXPECT_EQ(player().getLoadedEffects(), (std::vector<std::string>{"beep.wav", "boop.wav"}));

    player().unloadEffect("beep.wav");
    // Unloading a name that was never loaded changes nothing.
    player().unloadEffect("never-loaded.wav");
    EXPECT_FALSE(player().isEffectLoaded("beep.wav"));
    EXPECT_EQ(player().getLoadedEffects(), std::vector<std::string>{"boop.wav"});

    player().unloadAllEffects();
    EXPECT_TRUE(player().getLoadedEffects().empty());
}

TEST_F(Audio, EffectsOverlapOnFreeChannelsAndLoadOnDemand) {
    std::set<int> channels;
    // playEffect returns the channel it used, or -1 on failure. The set drops repeats, so five
    // entries mean five different channels; the separate check for -1 is needed because four
    // channels and one failure would also make five.
    for (int i = 0; i < 5; ++i) channels.insert(player().playEffect("beep.wav"));
    EXPECT_TRUE(player().isEffectLoaded("beep.wav"));
    EXPECT_EQ(channels.size(), 5u);
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_EQ(player().getPlayingEffectCount(), 5);
    // With -1 SDL_mixer counts the playing channels itself, which confirms the player's own count.
    EXPECT_EQ(Mix_Playing(-1), 5);

    player().stopAllEffects();
    EXPECT_EQ(player().getPlayingEffectCount(), 0);
    EXPECT_EQ(player().getLoadedEffects(), std::vector<std::string>{"beep.wav"});  // stopping keeps them
}

TEST_F(Audio, WhenEveryChannelIsBusyTheOldestMakesRoom) {
    // A failed init gives 0, which the next line turns into a fatal failure.
    const int channels = player().init() ? player().getChannelCount() : 0;
    ASSERT_GT(channels, 0);
    // With 32 channels this makes 40 plays: the first 32 fill the mixer and each of the last 8 has
    // to take over a busy channel instead of returning -1. The count then still reads 32. This
    // needs tones that outlast the loop.
    for (int i = 0; i < channels + 8; ++i)
        EXPECT_GE(player().playEffect(i % 2 ? "beep.wav" : "boop.wav"), 0) << i;
    EXPECT_EQ(player().getPlayingEffectCount(), channels);
}

TEST_F(Audio, UnloadingAnEffectStopsItsChannels) {
    player().playEffect("beep.wav");
    player().playEffect("boop.wav");
    // A playing channel reads the chunk's samples, so it has to stop before they are freed. Only
    // the boop channel is left.
    player().unloadEffect("beep.wav");
    EXPECT_EQ(player().getPlayingEffectCount(), 1);
}

TEST_F(Audio, OneBackgroundTrackReplacedStoppedAndReleased) {
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    ASSERT_TRUE(player().playBackgroundMusic("theme.wav"));
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getCurrentMusicFile(), "theme.wav");

    ASSERT_TRUE(player().playBackgroundMusic("travel.wav"));
    EXPECT_EQ(player().getCurrentMusicFile(), "travel.wav");
    EXPECT_TRUE(Mix_PlayingMusic());

    // A kept and a released track both report that they are not playing; the current file name
    // tells them apart. It stays set here and turns empty after the default stop at the end.
    player().stopBackgroundMusic(false);  // halted but kept
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(player().getCurrentMusicFile(), "travel.wav");
    ASSERT_TRUE(player().playBackgroundMusic("travel.wav"));
    EXPECT_TRUE(player().isBackgroundMusicPlaying());

    player().stopBackgroundMusic();  // released by default
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getCurrentMusicFile(), "");
}

TEST_F(Audio, PauseAllAndResumeAllCoverMusicAndEffects) {
    ASSERT_TRUE(player().playBackgroundMusic("theme.wav"));
    player().playEffect("beep.wav");
    player().playEffect("boop.wav");

    player().pauseAll();
    EXPECT_TRUE(player().isBackgroundMusicPaused());
    // The player counts a paused track as not playing, so the paused and playing answers are never
    // both true here, while the file name stays set.
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_EQ(player().getPausedEffectCount(), 2);
    EXPECT_EQ(player().getCurrentMusicFile(), "theme.wav");

    player().resumeAll();
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_FALSE(player().isBackgroundMusicPaused());
    EXPECT_EQ(player().getPausedEffectCount(), 0);
    EXPECT_EQ(player().getPlayingEffectCount(), 2);
}

// One volume request and the level it should produce on SDL_mixer's integer scale.
struct VolumeCase {
    float set;
    int mixer;  // the level the mixer should hold, 0..128
};

TEST_F(Audio, VolumesAreMappedOntoTheMixerAndReadBack) {
    ASSERT_TRUE(player().init());
    // The level is the request limited to 0..1 and multiplied by 128, as a whole number: 0.3 gives
    // 38.4, held as 38, and reads back as 38 / 128 = 0.296875. 1.7 ends at 128 and -0.2 at 0.
    const VolumeCase cases[] = {{0.0f, 0},  {1.0f, 128}, {0.5f, 64}, {0.25f, 32},
                                {0.3f, 38}, {1.7f, 128}, {-0.2f, 0}};
    for (const VolumeCase& c : cases) {
        player().setEffectsVolume(c.set);
        // The mirrored value sends music out of range too: 1.7 becomes -0.7 and -0.2 becomes 1.2.
        player().setBackgroundMusicVolume(1.0f - c.set);
        // A volume of -1 only queries. Channel -1 gives the average over all channels, so the next
        // line also looks at a single one.
        EXPECT_EQ(Mix_Volume(-1, -1), c.mixer) << c.set;
        EXPECT_EQ(Mix_Volume(7, -1), c.mixer) << "every channel, " << c.set;
        EXPECT_FLOAT_EQ(player().getEffectsVolume(), c.mixer / 128.0f) << c.set;
        const int music = Mix_VolumeMusic(-1);
        EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), music / 128.0f);
    }
    player().setBackgroundMusicVolume(0.75f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 96);
}

TEST_F(Audio, VolumesChosenWhileClosedApplyWhenTheMixerOpens) {
    player().setEffectsVolume(0.0f);
    player().setBackgroundMusicVolume(0.5f);
    // Opens the mixer on demand, which is when the stored levels must reach it: 0.5 becomes 64.
    ASSERT_TRUE(player().playBackgroundMusic("theme.wav"));
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(Audio, MissingAndBrokenFilesAreSkippedWithOneLineEach) {
    writeBytes(m_dir / "broken.wav", "RIFF not really a wave file");
    // Started before the capture, so anything printed while the mixer opens stays out of the line
    // count.
    ASSERT_TRUE(player().playBackgroundMusic("theme.wav"));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(player().preloadEffect("missing.wav"));
    EXPECT_EQ(player().playEffect("missing.wav"), -1);
    EXPECT_EQ(player().playEffect("broken.wav"), -1);
    EXPECT_EQ(player().playEffect("broken.wav"), -1);
    EXPECT_FALSE(player().playBackgroundMusic("missing.mp3"));
    const std::string log = testing::internal::GetCapturedStdout();

    // Five failing calls print three lines, one per file name: missing.wav fails in both preload
    // and play, and broken.wav twice, yet each is reported once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_NE(log.find("missing.wav"), std::string::npos);
    EXPECT_NE(log.find("broken.wav"), std::string::npos);
    EXPECT_NE(log.find("missing.mp3"), std::string::npos);
    EXPECT_TRUE(player().getLoadedEffects().empty());
    EXPECT_EQ(player().getPlayingEffectCount(), 0);
    // The track already playing carries on.
    EXPECT_EQ(player().getCurrentMusicFile(), "theme.wav");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());

    EXPECT_EQ(player().playEffect("../outside.wav"), -1);  // refused by the bundle
}

TEST_F(Audio, ShutdownFreesEverythingAndTheNextUseReopens) {
    player().preloadEffect("beep.wav");
    player().playBackgroundMusic("theme.wav");
    player().shutdown();
    EXPECT_FALSE(player().isOpen());
    EXPECT_TRUE(player().getLoadedEffects().empty());
    EXPECT_EQ(player().getCurrentMusicFile(), "");
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    // Calls that need no mixer do nothing while it is closed.
    player().stopAllEffects();
    player().pauseAll();
    player().resumeAll();
    player().stopBackgroundMusic();
    // None of the four calls above may open the mixer as a side effect; only loading or playing
    // does, as the next play shows.
    EXPECT_FALSE(player().isOpen());

    EXPECT_GE(player().playEffect("beep.wav"), 0);
    EXPECT_TRUE(player().isOpen());
}

#ifdef MORVALIND_TEST_HAVE_LAME
TEST_F(Audio, PlaysMp3MusicAndEffects) {
    // Mix_Init returns the set of decoders that are ready, so the MP3 bit is tested rather than
    // the whole value.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) GTEST_SKIP() << "the mixer has no MP3 decoder";
    const std::string mp3 = mp3Bytes(sineTone(kRate, 2.0, 523), kRate);
    ASSERT_FALSE(mp3.empty());
    writeBytes(m_dir / "tone.mp3", mp3);

    ASSERT_TRUE(player().playBackgroundMusic("tone.mp3"));
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    // A null argument asks for the type of the music now playing, which shows that the file was
    // really decoded as MP3.
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MP3);
    EXPECT_GE(player().playEffect("tone.mp3"), 0);
    EXPECT_TRUE(player().isEffectLoaded("tone.mp3"));
}
#endif

}  // namespace
