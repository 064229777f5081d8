// A HUD built on sheets of stand-in pictures, as a player would see it: the swarm gauge is the
// one its layout table describes (the babies bar fills to its share, the required marker stands at
// its share of the bar, the lives are the table's items and the whole gauge slides with the deck),
// and without a table the HUD goes on with no gauge, says so once and stays safe to call. Penalties
// fade away on their own, the combo pop-up reads upright, and a banner shows only its own caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilScreen.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ProgressBarControl.h"
#include "src/ui/ProgressBarItems.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "tests/files/TempFolder.h"
#include "tools/assetgen/GaugeItems.h"

namespace {

namespace g = assetgen::gauge;

// Frame sizes as the UI sheet draws them.
struct t_frame {
    const char* name;
    float w, h;
};
constexpr t_frame kFrames[] = {{"ui_center.png", 256, 48},
                               {"gauge_speed.png", g::kBarLength, g::kBarThickness},
                               {"gauge_limit.png", 8, 20},
                               {"gauge_bonus.png", g::kBarLength, g::kBarThickness},
                               {"gauge_blink.png", g::kBarLength, g::kBarThickness},
                               {"gauge_side_l.png", 14, 44},
                               {"gauge_side_r.png", 14, 44},
                               {"gauge_life.png", 14, 14},
                               {"st_i_bg.png", 100, 8},
                               {"st_i_zone.png", 30, 8},
                               {"st_i_mobase.png", 40, 8},
                               {"st_i_tutorial.png", 50, 8},
                               {"st_i_movelight.png", 20, 8},
                               {"checkpoint_saved.png", 60, 8},
                               // The tutorial zone's objectives and panels.
                               {"objective_01.png", 8, 8},
                               {"objective_02.png", 8, 8},
                               {"objective_03.png", 8, 8},
                               {"objective_04.png", 8, 8},
                               {"objective_05.png", 8, 8},
                               {"objective_06.png", 8, 8},
                               {"objective_ring.png", 8, 8},
                               {"objective_ring_6.png", 8, 8},
                               {"welldone.png", 8, 8},
                               {"ttr_item_frame.png", 8, 8},
                               {"ttr_shell.png", 8, 8},
                               {"ttr_bulby_01.png", 8, 8},
                               {"ttr_powerup.png", 8, 8},
                               {"ttr_text_shell.png", 8, 8},
                               {"ttr_text_bulby.png", 8, 8},
                               {"ttr_text_powerup.png", 8, 8}};

class BuiltHud : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FileUtils::instance().setWritablePath(m_saves.path());
        UserPref::Instance()->init();
        m_texture = platform::Texture::createWithImage(
            platform::Image(256, 512, std::vector<uint8_t>(256 * 512 * 4, 255)));
        m_texture->retain();
        float y = 0;
        for (const t_frame& f : kFrames) {
            platform::FrameCache::instance().addSpriteFrame(
                platform::SpriteFrame::create(m_texture, platform::Rect(0, y, f.w, f.h)), f.name);
            y += f.h;
        }
        m_root = platform::Node::create();
        m_root->retain();
        m_sheet = platform::SpriteSheet::createWithTexture(m_texture);
        m_addSheet = platform::SpriteSheet::createWithTexture(m_texture);
        m_root->addChild(m_sheet);
        m_root->addChild(m_addSheet);
    }
    void TearDown() override {
        if (m_root->isRunning()) m_root->onExit();
        delete ScoreUI::m_instance;
        delete ScoreKeeper::m_instance;
        m_root->release();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        m_texture->release();
        platform::AutoreleasePool::drain();
        delete UserPref::m_instance;
        DeviceUtil_reset();
        ZoruGlobal::reset();
        platform::FileUtils::instance().setAssetRoot("");
        platform::FileUtils::instance().setWritablePath("");
    }
    ScoreUI* build(const std::string& assetRoot) {
        platform::FileUtils::instance().setAssetRoot(assetRoot);
        ScoreUI* hud = ScoreUI::Instance();
        hud->init(m_root, m_sheet, m_addSheet, m_sheet);
        // As in a running scene: only nodes on the stage take their steps.
        m_root->onEnter();
        return hud;
    }
    // Frames of the game loop: every scheduled step (the HUD's and the gauge's) and the actions.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Scheduler::instance().tick(1.0f / 60);
            platform::ActionManager::instance().update(1.0f / 60);
        }
    }

    TempFolder m_saves;
    TempFolder m_noAssets;
    platform::Texture* m_texture = nullptr;
    platform::Node* m_root = nullptr;
    platform::SpriteSheet* m_sheet = nullptr;
    platform::SpriteSheet* m_addSheet = nullptr;
};

