// The story comic before a new run: each panel for its few seconds or until a touch, left once
// whichever comes first; then the how-to pages for a player new to the tutorial zone, otherwise
// the run, and never a panel that no longer moves on.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Director.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/StoryScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

constexpr int kFramesPerSecond = 60;

class StorySceneTest : public OptionScreensTest {
protected:
    StoryScene* open(int panel) { return show<StoryScene>(StoryScene::scene(panel)); }
    // A finger down and up anywhere on the panel.
    static void touchScreen() {
        intptr_t id = 7;
        float x = 200, y = 300;
        platform::TouchDispatcher::instance().handleTouchesBegin(1, &id, &x, &y);
        platform::TouchDispatcher::instance().handleTouchesEnd(1, &id, &x, &y);
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The panel shown now (the incoming one during a fade), or -1.
    int panelShown() const {
        const StoryScene* story = layerOf<StoryScene>();
        return story != nullptr ? story->getPanel() : -1;
    }
};

TEST_F(StorySceneTest, PanelPictureFollowsTheDevice) {
    struct t_case {
        int deviceType;
        float contentScale;
        int panel;
        const char* picture;
    };
    const t_case cases[] = {
        {-1, 1.0f, 0, "comic_iphoneSD_01.png"},  // no device type set: this platform
        {2, 1.0f, 1, "comic_iphoneSD_02.png"},   // a phone at scale exactly 1
        {1, 2.0f, 0, "comic_iphoneHD_01.png"},  {2, 2.0f, 1, "comic_iphoneHD_02.png"},
        {0, 1.0f, 0, "comic_ipad_01.png"},  // a tablet whatever the scale
        {0, 2.0f, 1, "comic_ipad_02.png"},
    };
    for (const t_case& c : cases) {
        DeviceUtil_reset();
        DeviceUtil_setDeviceType(c.deviceType);
        ZoruGlobal::m_contentScaleFactor = c.contentScale;
        EXPECT_EQ(StoryScene::panelFileName(c.panel), c.picture);
    }
}

TEST_F(StorySceneTest, EachPanelStaysItsTimeOrUntilATouch) {
    struct t_case {
        const char* name;
        int panel;
        int touchAtFrame;  // -1: nobody touches
        int leftBy;        // frames after which the panel has given way
        int stillAt;       // a frame at which it is still shown (-1: none to check)
    };
    const t_case cases[] = {
        {"first panel touched at once", 0, 0, 1, -1},
        {"first panel left alone for 6 s", 0, -1, 6 * kFramesPerSecond + 1, 6 * kFramesPerSecond - 6},
        {"second panel left alone for 5 s", 1, -1, 5 * kFramesPerSecond + 1, 5 * kFramesPerSecond - 6},
        {"second panel touched after a second", 1, kFramesPerSecond, kFramesPerSecond + 1,
         kFramesPerSecond - 1},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        restartProgram();
        StoryScene* story = open(c.panel);
        ASSERT_NE(story, nullptr);
        for (int frame = 1; frame <= c.leftBy; ++frame) {
            if (frame - 1 == c.touchAtFrame) touchScreen();
            runFrames(1);
            if (frame == c.stillAt) {
                EXPECT_FALSE(story->hasLeft());
            }
        }
        EXPECT_TRUE(story->hasLeft());
        if (c.panel == 0) {
            EXPECT_EQ(panelShown(), 1);
        }
        platform::Director::instance().end();
    }
}

TEST_F(StorySceneTest, ATouchAroundTheTimersFrameLeavesThePanelOnce) {
    // Touches in the frames around the one in which the first panel's 6 s run out.
    for (int touchFrame = 6 * kFramesPerSecond - 3; touchFrame <= 6 * kFramesPerSecond + 1; ++touchFrame) {
        SCOPED_TRACE(touchFrame);
        restartProgram();
        StoryScene* story = open(0);
        ASSERT_NE(story, nullptr);
        ::testing::internal::CaptureStdout();
        for (int frame = 1; frame <= 6 * kFramesPerSecond + 3; ++frame) {
            if (frame == touchFrame || frame == touchFrame + 1) touchScreen();
            runFrames(1);
        }
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(count(printed, "change Scene"), 1u);
        // The second panel then gets its own time: no second event skipped it.
        runFrames(kFramesPerSecond);
        EXPECT_EQ(panelShown(), 1);
        ASSERT_NE(layerOf<StoryScene>(), nullptr);
        EXPECT_FALSE(layerOf<StoryScene>()->hasLeft());
        platform::Director::instance().end();
    }
}

TEST_F(StorySceneTest, TheComicMusicStartsOnTheFirstPanelAndGoesOnThroughTheSecond) {
    startProgram();
    const std::string comic = SoundMgr::Instance()->getMusicFile(MUSIC_COMIC);
    open(0);
    EXPECT_EQ(platform::AudioPlayer::instance().getCurrentMusicFile(), comic);
    touchScreen();
    runPastFade();
    ASSERT_EQ(panelShown(), 1);
    EXPECT_EQ(platform::AudioPlayer::instance().getCurrentMusicFile(), comic);
    EXPECT_TRUE(platform::AudioPlayer::instance().isBackgroundMusicPlaying());
}

TEST_F(StorySceneTest, ANewPlayerSeesTheHowToPagesAfterTheComicThenTheRun) {
    startProgram();
    ASSERT_FALSE(UserPref::Instance()->getIsDoneTutorialZone());
    open(1);
    touchScreen();
    runPastFade();
    const HowToScene* pages = layerOf<HowToScene>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPage(), 1);
    // Skipping them starts the run.
    EXPECT_EQ(pages->getEndCallback(), HowToScene::END_CALLBACK_NEW_RUN);
}

TEST_F(StorySceneTest, APlayerWhoKnowsTheTutorialGoesOnFromTheComicAndIsNeverLeftOnIt) {
    writeSave(saveText({{"played_tutorial_zone", "1"}}));
    startProgram();
    open(1);
    touchScreen();
    runPastFade();
    // The run, or the menu when no run can be built: never the panel that stopped listening,
    // never the pages, never an empty screen.
    EXPECT_EQ(layerOf<StoryScene>(), nullptr);
    EXPECT_EQ(layerOf<HowToScene>(), nullptr);
    platform::Scene* now = platform::Director::instance().getRunningScene();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->getChildren().empty());
}

TEST_F(StorySceneTest, PanelsThatDoNotExistAreNotShownAndPicturesGoWithTheirPanel) {
    startProgram();
    EXPECT_EQ(StoryScene::scene(2), nullptr);
    EXPECT_EQ(StoryScene::scene(-1), nullptr);

    open(0);
    ASSERT_NE(platform::TextureCache::instance().textureForKey("comic_iphoneSD_01.png"), nullptr);
    touchScreen();
    runPastFade();
    ASSERT_EQ(panelShown(), 1);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("comic_iphoneSD_01.png"), nullptr);
    EXPECT_NE(platform::TextureCache::instance().textureForKey("comic_iphoneSD_02.png"), nullptr);
}

}  // namespace
