// The HUD's moments as a player holding the phone upright sees them, on a phone and on a tablet:
// the stage banner, the bonus planet in its key phase (timer bar blinking, bonus score, combo,
// penalties, a how-to picture), the end-of-zone count with its stars, the star counter of the
// outer flight, and each stage of the tutorial zone. Each moment is checked for what the player
// must see there; with MORVALIND_SHOT_DIR set the frames are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/BonusUI.h"
#include "src/ui/ProgressBarControl.h"
#include "src/ui/ProgressBarItems.h"
#include "src/ui/ScoreUI.h"
#include "src/world/Player.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

class HudScreens : public GameLayerDriving, public ::testing::WithParamInterface<bool> {
protected:
    bool tablet() const override { return GetParam(); }
    void shot(const std::string& name) {
        const char* dir = std::getenv("MORVALIND_SHOT_DIR");
        if (dir == nullptr) return;
        EXPECT_TRUE(screenshot(std::string(dir) + "/" + name + (tablet() ? "-tablet" : "-phone") + ".png"));
    }
    static ScoreUI* hud() { return ScoreUI::m_instance; }
    static ScoreKeeper* keeper() { return ScoreKeeper::m_instance; }
    // A node's box lies on the screen.
    static bool onScreen(const platform::Node* node) {
        const platform::Size win = platform::Director::instance().getWinSize();
        const platform::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        return p.x >= 0 && p.x <= win.width && p.y >= 0 && p.y <= win.height;
    }
    // Stars of that colour sitting on their slots (drawn at their own size) anywhere in the HUD.
    static int landedStars(const platform::Node* node, const char* frame) {
        platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(frame);
        int n = 0;
        const auto* sprite = dynamic_cast<const platform::Sprite*>(node);
        if (sprite != nullptr && f != nullptr && sprite->isVisible() && sprite->isFrameDisplayed(f) &&
            sprite->getScale() == 1.0f)
            ++n;
        for (const platform::Node* child : node->getChildren()) n += landedStars(child, frame);
        return n;
    }
    bool waitForTutorialStage(int32_t stage) {
        for (int i = 0; i < 900 && keeper()->m_tutorialStage != stage; ++i) frames(1);
        return keeper()->m_tutorialStage == stage;
    }
};

TEST_P(HudScreens, TheStageBannerAndTheBonusPlanetInItsKeyPhase) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    // On to the green planet: its banner names the zone just finished and the saved checkpoint.
    ZoruGlobal::m_currentPlanetID = 10002;
    player()->m_state = PS_ZONE_CHANGE;
    frames(1);
    bool banner = false;
    for (int i = 0; i < 900 && !banner; ++i) {
        frames(1);
        banner = hud()->m_stageTimer > 1.2f && hud()->m_stageTimer < 1.8f;
    }
    ASSERT_TRUE(banner) << "the next stage's banner shows";
    EXPECT_EQ(keeper()->m_zone, 2);
    shot("banner-zone2");

    ASSERT_TRUE(waitForInnerPlay());
    ZoruGlobal::m_currentPlanetID = 10001;
    player()->m_state = PS_ZONE_CHANGE;
    frames(1);
    ASSERT_TRUE(ZoruGlobal::m_bonusPlanetMode);
    ASSERT_TRUE(waitForInnerPlay(900));
    // The countdown runs out: the key phase, with 20 seconds left.
    ASSERT_EQ(keeper()->m_bonusState, 0);
    keeper()->m_bonusTimer = 0.01f;
    frames(2);
    ASSERT_EQ(keeper()->m_bonusState, 1);
    keeper()->m_bonusTimer = 20.0f;
    hud()->addBonusScore(4800);
    for (int i = 0; i < 3; ++i) keeper()->addMonsterKillScore(103);
    frames(30);
    keeper()->reduceBonusPlanetLife();
    frames(20);
    keeper()->reduceBonusPlanetLife();
    frames(10);
    ProgressBarControl* gauge = hud()->getGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->getBarItemByName("bonus")->isVisible());
    EXPECT_TRUE(gauge->getBarItemByName("blink")->isVisible()) << "the warning blinks in the key phase";
    EXPECT_FALSE(gauge->getBarItemByName("speed")->isVisible());
    EXPECT_EQ(hud()->minusTenShowing(), 2);
    shot("hud-bonus-key-phase");
}