TEST_F(BuiltHud, TheHudDrivesTheGaugeItsTableDescribes) {
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    ProgressBarControl* gauge = hud->getGauge();
    ASSERT_NE(gauge, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hud->getLifeIcon(i), gauge->getBarItemByName("life" + std::to_string(i + 1))) << i;

    hud->initBabiesBar(60, 15);
    BarItem_Base* speed = gauge->getBarItemByName("speed");
    BarItem_Base* limit = gauge->getBarItemByName("limit");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(speed->isVisible());
    EXPECT_TRUE(limit->isVisible());
    EXPECT_FALSE(gauge->getBarItemByName("bonus")->isVisible());
    frames(1);
    EXPECT_NEAR(speed->getContentSize().width, 0, 0.01) << "a new stage starts with an empty bar";
    // The gauge lies turned -90 along the edge: along the bar is the screen's y. The marker
    // stands a quarter of the way along the bar (15 of 60), centred on that point.
    const float along = limit->getPosition().y - gauge->getPosition().y;
    EXPECT_NEAR(along + g::kMarkerWidth / 2, g::kBarX + g::kBarLength / 4.0f, 0.5)
        << "marker at a quarter of the bar";

    // Half the stage's babies fill half the bar, walking there rather than jumping.
    hud->addBabiesToBar(30);
    frames(1);
    EXPECT_LT(speed->getContentSize().width, g::kBarLength / 2.0f);
    frames(120);
    EXPECT_NEAR(speed->getContentSize().width, g::kBarLength / 2.0f, 0.01);
    EXPECT_EQ(hud->isOKToJump(), true);

    // The deck slides away with the whole gauge and comes back to the edge.
    const float outX = gauge->getPosition().x;
    EXPECT_FLOAT_EQ(outX, 48) << "the panel's far side lies on the screen's edge";
    hud->deckIn(false, false);
    frames(61);
    EXPECT_FLOAT_EQ(gauge->getPosition().x, -10);
    EXPECT_LT(hud->getLifeIcon(0)->getPosition().x, 0) << "the lives left with the panel";
    hud->deckOut(false);
    frames(61);
    EXPECT_FLOAT_EQ(gauge->getPosition().x, outX);
}

TEST_F(BuiltHud, TheBonusTimerAndItsWarningBlinkOnTheGauge) {
    ZoruGlobal::m_bonusPlanetMode = true;
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    ProgressBarControl* gauge = hud->getGauge();
    ASSERT_NE(gauge, nullptr);
    hud->initBabiesBarForBonus(0);
    BarItem_Base* bonus = gauge->getBarItemByName("bonus");
    BarItem_Base* blink = gauge->getBarItemByName("blink");
    EXPECT_TRUE(bonus->isVisible());
    EXPECT_FALSE(blink->isVisible());
    EXPECT_FALSE(gauge->getBarItemByName("speed")->isVisible());
    hud->updateBabiesBarForBonus(31);
    EXPECT_FALSE(blink->isVisible()) << "no warning above 30";
    hud->updateBabiesBarForBonus(30);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_TRUE(blink->m_blinking);
    // A jump allowed makes both side bars blink down to 77; taking it back hides them.
    hud->blinkSideBar(true);
    for (int i = 0; i < 2; ++i) {
        BarItem_Base* side = gauge->getBarItemByName(i == 0 ? "sidebg00" : "sidebg01");
        EXPECT_TRUE(side->isVisible()) << i;
        EXPECT_TRUE(side->m_blinking) << i;
    }
    // Up to full in 0.3 s and down to 77 in 0.3 s, over and over.
    int low = 255, high = 0;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        const int o = gauge->getBarItemByName("sidebg00")->getOpacity();
        if (i >= 36) low = std::min(low, o);
        high = std::max(high, o);
    }
    EXPECT_NEAR(low, 77, 3);
    EXPECT_GE(high, 250);
    hud->blinkSideBar(false);
    EXPECT_FALSE(gauge->getBarItemByName("sidebg00")->isVisible());
    EXPECT_FALSE(gauge->getBarItemByName("sidebg01")->m_blinking);
}

