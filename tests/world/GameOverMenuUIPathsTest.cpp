// The game-over board's way back in from the checkpoint: its checkpoint button shows the saved
// zone and, without asking, starts the run again at that zone with the saved score and lives.
#include <gtest/gtest.h>

#include "platform/render/MenuItem.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "src/world/PlanetDataContainer.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

// The button is reached by screen position through the touch entry points, so the tap must land on
// it as a finger would.
class GameOverPaths : public GameLayerDriving {
protected:
    GameOverMenuUI* board() { return scene() != nullptr ? scene()->getGameOverMenuUI() : nullptr; }
    void tap(const Util::t_menuItemData& item) {
        ASSERT_NE(item.node, nullptr);
        // A node's position is in its parent's space, so the parent converts it; viewOf then turns
        // the GL point into the coordinates touchDown takes.
        const platform::Vec2 gl = item.node->getParent()->convertToWorldSpace(item.node->getPosition());
        touchDown(7, viewOf(gl));
        frames(1);
        touchUp(7, viewOf(gl));
        frames(1);
    }
};

TEST_F(GameOverPaths, TheCheckpointButtonStartsAgainAtTheSavedZone) {
    const int32_t planet = 10003;
    const int32_t stage = PlanetDataContainer::Instance()->getStageId(planet);
    ASSERT_NE(stage, 0);
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    t_runState run;
    run.zone = 4;
    run.life = 2;
    run.score = 777;
    // Saved only once the run is going, because starting a new run outside the tutorial drops a
    // stored checkpoint.
    ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, planet, stage));
    // Moves the live score away from 777, so the 777 read at the end must come from the
    // checkpoint.
    ScoreUI::m_instance->addScore(5000);
    ScoreKeeper::m_instance->triggerGameOver();
    // 130 frames at 60 a second is about 2.2 s, past the board's 1.5 s delay.
    frames(130);
    ASSERT_TRUE(board()->isVisible());
    ASSERT_TRUE(board()->m_checkpointItem.node->isVisible());
    // The label shows one less than the stored zone: 4 is saved, 3 is shown.
    EXPECT_EQ(board()->m_checkpointLabel->getString(), "3");
    tap(board()->m_checkpointItem);
    frames(1);
    EXPECT_FALSE(board()->m_isOpen) << "no yes is asked for";
    EXPECT_FALSE(board()->isVisible());
    EXPECT_FALSE(ScoreKeeper::m_instance->m_isGameOver);
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, planet);
    EXPECT_EQ(ScoreKeeper::m_instance->m_zone, 4);
    EXPECT_EQ(ScoreUI::m_instance->getScore(), 777u);
    EXPECT_EQ(player()->m_carriedLife, 2);
}

}  // namespace
}  // namespace world_test
