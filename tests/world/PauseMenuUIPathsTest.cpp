// The pause menu's paths in a real run: the run stands still under it and goes on after resume;
// restart from the checkpoint and home do what they say after yes; no slides the two back and
// they take no tap on the way; the captions and the checkpoint button follow the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "src/world/PlanetDataContainer.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

// Plays a real run and works the pause menu by touches on its nodes, then reads the effect off the
// run itself: the play clock, the avatar's position, the zone, the running scene. Most tests begin
// with startAndPause(), which leaves the menu open over a frozen run. Resume acts on one tap,
// while replay, home and checkpoint need a second tap on yes, with frames in between for yes and
// no to slide out. The menu is reached through ScoreUI::m_instance and looked up afresh on each
// use.
class PauseMenuPaths : public GameLayerDriving {
protected:
    // Null while there is no HUD. startAndPause() asserts on it, so the tests that begin there use
    // menu() unchecked.
    static PauseMenuUI* menu() {
        return ScoreUI::m_instance != nullptr ? ScoreUI::m_instance->getPauseMenu() : nullptr;
    }
    static bool paused() { return ScoreUI::m_instance != nullptr && ScoreUI::m_instance->isPaused(); }

    // A node's position is relative to its parent, so the parent converts it to world space before
    // viewOf() makes a touch point of it. Each tap runs two frames, one after the press and one
    // after the release. A failed ASSERT leaves only this helper, not the calling test.
    void tapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        const platform::Vec2 gl = node->getParent()->convertToWorldSpace(node->getPosition());
        touchDown(7, viewOf(gl));
        frames(1);
        touchUp(7, viewOf(gl));
        frames(1);
    }
    void tap(const Util::t_menuItemData& item) { tapNode(item.node); }
    void tapPauseArea() {
        platform::Menu* button = ScoreUI::m_instance->getPauseButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << "the pause area shows once the deck is out";
        ASSERT_FALSE(button->getChildren().empty());
        tapNode(button->getChildren().front());
    }
    void startAndPause() {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(waitForInnerPlay());
        // The pause area stays hidden until the deck is out, and tapPauseArea() fails on a hidden
        // one.
        frames(90);
        ASSERT_NE(menu(), nullptr);
        ASSERT_NO_FATAL_FAILURE(tapPauseArea());
        ASSERT_TRUE(menu()->isOpen());
        ASSERT_TRUE(paused());
    }
};

TEST_F(PauseMenuPaths, ThePauseAreaFreezesTheRunAndResumeLetsItGo) {
    ASSERT_NO_FATAL_FAILURE(startAndPause());
    // Read with the menu already open, so a difference 120 frames later is not due to the frames
    // the pause tap took.
    const uint64_t playTime = ScoreKeeper::m_instance->m_playTime;
    const b2Vec2 at = player()->m_jelly->getPosition();
    frames(120);
    EXPECT_EQ(ScoreKeeper::m_instance->m_playTime, playTime) << "the clock ran under the menu";
    EXPECT_EQ(player()->m_jelly->getPosition().x, at.x);
    EXPECT_FALSE(menu()->m_checkpointItem.node->isVisible()) << "no checkpoint was saved";
    EXPECT_TRUE(menu()->m_zoneCaption->isVisible());
    EXPECT_EQ(menu()->m_zoneLabel->getString(), "0") << "zone 1 reads as 0, the first zone after the start";
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR")) screenshot(std::string(dir) + "/pause-menu.png");
    tap(menu()->m_resumeItem);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(paused());
    frames(130);
    EXPECT_GT(ScoreKeeper::m_instance->m_playTime, playTime) << "the run goes on after resume";
}

