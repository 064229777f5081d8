/*
 * Checks how SoundMgr turns ids and profile settings into calls on AudioPlayer, mostly by reading
 * the player's state afterwards. The fixture fills a temporary bundle with a tone under every name
 * in the manager's tables, opens the player and gives the profile its own save folder. A test then
 * calls start(), which brings up the profile before the manager, and works through the manager.
 * The singletons are deleted in TearDown, so each test begins with a new profile and manager.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/files/FileUtils.h"
#include "platform/input/Accelerometer.h"
#include "src/app/DeviceUtil.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "tests/audio/WavFile.h"
#include "tests/files/TempFolder.h"

#ifndef MORVALIND_TEST_HAVE_LAME
#error "the sound manager tests need libmp3lame (scripts/deps installs it)"
#endif

using platform::AudioPlayer;
using platform::FileUtils;

namespace {

// Rate of the effect tones; 2.0 seconds make 16000 samples, or 32000 bytes of PCM per file.
constexpr int kRate = 8000;
// Rate of the music tone, passed to both the generator and the MP3 encoder so that they agree.
constexpr int kMusicRate = 22050;

// A bundle holding every sound the manager names (MP3 music, WAV effects, short tones), and a
// profile on a scratch folder.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = FileUtils::instance().getAssetRoot();
        FileUtils::instance().setAssetRoot(m_assets.path());
        FileUtils::instance().setWritablePath(m_saves.path());
        // Two seconds, so that an effect is still playing when a test counts the busy channels.
        const std::string tone = wavBytes(sineTone(kRate, 2.0, 440), kRate);
        const std::string music = mp3Bytes(sineTone(kMusicRate, 1.0, 330), kMusicRate);
        // mp3Bytes returns an empty string when encoding fails. A fatal failure in SetUp keeps the
        // test body from running on empty music files.
        ASSERT_FALSE(music.empty());
        SoundMgr names;
        // The names come from the manager's own tables, so a new table entry gets its file without
        // a change here. Ids that share a name just write the same file again.
        for (int i = 0; i < MUSIC_TYPE_COUNT; ++i) writeBytes(m_assets / names.getMusicFile(i), music);
        for (int i = 0; i < SFX_TYPE_COUNT; ++i) writeBytes(m_assets / names.getEffectFile(i), tone);
        for (int i = 0; i < UI_SFX_TYPE_COUNT; ++i) writeBytes(m_assets / names.getUIEffectFile(i), tone);
        ASSERT_TRUE(player().init());
    }
    void TearDown() override {
        // A test that never called start() may leave these pointers null, which delete accepts.
        // Both objects go before the player they act on is shut down.
        delete UserPref::m_instance;
        delete SoundMgr::m_instance;
        player().shutdown();
        // Levels survive shutdown(), so a test that ended with sound off has to be undone here.
        player().setEffectsVolume(1.0f);
        player().setBackgroundMusicVolume(1.0f);
        platform::Accelerometer::instance().reset();
        DeviceUtil_reset();
        FileUtils::instance().setAssetRoot(m_savedRoot);
        FileUtils::instance().setWritablePath("");
    }

    // Start-up order: the profile (which asks for the manager and applies the levels), then
    // the manager's own init.
    SoundMgr* start() {
        UserPref::Instance()->init();
        SoundMgr* sound = SoundMgr::Instance();
        sound->init();
        return sound;
    }
    static AudioPlayer& player() { return AudioPlayer::instance(); }

    TempFolder m_assets;
    // Separate from the bundle and kept for the whole test, so a second profile created within one
    // test finds what the first one saved.
    TempFolder m_saves;
    std::string m_savedRoot;
};

TEST_F(Sound, TablesNameTheShippedFiles) {
    SoundMgr sound;
    EXPECT_EQ(sound.getMusicFile(MUSIC_THEME), "Morvalind_opt2_Theme.mp3");
    EXPECT_EQ(sound.getMusicFile(MUSIC_STAGE_BONUS), "Moster's_Base_music_90s.mp3");
    EXPECT_EQ(sound.getMusicFile(MUSIC_TRAVEL), "Morvalind_Travel_to_Zone_15s.mp3");
    EXPECT_EQ(sound.getMusicFile(MUSIC_COMIC), "Morvalind_Comic_intro_10s_music2.mp3");
    EXPECT_EQ(sound.getEffectFile(SFX_MORVALIND_DIE), "morvalind_die.wav");
    EXPECT_EQ(sound.getEffectFile(SFX_LAST_10_SECOND), "last_10_second.wav");
    EXPECT_EQ(sound.getEffectFile(SFX_TORPEDO_PICKUP), "torpedo_pickup.wav");
    EXPECT_EQ(sound.getUIEffectFile(UI_SFX_BUTTON), "press_the_other_button.wav");
    EXPECT_EQ(sound.getUIEffectFile(UI_SFX_PLAY), "press_the_play_button.wav");
    // Shared files.
    for (int id = 8; id <= 11; ++id) EXPECT_EQ(sound.getEffectFile(id), "28911__quibbet__btn101.wav") << id;
    // Two more ids on one file. Together with the four ids above that makes 3 + 1 repeats, so 50
    // ids give 46 different names.
    EXPECT_EQ(sound.getEffectFile(7), sound.getEffectFile(15));
    std::set<std::string> distinct;
    for (int id = 0; id < SFX_TYPE_COUNT; ++id) distinct.insert(sound.getEffectFile(id));
    EXPECT_EQ(distinct.size(), 46u);  // 50 ids, four of them on a file already named
    // Outside the tables.
    EXPECT_EQ(sound.getMusicFile(13), "");
    // An id outside a table gives an empty name at both ends, below zero as well as past the last
    // entry.
    EXPECT_EQ(sound.getMusicFile(-1), "");
    EXPECT_EQ(sound.getEffectFile(50), "");
    EXPECT_EQ(sound.getUIEffectFile(2), "");
}

TEST_F(Sound, PlanetMusicPairs) {
    const struct {
        int planet;
        MUSIC_TYPE stage, boss;
    } cases[] = {{10000, MUSIC_TYPE(1), MUSIC_TYPE(6)},
                 {10001, MUSIC_TYPE(2), MUSIC_NONE},
                 {10002, MUSIC_TYPE(3), MUSIC_TYPE(7)},
                 {10003, MUSIC_TYPE(4), MUSIC_TYPE(8)},
                 {10004, MUSIC_TYPE(5), MUSIC_TYPE(9)},
                 {10005, MUSIC_NONE, MUSIC_NONE},
                 {0, MUSIC_NONE, MUSIC_NONE}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundMgr::getStageMusic(c.planet), c.stage) << c.planet;
        EXPECT_EQ(SoundMgr::getBossMusic(c.planet), c.boss) << c.planet;
    }
}

TEST_F(Sound, InitPreloadsTheInterfaceSoundsOnly) {
    SoundMgr* sound = start();
    EXPECT_EQ(player().getLoadedEffects(),
              (std::vector<std::string>{"press_the_other_button.wav", "press_the_play_button.wav"}));
    // The save folder is empty at this point, so this is the level of a new profile: music on.
    EXPECT_EQ(sound->getRememberedMusicVolume(), 1.0f);
    EXPECT_EQ(player().getCurrentMusicFile(), "");  // start-up plays nothing by itself
}

TEST_F(Sound, InGameEffectsAreLoadedOnlyAroundAGame) {
    SoundMgr* sound = start();
    sound->preLoadInGameEffect();
    // The player keeps one chunk per file name, so the 50 effect ids load 46 files; the two
    // interface sounds from init() make 48.
    EXPECT_EQ(player().getLoadedEffects().size(), 46u + 2u);
    EXPECT_TRUE(player().isEffectLoaded("breaking_the_shell.wav"));
    // Must leave the interface sounds loaded, since init() is what preloads them and it does not
    // run again after a game.
    sound->unloadAllInGameEffect();
    EXPECT_EQ(player().getLoadedEffects(),
              (std::vector<std::string>{"press_the_other_button.wav", "press_the_play_button.wav"}));
}

TEST_F(Sound, MusicByIdReplacesTheTrackAndUnknownIdsLeaveIt) {
    SoundMgr* sound = start();
    sound->playMusic(MUSIC_STAGE_GREEN);
    EXPECT_EQ(player().getCurrentMusicFile(), "Morvalind_gameplay_Planet_2.mp3");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    // Neither an id past the table nor MUSIC_NONE may stop or replace the track; MUSIC_NONE is
    // what a planet without a boss track yields.
    sound->playMusic(MUSIC_TYPE(13));
    sound->playMusic(MUSIC_NONE);
    EXPECT_EQ(player().getCurrentMusicFile(), "Morvalind_gameplay_Planet_2.mp3");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    sound->playMusic(MUSIC_GAME_OVER);
    EXPECT_EQ(player().getCurrentMusicFile(), "Morvalind_Game_Over.mp3");
}

TEST_F(Sound, EffectsPlayOnceAndUnknownIdsAreIgnored) {
    SoundMgr* sound = start();
    sound->playEffect(SFX_TYPE(50));
    sound->playEffect(SFX_TYPE(-1));
    // The enum type picks the overload and with it the table, so interface ids have their own
    // range: 2 is already outside it, though it is a valid number for an in-game effect.
    sound->playEffect(UI_SFX_TYPE(2));
    EXPECT_EQ(player().getPlayingEffectCount(), 0);
    // Not preloaded by start(), so the player loads it on demand; the button sound is already in
    // memory.
    sound->playEffect(SFX_BREAKING_THE_SHELL);
    sound->playEffect(UI_SFX_BUTTON);
    EXPECT_EQ(player().getPlayingEffectCount(), 2);
    sound->stopAllEffect();
    EXPECT_EQ(player().getPlayingEffectCount(), 0);
}

TEST_F(Sound, SwitchingMusicOffStopsItAndOnStartsTheTheme) {
    SoundMgr* sound = start();
    // Valid only after start(), which creates the profile.
    UserPref* profile = UserPref::m_instance;
    sound->playMusic(MUSIC_STAGE_BLUE);

    // Flipping changes the profile, and updateSetting(true) then brings the player in line with
    // it. The manager's remembered level tells it whether music has just gone off or on.
    profile->flipMusicVol();
    sound->updateSetting(true);
    EXPECT_EQ(player().getCurrentMusicFile(), "");  // stopped and released
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(sound->getRememberedMusicVolume(), 0.0f);

    profile->flipMusicVol();
    sound->updateSetting(true);
    // Switching back on starts the theme, not the stage track that was playing before.
    EXPECT_EQ(player().getCurrentMusicFile(), "Morvalind_opt2_Theme.mp3");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(Sound, UnchangedSettingsDoNotRestartTheMusic) {
    SoundMgr* sound = start();
    sound->playMusic(MUSIC_STAGE_ORANGE);
    // The level equals the remembered one, so neither call counts as switching on; otherwise the
    // theme would replace the stage track.
    sound->updateSetting(true);
    sound->updateSetting(true);
    EXPECT_EQ(player().getCurrentMusicFile(), "Morvalind_gameplay_Planet_3.mp3");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
}

TEST_F(Sound, TheStartUpCallOnlyAppliesTheLevels) {
    SoundMgr* sound = start();
    UserPref::m_instance->flipMusicVol();
    // The same off and on steps as in the switching test, but with false: the volume follows the
    // profile while no track is started.
    sound->updateSetting(false);
    UserPref::m_instance->flipMusicVol();
    sound->updateSetting(false);  // music back on, but nothing starts
    EXPECT_EQ(player().getCurrentMusicFile(), "");
    EXPECT_EQ(player().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(Sound, EffectVolumeFollowsTheProfile) {
    SoundMgr* sound = start();
    UserPref::m_instance->flipEffectVol();
    sound->updateSetting(true);
    EXPECT_EQ(player().getEffectsVolume(), 0.0f);
    // The two switches are independent, so turning effects off leaves the music level alone.
    EXPECT_EQ(player().getBackgroundMusicVolume(), 1.0f);
    UserPref::m_instance->flipEffectVol();
    sound->updateSetting(true);
    EXPECT_EQ(player().getEffectsVolume(), 1.0f);
}

TEST_F(Sound, AProfileWithMusicOffStartsSilent) {
    UserPref::Instance()->init();
    UserPref::m_instance->flipMusicVol();
    // Imitates a restart: with both objects gone, start() has to build new ones, and the music-off
    // choice can reach the new profile only through the save folder. TearDown deletes the second
    // pair.
    delete UserPref::m_instance;
    delete SoundMgr::m_instance;
    SoundMgr* sound = start();
    EXPECT_EQ(sound->getRememberedMusicVolume(), 0.0f);
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0.0f);
}

TEST_F(Sound, PauseAndResumeEverythingThroughThePlatformHooks) {
    SoundMgr* sound = start();
    sound->playMusic(MUSIC_THEME);
    sound->playEffect(SFX_WAVE);
    // pauseSound() and unpauseSound() are free functions that take no manager, so they have to
    // reach the same shared player. One track and one effect are running, hence one paused effect.
    pauseSound();
    EXPECT_TRUE(player().isBackgroundMusicPaused());
    EXPECT_EQ(player().getPausedEffectCount(), 1);
    unpauseSound();
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
    EXPECT_EQ(player().getPausedEffectCount(), 0);
}

}  // namespace