TEST_F(BuiltHud, WithoutItsTableTheHudGoesOnWithoutAGaugeAndSaysSoOnce) {
    testing::internal::CaptureStdout();
    ScoreUI* hud = build(m_noAssets.path() + "/");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(hud->getGauge(), nullptr);
    size_t lines = 0;
    for (size_t at = log.find("no swarm gauge"); at != std::string::npos;
         at = log.find("no swarm gauge", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;

    // Everything that would drive the gauge still answers; the rules do not need it.
    hud->initBabiesBar(50, 20);
    hud->addBabiesToBar(25);
    EXPECT_TRUE(hud->isOKToJump());
    hud->setLife(2, false);
    hud->blinkSideBar(true);
    hud->triggerLifeEffect();
    hud->initBabiesBarForBonus(0);
    hud->updateBabiesBarForBonus(12);
    hud->deckIn(false, false);
    frames(70);
    hud->deckOut(false);
    frames(70);
    hud->resetBabiesBar();
    EXPECT_EQ(hud->getLifeIcon(0), nullptr);
    EXPECT_TRUE(hud->m_deckOut);
}

}  // namespace

namespace {

// Penalties run their two seconds and vanish; a flurry of hits keeps the newest showing.
TEST_F(BuiltHud, PenaltiesFadeAwayAndAFlurryKeepsTheNewest) {
    ZoruGlobal::m_bonusPlanetMode = true;
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    hud->initBonusPlanetScore(true);
    hud->addBonusScore(1000);
    hud->reduceBonusScoreTenPercent();
    EXPECT_EQ(hud->getBonusScore(), 900u);
    EXPECT_EQ(hud->minusTenShowing(), 1);
    frames(119);
    EXPECT_EQ(hud->minusTenShowing(), 1) << "shown for two seconds";
    frames(2);
    EXPECT_EQ(hud->minusTenShowing(), 0);
    for (int i = 0; i < ScoreUI::kMinusTenSlots + 3; ++i) {
        hud->reduceBonusScoreTenPercent();
        frames(1);
    }
    EXPECT_EQ(hud->minusTenShowing(), ScoreUI::kMinusTenSlots);
    // The newest is the one just started: at the centre, small.
    float youngest = 2;
    for (const ScoreUI::t_minusTenData& r : hud->m_minusTen)
        if (r.active) youngest = std::min(youngest, r.age);
    EXPECT_LE(youngest, 1.0f / 60 + 1e-4f);
    frames(130);
    EXPECT_EQ(hud->minusTenShowing(), 0);
    for (const ScoreUI::t_minusTenData& r : hud->m_minusTen)
        EXPECT_TRUE(r.label == nullptr || !r.label->isVisible());
}

}  // namespace

namespace {

// The combo pop-up reads upright like the penalty beside it, whichever way the device is held.
TEST_F(BuiltHud, TheComboNumberReadsUprightLikeThePenalty) {
    ZoruGlobal::m_bonusPlanetMode = true;
    // Held upright, as a phone is played.
    UserPref::Instance()->didAccelerate(0, -1, 0);
    DeviceUtil_checkUIOrientation();
    ASSERT_NE(Util::getOrientationAngle(), 0.0f);
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    hud->initBonusPlanetScore(true);
    hud->addBonusScore(100);
    hud->setComboText(5);
    hud->reduceBonusScoreTenPercent();
    frames(40);
    const ScoreUI::t_minusTenData* penalty = nullptr;
    for (const ScoreUI::t_minusTenData& r : hud->m_minusTen)
        if (r.active) penalty = &r;
    ASSERT_NE(penalty, nullptr);
    ASSERT_NE(hud->getComboLabel(), nullptr);
    EXPECT_NEAR(hud->getComboLabel()->getRotation(), penalty->label->getRotation(), 0.5f);
}

}  // namespace

namespace {

// How many sprites showing the named frame are visible in the sheet.
int visibleOf(platform::SpriteSheet* sheet, const char* frame) {
    platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(frame);
    int n = 0;
    for (platform::Node* child : sheet->getChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child);
        n += sprite != nullptr && sprite->isVisible() && sprite->isFrameDisplayed(f);
    }
    return n;
}

// A banner started while another still shows carries only its own caption.
TEST_F(BuiltHud, ABannerOverAnEarlierOneShowsOnlyItsOwnCaption) {
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    hud->startInStage(10002, false);
    frames(40);
    EXPECT_EQ(visibleOf(m_addSheet, "st_i_zone.png"), 1);
    ZoruGlobal::m_bonusPlanetMode = true;
    hud->startInStage(10001, false);
    frames(40);
    EXPECT_EQ(visibleOf(m_addSheet, "st_i_mobase.png"), 1);
    EXPECT_EQ(visibleOf(m_addSheet, "st_i_zone.png"), 0) << "the zone's caption went with its banner";
    frames(120);
    EXPECT_EQ(visibleOf(m_addSheet, "st_i_mobase.png"), 0) << "and the banner ends";
}

}  // namespace

namespace {

// Everything the HUD and its sheets hold, counted down the tree.
size_t treeSize(const platform::Node* node) {
    size_t n = 1;
    for (const platform::Node* child : node->getChildren()) n += treeSize(child);
    return n;
}

TEST_F(BuiltHud, StartingTheTutorialZonesOverlayAgainLeavesOneSetOfItsPictures) {
    ScoreUI* hud = build(MORVALIND_ASSET_DIR "/");
    ZoruGlobal::m_isTutorialZoneMode = true;
    const size_t before = treeSize(m_root);
    hud->initializeInteractiveTutorial();
    frames(30);
    const size_t once = treeSize(m_root);
    EXPECT_GT(once, before + 20) << "icons, rings, panels, labels and streaks were made";
    hud->initializeInteractiveTutorial();
    frames(30);
    EXPECT_EQ(treeSize(m_root), once);
    hud->finalizeInteractiveTutorial();
    EXPECT_EQ(treeSize(m_root), before) << "nothing of it is left behind";
}

}  // namespace