TEST_F(PauseMenuPaths, NoSlidesYesAndNoBackAndATapOnTheWayDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(startAndPause());
    tap(menu()->m_replayItem);
    frames(30);
    const int16_t before = state();
    tap(menu()->m_noItem);
    EXPECT_TRUE(menu()->m_resumeItem.node->isEnabled()) << "the main buttons work again at once";
    // Still sliding back: a tap on yes must not restart the run that was just kept.
    ASSERT_TRUE(menu()->m_yesItem.node->isVisible());
    tap(menu()->m_yesItem);
    EXPECT_TRUE(menu()->isOpen());
    EXPECT_EQ(state(), before);
    // With the frame after the release of no and the two of the yes tap, these 18 give the slide
    // 21 frames to finish and hide both items.
    frames(18);
    EXPECT_FALSE(menu()->m_yesItem.node->isVisible());
    EXPECT_FALSE(menu()->m_noItem.node->isVisible());
    const platform::Vec2 yes = menu()->m_yesItem.node->getPosition();
    const platform::Vec2 replay = menu()->m_replayItem.node->getPosition();
    EXPECT_NEAR(yes.x, replay.x, 12) << "yes went back into the replay button";
    EXPECT_NEAR(yes.y, replay.y, 12);
    tap(menu()->m_resumeItem);
    EXPECT_FALSE(paused());
}

TEST_F(PauseMenuPaths, ContinueFromTheCheckpointRestartsAtTheSavedZone) {
    const int32_t planet = 10003;
    const int32_t stage = PlanetDataContainer::Instance()->getStageId(planet);
    ASSERT_NE(stage, 0);
    ASSERT_TRUE(startRun());
    // The checkpoint goes in between the start of the run and the pause, so that the menu finds it
    // on opening; startAndPause() leaves no room for that.
    t_runState run;
    run.zone = 5;
    run.life = 3;
    ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, planet, stage));
    ASSERT_TRUE(waitForInnerPlay());
    frames(90);
    ASSERT_NO_FATAL_FAILURE(tapPauseArea());
    ASSERT_TRUE(menu()->isOpen());
    ASSERT_TRUE(menu()->m_checkpointItem.node->isVisible());
    // Zones are shown one lower than they are stored: the saved 5 reads as 4, just as zone 1 reads
    // as 0.
    EXPECT_EQ(menu()->m_checkpointLabel->getString(), "4");
    tap(menu()->m_checkpointItem);
    EXPECT_EQ(menu()->m_confirmMode, 3);
    frames(30);
    tap(menu()->m_yesItem);
    frames(1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, planet);
    EXPECT_EQ(ScoreKeeper::m_instance->m_zone, 5);
}

TEST_F(PauseMenuPaths, HomeLeavesTheRunAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startAndPause());
    tap(menu()->m_homeItem);
    EXPECT_EQ(menu()->m_confirmMode, 1);
    frames(30);
    tap(menu()->m_yesItem);
    // The checks below ask the scene globals and not menu(), as no run is expected to be left.
    frames(3);
    EXPECT_EQ(GameScene::running(), nullptr);
    EXPECT_NE(ZoruGlobal::m_mainMenuScene, nullptr);
}

TEST_F(PauseMenuPaths, TheCaptionSaysWhereTheRunIs) {
    ASSERT_NO_FATAL_FAILURE(startAndPause());
    // Closes the menu so that each case below opens it itself; the captions are checked right
    // after readyToOpenMenu(), with no frame in between.
    tap(menu()->m_resumeItem);
    struct Case {
        const char* what;
        bool bonus;
        bool tutorial;
        bool zone, bonusCaption, tutorialCaption, replay;
    };
    const Case cases[] = {
        {"a zone", false, false, true, false, false, true},
        {"the bonus planet", true, false, false, true, false, true},
        {"the tutorial zone", false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoruGlobal::m_bonusPlanetMode = c.bonus;
        ZoruGlobal::m_isTutorialZoneMode = c.tutorial;
        menu()->readyToOpenMenu();
        EXPECT_EQ(menu()->m_zoneCaption->isVisible(), c.zone);
        EXPECT_EQ(menu()->m_zoneLabel->isVisible(), c.zone);
        EXPECT_EQ(menu()->m_bonusCaption->isVisible(), c.bonusCaption);
        EXPECT_EQ(menu()->m_tutorialCaption->isVisible(), c.tutorialCaption);
        EXPECT_EQ(menu()->m_replayItem.node->isVisible(), c.replay);
        menu()->readyToCloseMenu();
    }
    // The flags are globals and outlast this test. The loop holds only EXPECTs, so a failed case
    // still gets here.
    ZoruGlobal::m_bonusPlanetMode = false;
    ZoruGlobal::m_isTutorialZoneMode = false;
}

}  // namespace
}  // namespace world_test
