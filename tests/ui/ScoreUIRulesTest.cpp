// The HUD's own rules: when the jump out is allowed, the gauge's floor, the star bonus of the
// end-of-zone count, and that the HUD can be asked before it is built.
#include <gtest/gtest.h>

#include "platform/files/FileUtils.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ScoreUI.h"
#include "tests/files/TempFolder.h"

namespace {

// The HUD and its helpers are process-wide singletons, so they are built for one test and deleted
// after it; otherwise a score or gauge count would carry over into the next.
class ScoreUIRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder is set first, so whatever UserPref reads or writes through the
        // writable path lands there.
        platform::FileUtils::instance().setWritablePath(m_dir.path());
        UserPref::Instance()->init();
        hud = ScoreUI::Instance();
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also works for tests that made no
        // ScoreKeeper.
        delete ScoreUI::m_instance;
        delete ScoreKeeper::m_instance;
        delete UserPref::m_instance;
        ZoruGlobal::reset();
        // m_dir is destroyed with the fixture, after TearDown, so the path lets go of the folder
        // first.
        platform::FileUtils::instance().setWritablePath("");
    }
    void frames(int n) {
        // Sixty frames make one second of HUD time.
        for (int i = 0; i < n; ++i) hud->update(1.0f / 60);
    }

    TempFolder m_dir;
    ScoreUI* hud = nullptr;
};

TEST_F(ScoreUIRules, OffTheBonusPlanetTheJumpOpensExactlyAtTheRequiredCount) {
    hud->initBabiesBar(100, 30);
    struct t_case {
        int32_t add;
        bool ok;
    };
    // Cumulative: 29, 30, 31, then a death brings it back to 30 and another to 29.
    const t_case cases[] = {{29, false}, {1, true}, {1, true}, {-1, true}, {-1, false}};
    // Used for the failure message only; the HUD keeps its own running count.
    int32_t count = 0;
    for (const t_case& c : cases) {
        hud->addBabiesToBar(c.add);
        count += c.add;
        EXPECT_EQ(hud->isOKToJump(), c.ok) << "with " << count << " babies";
    }
}

TEST_F(ScoreUIRules, OnTheBonusPlanetOnlyTheTakenKeyInTheKeyPhaseOpensTheJump) {
    ZoruGlobal::m_bonusPlanetMode = true;
    hud->addBabiesToBar(500);
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    struct t_case {
        int16_t phase;
        bool keyTaken;
        bool ok;
    };
    // Phase 1 and the taken key are both needed: the key fails in phases 0 and 2, and phase 1
    // fails without it.
    const t_case cases[] = {{0, true, false}, {1, false, false}, {1, true, true}, {2, true, false}};
    for (const t_case& c : cases) {
        keeper->m_bonusState = c.phase;
        keeper->m_bonusKeyTaken = c.keyTaken;
        EXPECT_EQ(hud->isOKToJump(), c.ok) << "phase " << c.phase << " key " << c.keyTaken;
    }
}

TEST_F(ScoreUIRules, TheTutorialZoneKeepsTheJumpClosedBeforeItsLastStage) {
    ZoruGlobal::m_isTutorialZoneMode = true;
    // 50 babies against 20 required, so only the stage can keep the jump closed.
    hud->initBabiesBar(100, 20);
    hud->addBabiesToBar(50);
    for (int32_t stage : {-1, 1, 4}) {
        hud->m_interactiveStage = stage;
        EXPECT_FALSE(hud->isOKToJump()) << "stage " << stage;
    }
    hud->m_interactiveStage = 5;
    EXPECT_TRUE(hud->isOKToJump());
}

TEST_F(ScoreUIRules, TheGaugeNeverCountsBelowZero) {
    hud->initBabiesBar(100, 30);
    hud->addBabiesToBar(3);
    // 3 - 5 would be -2. The later +2 must then give 2 and not 0, which shows that the floor is
    // applied to the stored count.
    hud->addBabiesToBar(-5);
    EXPECT_EQ(hud->m_gaugeCount, 0);
    hud->addBabiesToBar(2);
    EXPECT_EQ(hud->m_gaugeCount, 2);
}

TEST_F(ScoreUIRules, StarsRaiseTheCountedPoints) {
    ScoreKeeper::Instance()->m_zone = 1;
    struct t_case {
        int32_t stars;
        uint32_t target;
    };
    // The bonus is 5, 10 and 20 percent of the points, so the third star adds twice as much as
    // either of the first two.
    const t_case cases[] = {{0, 1000}, {1, 1050}, {2, 1100}, {3, 1200}};
    for (const t_case& c : cases) {
        hud->initBabiesCounting(1000, c.stars, 10000);
        EXPECT_EQ(hud->m_countTarget, c.target) << c.stars << " stars";
        hud->releaseBabiesCounting();
    }
}

TEST_F(ScoreUIRules, TheCountTakesTwoSecondsAndIsReportedFinishedOnlyThen) {
    hud->initBabiesCounting(600, 0, 10000);
    EXPECT_TRUE(hud->isBabiesCounting());
    frames(60);
    EXPECT_FALSE(hud->isBabiesCountingFinished());
    // Half of the 120 frames gives 600 / 2 = 300; the tolerance of 1 absorbs rounding.
    EXPECT_NEAR(hud->m_countShown, 300, 1);
    // Frame 121 is one more than two seconds need, in case the summed float steps fall just short.
    frames(61);
    EXPECT_TRUE(hud->isBabiesCountingFinished());
    hud->releaseBabiesCounting();
    EXPECT_FALSE(hud->isBabiesCounting());
    EXPECT_EQ(hud->getScore(), 600u);
}

TEST_F(ScoreUIRules, ThePausedHudHoldsItsCount) {
    hud->initBabiesCounting(600, 0, 10000);
    hud->setPaused(true);
    // More than the 120 frames a whole count takes, so a zero here can only come from the pause.
    frames(200);
    EXPECT_EQ(hud->m_countShown, 0);
    hud->setPaused(false);
    frames(30);
    EXPECT_GT(hud->m_countShown, 0);
}

TEST_F(ScoreUIRules, DeckingOutTwiceMovesTheDeckOnce) {
    hud->deckIn(false, false);
    frames(60);
    EXPECT_FALSE(hud->m_deckOut);
    hud->deckOut(false);
    frames(30);
    hud->deckOut(false);
    EXPECT_GT(hud->m_deckProgress, 0.4f) << "the second call restarted the slide";
    // With the 30 before, this is 61 frames since the first deckOut, counted as one slide.
    frames(31);
    EXPECT_TRUE(hud->m_deckOut);
    EXPECT_FALSE(hud->m_deckMoving);
}

TEST_F(ScoreUIRules, AnUnbuiltHudAnswersEveryCall) {
    // The score keeper and the avatar may talk to the HUD before the game scene built it.
    hud->addScore(10);
    hud->setLife(3, false);
    hud->blinkSideBar(true);
    hud->setComboText(4);
    hud->reduceBonusScoreTenPercent();
    hud->startInStage(10000, true);
    hud->initializeNormalTutorial();
    frames(5);
    // The ten percent cut must leave these 10 points alone.
    EXPECT_EQ(hud->getScore(), 10u);
}

}  // namespace
