// The star counter of the outer flight: each colour's count out of eight from the profile of
// the game mode, complete colours spinning, and the fade after four seconds.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/UserPref.h"
#include "src/ui/BonusUI.h"
#include "src/ui/SimpleLabel.h"
#include "tests/files/TempFolder.h"

namespace {

class BonusUITest : public ::testing::Test {
protected:
    // The writable path points at the temporary folder before the profile is initialised, and the
    // frames are loaded before a test builds its panel.
    void SetUp() override {
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FileUtils::instance().setWritablePath(m_dir.path());
        platform::FrameCache::instance().addSpriteFramesWithFile("UIPack000.plist");
        platform::FrameCache::instance().addSpriteFramesWithFile("UIPackAdd000.plist");
        UserPref::Instance()->init();
        m_parent = platform::Node::create();
        // The test's own reference keeps the parent alive across an autorelease drain; TearDown
        // gives it back.
        m_parent->retain();
    }
    void TearDown() override {
        // The panel goes before the parent it hangs on. A test that has already deleted it leaves
        // a null instance, and deleting null does nothing.
        delete BonusUI::m_instance;
        m_parent->release();
        delete UserPref::m_instance;
        platform::Scheduler::instance().unscheduleAll();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        ZoruGlobal::reset();
        platform::FileUtils::instance().setWritablePath("");
    }
    // Star counts of the current mode: blue, green, orange, purple.
    void stars(uint32_t blue, uint32_t green, uint32_t orange, uint32_t purple) {
        UserPref* pref = UserPref::Instance();
        const uint32_t counts[4] = {blue, green, orange, purple};
        // The ids are not consecutive (10001 is skipped), so they are listed here in the same
        // order as the counts.
        const int32_t planets[4] = {10000, 10002, 10003, 10004};
        for (int k = 0; k < 4; ++k) pref->addStarCount(planets[k], counts[k]);
    }
    BonusUI* build() {
        BonusUI* panel = BonusUI::Instance();
        panel->init(m_parent);
        return panel;
    }

    TempFolder m_dir;
    platform::Node* m_parent = nullptr;
};

TEST_F(BonusUITest, EachColourShowsItsCountOutOfEightAndOnlyCompleteOnesSpin) {
    // One count below eight, one exactly eight, one above and one empty: 9 is shown uncapped as
    // 9/8 and still counts as complete.
    stars(7, 8, 9, 0);
    BonusUI* panel = build();
    const char* texts[4] = {"7/8", "8/8", "9/8", "0/8"};
    const bool complete[4] = {false, true, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(panel->m_counts[k]->getString(), texts[k]) << "colour " << k;
        EXPECT_EQ(panel->m_complete[k], complete[k]) << "colour " << k;
    }
    EXPECT_FALSE(panel->m_allComplete);
    for (int i = 0; i < 30; ++i) panel->updateStarAnim(1.0f / 60);
    EXPECT_NE(panel->m_stars[1]->getRotation(), 0.0f) << "a complete colour spins";
    EXPECT_EQ(panel->m_stars[0]->getRotation(), 0.0f) << "an incomplete colour stays still";
    // The background turns only when all four colours are complete, and here two are not.
    EXPECT_EQ(panel->m_background->getRotation(), 0.0f);
}

TEST_F(BonusUITest, AllFourCompleteTurnTheSecondBackground) {
    stars(8, 8, 8, 8);
    BonusUI* panel = build();
    EXPECT_TRUE(panel->m_allComplete);
    for (int i = 0; i < 60; ++i) panel->updateStarAnim(1.0f / 60);
    // Sixty steps make one second, so the expected turn is ten degrees a second in the negative
    // direction.
    EXPECT_NEAR(panel->m_background->getRotation(), -10.0f, 0.5f);
}

TEST_F(BonusUITest, ThePanelFadesOutAfterFourSecondsAndHides) {
    BonusUI* panel = build();
    auto run = [&](float seconds) {
        // Adding a half rounds to the nearest step, so a product just under a whole number does
        // not lose one: 4.0 gives 240 steps, 0.5 gives 30 and 0.6 gives 36.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) panel->updateStarAnim(1.0f / 60);
    };
    run(4.0f);
    // The fade lasts a second, about 4.25 of opacity a step, so 250 tolerates a fade that starts
    // one step early through rounding.
    EXPECT_GE(panel->m_background->getOpacity(), 250);
    run(0.5f);
    // Half-way through the fade 255 has dropped to about 128; the margin of 8 is nearly two steps.
    EXPECT_NEAR(panel->m_background->getOpacity(), 128, 8);
    // Brings the total to 5.1 seconds, just past the end of the fade at 5.
    run(0.6f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->m_background->getOpacity(), 0);
}

TEST_F(BonusUITest, APanelTakenDownInTheFrameItWasBuiltLeavesNothingBehind) {
    // The flight builds the panel and the zone change takes it down; both may fall in one frame,
    // before the frame's autorelease pool is drained.
    BonusUI* panel = build();
    ASSERT_EQ(m_parent->getChildrenCount(), 1u);
    // Deleted before the drain on purpose: the panel must leave its parent at once, and the later
    // drain must cope with whatever the pool still refers to.
    delete panel;
    EXPECT_EQ(BonusUI::m_instance, nullptr);
    EXPECT_EQ(m_parent->getChildrenCount(), 0u);
    platform::AutoreleasePool::drain();
    // And the next flight builds a fresh one.
    EXPECT_EQ(build()->m_counts[0]->getString(), "0/8");
    EXPECT_EQ(m_parent->getChildrenCount(), 1u);
}

TEST_F(BonusUITest, CasualAndAdvancedModesCountTheirOwnStars) {
    UserPref::Instance()->switchGameMode(GAME_MODE_ADVANCED);
    stars(5, 0, 0, 0);
    UserPref::Instance()->switchGameMode(GAME_MODE_CASUAL);
    // The two modes get different counts so that a shared one is noticed: added together they
    // would read 7/8.
    stars(2, 0, 0, 0);
    EXPECT_EQ(build()->m_counts[0]->getString(), "2/8");
    // The casual panel is removed first, so the next build makes a new one under the advanced
    // mode.
    delete BonusUI::m_instance;
    UserPref::Instance()->switchGameMode(GAME_MODE_ADVANCED);
    EXPECT_EQ(build()->m_counts[0]->getString(), "5/8");
}

}  // namespace
