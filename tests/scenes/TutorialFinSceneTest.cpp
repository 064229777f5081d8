// The tutorial-finished screen: it counts the tutorial zone as played the moment it shows (on
// disk, so quitting at once keeps it), greets in the player's language and leads home.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Director.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilScreen.h"
#include "src/audio/SoundMgr.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/TutorialFinScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// Opens the tutorial-finished screen and checks what it saves, what it shows and what it frees.
// Opening it is enough to set the profile's flag, which must survive a restart. The other tests
// read the built screen for caption, home button, jellies and music, then tap home and wait out
// the fade before looking for the menu.
class TutorialFinSceneTest : public OptionScreensTest {
protected:
    TutorialFinScene* open() { return show<TutorialFinScene>(TutorialFinScene::scene()); }
};

TEST_F(TutorialFinSceneTest, ShowingItCountsTheTutorialAsPlayedEvenWhenThePlayerQuitsAtOnce) {
    startProgram();
    // Makes sure the flag starts unset, so that finding it set later is the screen's doing.
    ASSERT_FALSE(UserPref::Instance()->getIsDoneTutorialZone());
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(UserPref::Instance()->getIsDoneTutorialZone());
    platform::Director::instance().end();
    // No button is tapped before this restart, so a flag that is still set can only have come from
    // the save.
    restartProgram();
    EXPECT_TRUE(UserPref::Instance()->getIsDoneTutorialZone());
}

TEST_F(TutorialFinSceneTest, TheCaptionIsInThePlayersLanguageAndTheHomeButtonOnItsSocket) {
    struct t_case {
        int language;  // -1: the host set none
        const char* caption;
    };
    const t_case cases[] = {{-1, "congratulation-cn.png"}, {1, "congratulation-fr.png"}};
    startProgram();
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Clears the language left by the previous case, so that -1 really means none was set and
        // the Chinese caption is the fallback.
        DeviceUtil_reset();
        if (c.language >= 0) DeviceUtil_setLanguageID(c.language);
        TutorialFinScene* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getCaption(), nullptr);
        EXPECT_TRUE(showsFrame(screen->getCaption(), "UIPack005_tutorialfin.plist", c.caption));
        // Looked up for the check only: the screen loads its own list each time it is built.
        platform::FrameCache::instance().removeSpriteFramesFromFile("UIPack005_tutorialfin.plist");
        // A fifth of the 570-point window width is 114.
        EXPECT_EQ(screen->getCaption()->getPosition(), platform::Vec2(570.0f / 5, 160));
        EXPECT_FLOAT_EQ(screen->getCaption()->getRotation(), -90);
        const platform::Vec2 home = Util::relativePositionCCP({330, 168});
        EXPECT_FLOAT_EQ(screen->getHomeItem().base.x, home.x);
        EXPECT_FLOAT_EQ(screen->getHomeItem().base.y, home.y);
        EXPECT_EQ(screen->getJellies().size(), 10u);
        EXPECT_EQ(platform::AudioPlayer::instance().getCurrentMusicFile(),
                  SoundMgr::Instance()->getMusicFile(MUSIC_THEME));
        platform::Director::instance().end();
    }
}

TEST_F(TutorialFinSceneTest, HomeLeadsToTheMainMenuAndTheScreensPictureGoes) {
    startProgram();
    TutorialFinScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Proves the picture was loaded, without which its absence after the fade would show nothing.
    ASSERT_NE(platform::TextureCache::instance().textureForKey("UIPack005_tutorialfin.png"), nullptr);
    tap(screen->getHomeItem().node);
    runPastFade();
    EXPECT_NE(layerOf<MainMenuScene>(), nullptr);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("UIPack005_tutorialfin.png"), nullptr);
}

}  // namespace
