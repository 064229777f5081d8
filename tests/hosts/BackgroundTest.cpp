// What both hosts do when the app leaves the screen and comes back: the scene runner pauses and
// so does every sound, the menu theme and a sound effect alike; on return both go on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "host/common/HostLifetime.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/files/FileUtils.h"
#include "src/app/DeviceUtil.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "tests/files/TempFolder.h"

namespace {

// The game's own application object pauses and resumes the scene runner the same way.
struct Launched : platform::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

class Background : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR);
        platform::FileUtils::instance().setWritablePath(m_saves.path());
        UserPref::Instance()->init();
        SoundMgr::Instance()->init();
        // The mixer marks a paused channel with the tick count, and a channel marked at tick 0
        // reads as not paused: let the clock start and move on first, as it long has by the
        // time a player leaves the app.
        SDL_GetTicks();
        SDL_Delay(5);
    }
    void TearDown() override {
        platform::Director::instance().end();
        delete SoundMgr::m_instance;
        delete UserPref::m_instance;
        platform::AudioPlayer::instance().shutdown();
        DeviceUtil_reset();
        platform::FileUtils::instance().setWritablePath("");
        platform::FileUtils::instance().setAssetRoot(m_savedRoot);
    }

    TempFolder m_saves;
    std::string m_savedRoot;
    Launched m_app;  // what the hosts reach through sharedApplication()
};

TEST_F(Background, LeavingTheScreenPausesEverySoundAndComingBackResumesThem) {
    platform::AudioPlayer& player = platform::AudioPlayer::instance();
    SoundMgr::Instance()->playMusic(MUSIC_THEME);
    SoundMgr::Instance()->playEffect(SFX_BOSS_DIE);  // 1.5 s: still sounding when the app leaves
    ASSERT_TRUE(player.isBackgroundMusicPlaying());
    ASSERT_EQ(player.getPlayingEffectCount(), 1);

    host::enterBackground();
    EXPECT_TRUE(platform::Director::instance().isPaused());
    EXPECT_TRUE(player.isBackgroundMusicPaused());
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.getPausedEffectCount(), 1);

    host::enterForeground();
    EXPECT_FALSE(platform::Director::instance().isPaused());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.getPausedEffectCount(), 0);
}

}  // namespace