TEST_P(HudScreens, TheEndOfZoneCountWithItsStarsAndTheStarCounter) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(30);
    keeper()->m_zone = 2;
    hud()->initBabiesCounting(1840, 3, 10002);
    EXPECT_EQ(hud()->m_countTarget, 2208u) << "three stars add a fifth";
    // The green stars land on their slots one after another, 0.3 s each.
    const int landedAt[4] = {10, 28, 46, 64};
    int frame = 0;
    for (int landed = 0; landed < 4; ++landed) {
        frames(landedAt[landed] - frame);
        frame = landedAt[landed];
        EXPECT_EQ(landedStars(hud(), "ui_star_green.png"), landed) << "after " << frame << " frames";
    }
    frames(150 - frame);
    EXPECT_TRUE(hud()->isBabiesCountingFinished());
    shot("end-of-zone-count");
    hud()->releaseBabiesCounting();
    EXPECT_EQ(hud()->getScore(), 2208u);

    // The star counter of an outer flight: blue and green complete, orange on its way.
    UserPref* profile = UserPref::Instance();
    const int counts[4] = {8, 9, 3, 0};
    for (int k = 0; k < 4; ++k)
        profile->checkAndUpdateGeneric(static_cast<userPrefDefaultENUM>(UP_BLUE_STAR_CNT + k),
                                       static_cast<uint64_t>(counts[k]), false);
    delete BonusUI::m_instance;
    BonusUI::Instance()->init(layer()->getParent());
    frames(40);
    ASSERT_TRUE(BonusUI::m_instance->isVisible());
    EXPECT_TRUE(onScreen(BonusUI::m_instance));
    shot("bonus-star-counter");
}

TEST_P(HudScreens, EachStageOfTheTutorialZone) {
    ASSERT_TRUE(startRun(false, false));
    ASSERT_TRUE(ZoruGlobal::m_isTutorialZoneMode);
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_TRUE(waitForTutorialStage(1));
    frames(20);
    shot("tutorial-stage1");
    for (int i = 0; i < 6; ++i) keeper()->addReleaseBabiesEggScore(1, 0, false);
    frames(10);
    EXPECT_EQ(hud()->m_counterValues[0], 6) << "the eggs counter follows";
    shot("tutorial-stage1-counting");
    for (int i = 0; i < 4; ++i) keeper()->addReleaseBabiesEggScore(1, 0, false);
    frames(40);
    shot("tutorial-stage1-well-done");
    ASSERT_TRUE(waitForTutorialStage(2));
    frames(5 * 60);
    shot("tutorial-stage2");
    // Its sentinels may well catch the idle avatar; take the 20 seconds as survived.
    keeper()->m_tutorialTime = 19.9f;
    ASSERT_TRUE(waitForTutorialStage(3));
    for (int i = 0; i < 3; ++i) {
        keeper()->interactiveTutorial_hitWithTail();
        keeper()->addMonsterKillScore(5);
    }
    frames(20);
    EXPECT_EQ(hud()->m_counterValues[1], 3) << "row 1 counts the tail hits";
    EXPECT_EQ(hud()->m_counterValues[0], 3) << "row 0 the sentinels";
    shot("tutorial-stage3");
    for (int i = 0; i < 2; ++i) {
        keeper()->interactiveTutorial_hitWithTail();
        keeper()->addMonsterKillScore(5);
    }
    ASSERT_TRUE(waitForTutorialStage(4));
    frames(20);
    shot("tutorial-stage4");
    EXPECT_FALSE(hud()->isOKToJump());
    // The last stage: the way out opens.
    keeper()->m_tutorialPowerKills = 10;
    keeper()->interactiveTutorial_stageDataChanged();
    ASSERT_TRUE(waitForTutorialStage(5));
    EXPECT_EQ(hud()->isOKToJump(), hud()->m_gaugeCount >= hud()->m_gaugeRequired)
        << "the last stage leaves only the babies to gather";
    hud()->addBabiesToBar(hud()->m_gaugeRequired);
    frames(20);
    EXPECT_TRUE(hud()->isOKToJump());
    shot("tutorial-stage5");
}

INSTANTIATE_TEST_SUITE_P(Devices, HudScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "tablet" : "phone";
                         });

}  // namespace
}  // namespace world_test
