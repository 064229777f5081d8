// The how-to pages as a player pages through them: the page of their language, arrows only where
// there is a page to go to, nine tabs standing on screen along the page, the replay button only
// after the tutorial, skip leading where the pages were opened from, and no page that does not
// exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Director.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/UtilScreen.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/SceneFactory.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

using END = HowToScene::END_CALLBACK;

class HowToSceneTest : public OptionScreensTest {
protected:
    HowToScene* open(int page, END end = HowToScene::END_CALLBACK_MAIN_MENU) {
        return show<HowToScene>(HowToScene::scene(page, end));
    }
    // Past the 0.2 s cross-fade between pages.
    void runPastPageFade() { runFrames(20); }
    static int effectsPlaying() { return platform::AudioPlayer::instance().getPlayingEffectCount(); }
    // A button's box in scene points.
    static platform::Rect boxOf(const platform::Node* node) {
        const platform::Size size = node->getContentSize();
        const platform::Vec2 a = node->convertToWorldSpace({0, 0});
        const platform::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                              std::fabs(b.y - a.y));
    }
};

TEST_F(HowToSceneTest, PagePictureFollowsThePageTheLanguageAndTheDevice) {
    struct t_case {
        int page;
        int language;  // -1: the host set none
        bool tablet;
        const char* picture;
    };
    const t_case cases[] = {
        {1, -1, false, "h2play_pg1-cn.png"},
        {3, 3, true, "h2play_pg3-de-hd.png"},
        {9, 0, false, "h2play_pg9-en.png"},
    };
    for (const t_case& c : cases) {
        DeviceUtil_reset();
        if (c.language >= 0) DeviceUtil_setLanguageID(c.language);
        if (c.tablet) DeviceUtil_setDeviceType(0);
        EXPECT_EQ(HowToScene::pageFileName(c.page), c.picture);
    }
}

TEST_F(HowToSceneTest, ArrowsShowOnlyWhereThereIsAPageToGoTo) {
    struct t_case {
        int page;
        bool previous;
        bool next;
    };
    const t_case cases[] = {{1, false, true}, {5, true, true}, {9, true, false}};
    startProgram();
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.page);
        HowToScene* page = open(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPrevItem().node->isVisible(), c.previous);
        EXPECT_EQ(page->getNextItem().node->isVisible(), c.next);
        EXPECT_TRUE(page->getSkipItem().node->isVisible());
        // Arrows and skip sit on their design points, turned for the portrait phone.
        EXPECT_EQ(page->getPrevItem().node->getPosition(), Util::relativePositionCCP({50, 160}));
        EXPECT_EQ(page->getNextItem().node->getPosition(), Util::relativePositionCCP({435, 160}));
        EXPECT_EQ(page->getSkipItem().node->getPosition(), Util::relativePositionCCP({435, 283}));
        EXPECT_FLOAT_EQ(page->getSkipItem().node->getRotation(), 90);
        // The page picture fills the middle, upright.
        ASSERT_NE(page->getPageSprite(), nullptr);
        EXPECT_EQ(page->getPageSprite()->getPosition(), platform::Vec2(285, 160));
        EXPECT_FLOAT_EQ(page->getPageSprite()->getRotation(), -90);
        platform::Director::instance().end();
    }
}

TEST_F(HowToSceneTest, NineTabsStandInAColumnOnScreenAlongThePage) {
    startProgram();
    HowToScene* page = open(4);
    ASSERT_NE(page, nullptr);
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Rect pageBox = boxOf(page->getPageSprite());
    for (int i = 0; i < HowToScene::kPageCount; ++i) {
        SCOPED_TRACE(i + 1);
        const platform::MenuItem* tab = page->getTabItem(i).node;
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->getTag(), i + 1);
        const platform::Rect box = boxOf(tab);
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), win.width);
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), win.height);
        // Against the page's right edge, tab 1 lowest, each overlapping the one below by 2.
        EXPECT_NEAR(box.minX(), pageBox.maxX() - 1, 0.01);
        if (i > 0) {
            const platform::Rect below = boxOf(page->getTabItem(i - 1).node);
            EXPECT_NEAR(box.minY(), below.maxY() - 2, 0.01);
        }
    }
    // The shown page's tab is the open one.
    EXPECT_TRUE(
        showsFrame(dynamic_cast<platform::Sprite*>(
                       dynamic_cast<platform::MenuItemSprite*>(page->getTabItem(3).node)->getNormalImage()),
                   "UIPack003.plist", "h2play_tab_open.png"));
    EXPECT_TRUE(
        showsFrame(dynamic_cast<platform::Sprite*>(
                       dynamic_cast<platform::MenuItemSprite*>(page->getTabItem(0).node)->getNormalImage()),
                   "UIPack003.plist", "h2play_tab_close.png"));
}

