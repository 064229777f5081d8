// The HUD of zone 1 and the menus over it on a phone and on a tablet as a player sees them: the
// HUD's pictures cover the same share of the screen on both (the tablet's pictures are twice as
// large on a twice as large design), and every button of the pause menu and of the game-over
// board lies wholly on the screen. With MORVALIND_SHOT_DIR set the frames are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/Director.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

class HudPicture : public GameLayerDriving, public ::testing::WithParamInterface<bool> {
protected:
    bool tablet() const override { return GetParam(); }
};

// The share of the screen's width and height a sprite's box covers.
struct t_share {
    float w = 0, h = 0;
};
t_share shareOf(const platform::Node* node) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Size size = node->getContentSize();
    return {size.width * node->getScale() / win.width, size.height * node->getScale() / win.height};
}

TEST_P(HudPicture, TheHudCoversTheSameShareOfTheScreen) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(150);
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR"))
        screenshot(std::string(dir) + (tablet() ? "/hud-zone1-tablet.png" : "/hud-zone1-phone.png"));
    ScoreUI* hud = ScoreUI::m_instance;
    ASSERT_NE(hud, nullptr);
    const platform::Sprite* life = hud->getLifeIcon(0);
    ASSERT_NE(life, nullptr);
    const t_share s = shareOf(life);
    // A life icon is about 21 points of the phone's 854-point long side; a tablet draws its -hd
    // pictures on a design twice as large, so the share is the same there.
    EXPECT_NEAR(s.w, 21.0f / 854, 0.004f);
    EXPECT_NEAR(s.h, 21.0f / 480, 0.006f);
}

// The button's box on the screen lies within the window.
void expectOnScreen(const Util::t_menuItemData& item, const char* name) {
    ASSERT_NE(item.node, nullptr) << name;
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Size size = item.node->getContentSize();
    const platform::Vec2 centre = item.node->getParent()->convertToWorldSpace(item.node->getPosition());
    // The buttons are turned with the device: take the larger side both ways, less the few
    // points a button wanders and its picture's soft rim.
    const float slack = 10 * (isiPad() ? 2.0f : 1.0f);
    const float half = std::max(size.width, size.height) / 2 - slack;
    EXPECT_GE(centre.x - half, 0) << name;
    EXPECT_LE(centre.x + half, win.width) << name;
    EXPECT_GE(centre.y - half, 0) << name;
    EXPECT_LE(centre.y + half, win.height) << name;
}

TEST_P(HudPicture, EveryMenuButtonLiesOnTheScreen) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    t_runState run;
    run.zone = 3;
    run.life = 3;
    ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, 10000, 50000));
    frames(60);
    PauseMenuUI* pause = ScoreUI::m_instance->getPauseMenu();
    ASSERT_NE(pause, nullptr);
    pause->readyToOpenMenu();
    ASSERT_TRUE(pause->isVisible());
    frames(30);
    const std::string device = tablet() ? "tablet" : "phone";
    const char* dir = std::getenv("MORVALIND_SHOT_DIR");
    if (dir != nullptr) screenshot(std::string(dir) + "/pause-" + device + ".png");
    expectOnScreen(pause->m_homeItem, "pause: home");
    expectOnScreen(pause->m_resumeItem, "pause: resume");
    expectOnScreen(pause->m_replayItem, "pause: replay");
    expectOnScreen(pause->m_checkpointItem, "pause: checkpoint");
    pause->replayCheckpointCallback(nullptr);
    frames(30);
    expectOnScreen(pause->m_yesItem, "pause: yes");
    expectOnScreen(pause->m_noItem, "pause: no");
    pause->confirmCancelCallback(nullptr);
    pause->readyToCloseMenu();

    ScoreUI::m_instance->addScore(4321);
    ScoreKeeper::m_instance->triggerGameOver();
    frames(150);
    GameOverMenuUI* board = scene()->getGameOverMenuUI();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isVisible());
    if (dir != nullptr) screenshot(std::string(dir) + "/game-over-" + device + ".png");
    expectOnScreen(board->m_homeItem, "board: home");
    expectOnScreen(board->m_restartItem, "board: restart");
    expectOnScreen(board->m_checkpointItem, "board: checkpoint");
    expectOnScreen(board->m_boardItem, "board: the board");
    expectOnScreen(board->m_hiscoreItem, "board: record badge");
}

INSTANTIATE_TEST_SUITE_P(Devices, HudPicture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "tablet" : "phone"; });

}  // namespace
}  // namespace world_test
