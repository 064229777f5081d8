// Taps that land while one front-end screen fades into the next: they must neither act on the
// screen coming in, which the player cannot see yet, nor start a second change that cuts the
// first short.
#include <gtest/gtest.h>

#include "platform/core/Director.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

class FadeTaps : public OptionScreensTest {
protected:
    MainMenuScene* openMenu() { return show<MainMenuScene>(MainMenuScene::scene(false)); }
};

TEST_F(FadeTaps, ADoubleTapOnTheModeSwitchSwitchesOnce) {
    startProgram();
    UserPref::Instance()->switchGameMode(GAME_MODE_CASUAL);
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const Util::t_menuItemData& mode = menu->getModeItem();
    tap(mode.node);
    runFrames(6);  // a tenth of a second later, the same spot again
    tap(mode.node);
    runPastFade();
    EXPECT_EQ(UserPref::Instance()->getGameMode(), GAME_MODE_ADVANCED);
    MainMenuScene* shown = layerOf<MainMenuScene>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getGameMode(), GAME_MODE_ADVANCED);
    restartProgram();
    EXPECT_EQ(UserPref::Instance()->getGameMode(), GAME_MODE_ADVANCED);
}

TEST_F(FadeTaps, ATapOnTheFadingMenuDoesNotReachTheOptionsComingIn) {
    startProgram();
    ASSERT_EQ(UserPref::Instance()->getMusicVol(), 100u);
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->getButton(MainMenuScene::BUTTON_OPTIONS).node);
    // Three quarters through the fade, the options already showing dimly, a tap where their
    // music switch is.
    runFrames(45);
    OptionScene* options = layerOf<OptionScene>();
    ASSERT_NE(options, nullptr);
    tap(options->getMusicItem().node);
    runPastFade();
    ASSERT_NE(layerOf<OptionScene>(), nullptr);
    EXPECT_EQ(UserPref::Instance()->getMusicVol(), 100u);
    EXPECT_EQ(savedValue("music_vol"), "100");
}

}  // namespace
