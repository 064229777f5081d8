// The game-over board in a real run: it appears after its delay, keeps every touch from the
// game beneath, and its buttons go home, restart, and restart from the checkpoint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/MenuItem.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/MainMenuScene.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

// Each test calls endTheRun first and counts its frames from that game over, at 60 a second.
class GameOverBoard : public GameLayerDriving {
protected:
    // Looked up through the running scene on every call, and null once there is no scene.
    static GameOverMenuUI* board() { return scene() != nullptr ? scene()->getGameOverMenuUI() : nullptr; }
    // A tap on the centre of a button, as a finger gives it.
    void tap(const Util::t_menuItemData& item) {
        ASSERT_NE(item.node, nullptr);
        const platform::Vec2 gl = item.node->getParent()->convertToWorldSpace(item.node->getPosition());
        touchDown(7, viewOf(gl));
        frames(1);
        touchUp(7, viewOf(gl));
        frames(1);
    }
    // Leaves the board open but not yet shown: triggerGameOver sets m_isOpen within the call
    // itself, before another frame runs.
    void endTheRun() {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(waitForInnerPlay());
        ScoreUI::m_instance->addScore(1234);
        ScoreKeeper::m_instance->triggerGameOver();
        ASSERT_NE(board(), nullptr);
        ASSERT_TRUE(board()->m_isOpen);
    }
};

TEST_F(GameOverBoard, TheBoardShowsAfterItsDelayWithTheRunsScore) {
    endTheRun();
    frames(60);
    EXPECT_FALSE(board()->isVisible()) << "the board waits 1.5 s";
    // This reaches frame 100, about 1.67 s; the 1.5 s delay ends at frame 90, between the two
    // visibility checks.
    frames(40);
    EXPECT_TRUE(board()->isVisible());
    // The score text and the full button opacity are checked only at frame 130, half a second
    // after the board was seen.
    frames(30);
    EXPECT_EQ(board()->m_scoreLabel->getString(), "1234");
    EXPECT_EQ(board()->m_restartItem.node->getOpacity(), 255);
    EXPECT_TRUE(board()->m_hiscoreItem.node->isVisible()) << "a first score is a record";
    EXPECT_FALSE(board()->m_checkpointItem.node->isVisible()) << "no checkpoint was saved";
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR")) screenshot(std::string(dir) + "/game-over.png");
}

TEST_F(GameOverBoard, WhileOpenNoTouchReachesTheGame) {
    endTheRun();
    // Two frames in, the board is open but still hidden, so touches must be held back during the
    // delay too.
    frames(2);
    touchDown(3, viewForWorld(b2Vec2(500, 0)));
    frames(1);
    EXPECT_EQ(layer()->getPrimaryTouch(), nullptr) << "the game took a touch under the board";
    touchUp(3, viewForWorld(b2Vec2(500, 0)));
}

TEST_F(GameOverBoard, RestartAsksForYesThenStartsANewRun) {
    endTheRun();
    frames(130);
    tap(board()->m_restartItem);
    // m_confirmMode tells which question is being asked: 2 for restart, 1 for home.
    EXPECT_EQ(board()->m_confirmMode, 2);
    EXPECT_TRUE(board()->m_isOpen) << "restart waits for yes";
    frames(30);
    tap(board()->m_yesItem);
    EXPECT_FALSE(board()->m_isOpen);
    EXPECT_FALSE(board()->isVisible());
    // The two frames inside tap are enough for the restart: the avatar is entering again and the
    // 1234 points are gone.
    EXPECT_EQ(state(), PS_ENTER);
    EXPECT_EQ(ScoreUI::m_instance->getScore(), 0u);
    EXPECT_FALSE(ScoreKeeper::m_instance->m_isGameOver);
}

TEST_F(GameOverBoard, NoKeepsTheBoardAndHomeGoesToTheMainMenu) {
    endTheRun();
    frames(130);
    tap(board()->m_homeItem);
    EXPECT_EQ(board()->m_confirmMode, 1);
    frames(30);
    tap(board()->m_noItem);
    // Answering no leaves the board open, so home can be tapped again and this time confirmed.
    EXPECT_TRUE(board()->m_isOpen);
    frames(30);
    tap(board()->m_homeItem);
    frames(30);
    tap(board()->m_yesItem);
    frames(3);
    EXPECT_EQ(GameScene::running(), nullptr) << "home left the run";
    EXPECT_NE(ZoruGlobal::m_mainMenuScene, nullptr);
}

}  // namespace
}  // namespace world_test