TEST_F(HowToSceneTest, ArrowsAndTabsCrossFadeToTheirPageAndKeepTheEndAction) {
    struct t_case {
        const char* press;
        int from;
        int to;
    };
    const t_case cases[] = {{"next", 1, 2}, {"previous", 9, 8}, {"tab 7", 2, 7}};
    startProgram();
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.press);
        HowToScene* page = open(c.from, HowToScene::END_CALLBACK_NEW_RUN);
        ASSERT_NE(page, nullptr);
        const std::string press = c.press;
        tap(press == "next"       ? page->getNextItem().node
            : press == "previous" ? page->getPrevItem().node
                                  : page->getTabItem(6).node);
        EXPECT_GT(effectsPlaying(), 0);
        runPastPageFade();
        HowToScene* now = layerOf<HowToScene>();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->getPage(), c.to);
        EXPECT_EQ(now->getEndCallback(), HowToScene::END_CALLBACK_NEW_RUN);
        // The page left behind let go of its picture.
        EXPECT_EQ(platform::TextureCache::instance().textureForKey(HowToScene::pageFileName(c.from)),
                  nullptr);
        platform::Director::instance().end();
    }
}

TEST_F(HowToSceneTest, TheShownPagesTabSaysItWasPressedAndDoesNothingElse) {
    startProgram();
    HowToScene* page = open(5);
    ASSERT_NE(page, nullptr);
    platform::AudioPlayer::instance().stopAllEffects();
    ::testing::internal::CaptureStdout();
    tap(page->getTabItem(4).node);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "5 pressed\n");
    EXPECT_EQ(effectsPlaying(), 0);
    runPastPageFade();
    EXPECT_EQ(layerOf<HowToScene>(), page);
}

TEST_F(HowToSceneTest, SkipFromTheMainMenusHelpReturnsToTheMainMenu) {
    startProgram();
    HowToScene* page = open(3, HowToScene::END_CALLBACK_MAIN_MENU);
    ASSERT_NE(page, nullptr);
    tap(page->getSkipItem().node);
    runPastFade();
    EXPECT_NE(layerOf<MainMenuScene>(), nullptr);
}

TEST_F(HowToSceneTest, TheReplayButtonAppearsOnlyOnceTheTutorialHasBeenPlayed) {
    struct t_case {
        const char* played;
        bool shown;
    };
    const t_case cases[] = {{"0", false}, {"1", true}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.played);
        writeSave(saveText({{"played_tutorial_zone", c.played}}));
        restartProgram();
        HowToScene* page = open(1);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getTutorialItem().node, nullptr);
        EXPECT_EQ(page->getTutorialItem().node->isVisible(), c.shown);
        // It sits at its home in the lower left, where it then wanders.
        const platform::Vec2 home = Util::relativePositionCCP({50, 50});
        EXPECT_FLOAT_EQ(page->getTutorialItem().base.x, home.x);
        EXPECT_FLOAT_EQ(page->getTutorialItem().base.y, home.y);
        platform::Director::instance().end();
    }
    HowToScene* page = open(1);
    ASSERT_NE(page, nullptr);
    tap(page->getTutorialItem().node);
    // The tap starts a run of the tutorial zone: after the fade the run is on stage, it plays
    // the tutorial (whose jump asks for its own 20 babies), and the request was used up by it,
    // so the run after it is an ordinary one again.
    runPastFade();
    EXPECT_FALSE(platform::Director::instance().isInTransition());
    EXPECT_NE(dynamic_cast<GameScene*>(platform::Director::instance().getRunningScene()), nullptr);
    EXPECT_TRUE(ZoruGlobal::m_isTutorialZoneMode);
    EXPECT_FALSE(ZoruGlobal::m_isReplayTutorialZone);
    ASSERT_NE(LevelDataMgr::m_instance, nullptr);
    EXPECT_EQ(LevelDataMgr::m_instance->getRequiredBabies(0), 20);
    platform::Director::instance().replaceScene(platform::Scene::create());
    runFrames(2);
}

TEST_F(HowToSceneTest, APageThatDoesNotExistIsNeverShown) {
    startProgram();
    HowToScene* page = open(9);
    ASSERT_NE(page, nullptr);
    for (int missing : {0, 10, -3}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(HowToScene::scene(missing, HowToScene::END_CALLBACK_MAIN_MENU), nullptr);
        // Asked for anyway, the change does not happen: the player keeps the page they were on,
        // with its buttons.
        SceneFactory::crossFadeTo(SceneFactory::howToScene(missing, 1), HowToScene::kPageFadeTime);
        runPastPageFade();
        EXPECT_EQ(layerOf<HowToScene>(), page);
    }
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("h2play_pg10-cn.png"), nullptr);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("h2play_pg0-cn.png"), nullptr);
}

}  // namespace

namespace {

TEST_F(HowToSceneTest, APageAskedForDuringAFadeIsNotShownAndLeavesNoPictureBehind) {
    startProgram();
    HowToScene* page = open(1);
    ASSERT_NE(page, nullptr);
    tap(page->getNextItem().node);
    runFrames(2);  // the cross-fade to page 2 is running
    SceneFactory::crossFadeTo(SceneFactory::howToScene(5, 1), HowToScene::kPageFadeTime);
    runPastPageFade();
    ASSERT_NE(layerOf<HowToScene>(), nullptr);
    EXPECT_EQ(layerOf<HowToScene>()->getPage(), 2);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey(HowToScene::pageFileName(5)), nullptr);
}

}  // namespace
