// The pause menu in a real run: the pause area over the gauge opens it and freezes the stage,
// resume goes on, replay asks for yes and restarts, and the game-over board keeps it shut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

// Brings a real run to inner play and checks what the pause menu does to it: the stage stands
// still, the run restarts after a yes, or the menu refuses to open. The first two tests let 70
// frames pass and tap the pause area; the game-over test calls the menu directly. hud() and
// pause() read the shared ScoreUI instance without a null check, so startRun() must have succeeded
// before either is used.
class PauseInRun : public GameLayerDriving {
protected:
    static ScoreUI* hud() { return ScoreUI::m_instance; }
    static PauseMenuUI* pause() { return hud()->getPauseMenu(); }
    void tapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        const platform::Vec2 gl = node->getParent()->convertToWorldSpace(node->getPosition());
        touchDown(7, viewOf(gl));
        frames(1);
        touchUp(7, viewOf(gl));
        frames(1);
    }
    void tapPauseArea() {
        ASSERT_NE(hud()->getPauseButton(), nullptr);
        ASSERT_FALSE(hud()->getPauseButton()->getChildren().empty());
        tapNode(hud()->getPauseButton()->getChildren()[0]);
    }
};

TEST_F(PauseInRun, ThePauseAreaOpensTheMenuAndTheStageStandsStill) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(70);
    tapPauseArea();
    ASSERT_NE(pause(), nullptr);
    EXPECT_TRUE(pause()->isOpen());
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_EQ(pause()->m_zoneLabel->getString(), "0");
    EXPECT_FALSE(pause()->m_checkpointItem.node->isVisible()) << "no checkpoint was saved";
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR")) screenshot(std::string(dir) + "/pause-menu.png");
    // Taken with the menu already open, so the frames run by the pause tap itself do not count as
    // movement.
    const b2Vec2 before = head();
    frames(30);
    EXPECT_EQ(head().x, before.x) << "the stage moved under the pause menu";
    EXPECT_EQ(head().y, before.y);
    tapNode(pause()->m_resumeItem.node);
    EXPECT_FALSE(pause()->isOpen());
    EXPECT_FALSE(hud()->isPaused());
}

TEST_F(PauseInRun, ReplayAsksForYesAndRestartsTheRun) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(70);
    // The zero score at the end proves a restart only if the run had points before it.
    hud()->addScore(500);
    tapPauseArea();
    ASSERT_TRUE(pause()->isOpen());
    tapNode(pause()->m_replayItem.node);
    EXPECT_EQ(pause()->m_confirmMode, 2);
    frames(30);
    tapNode(pause()->m_noItem.node);
    EXPECT_TRUE(pause()->isOpen());
    frames(30);
    EXPECT_FALSE(pause()->m_noItem.node->isVisible()) << "no slides back and hides";
    // Asks a second time, which also shows that backing out with no leaves replay usable.
    tapNode(pause()->m_replayItem.node);
    frames(30);
    tapNode(pause()->m_yesItem.node);
    EXPECT_FALSE(pause()->isOpen());
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_EQ(state(), PS_ENTER);
    EXPECT_EQ(hud()->getScore(), 0u);
}

TEST_F(PauseInRun, TheMenuStaysShutOverTheGameOverBoard) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ScoreKeeper::m_instance->triggerGameOver();
    frames(130);
    // Called directly rather than by a tap, so that staying shut is the menu's own answer and not
    // a touch that missed the button.
    pause()->readyToOpenMenu();
    EXPECT_FALSE(pause()->isOpen());
}

}  // namespace
}  // namespace world_test
