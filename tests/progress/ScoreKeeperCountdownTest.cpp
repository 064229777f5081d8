// The bonus planet's countdown is timed in frames, whatever each frame lasts: 60 s of frames of
// countdown, then the 30 s key phase in which every enemy egg goes off once 5 s have passed, the
// last-ten-seconds warning comes once, and at its end the HUD slides in with the bonus score off.
#include <gtest/gtest.h>

#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/ScoreUI.h"
#include "tests/progress/ProfileFixture.h"

namespace {

class BonusCountdown : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        load();
        keeper = ScoreKeeper::Instance();
        hud = ScoreUI::Instance();
        startBonusPlanet();
    }
    // A new run that lands on the bonus planet, its countdown started.
    void startBonusPlanet() {
        keeper->resetAllToIntialState(false);
        ZoruGlobal::m_bonusPlanetMode = true;
        keeper->initializeNewStage();
        hud->initBabiesBarForBonus(0);
        keeper->initializeBonusPlanetTimer();
    }
    void TearDown() override {
        delete ScoreKeeper::m_instance;
        delete ScoreUI::m_instance;
        delete LevelDataMgr::m_instance;
        ProfileTest::TearDown();
    }

    ScoreKeeper* keeper = nullptr;
    ScoreUI* hud = nullptr;
};

TEST_F(BonusCountdown, EachPhaseAndWhatItFiresComeOnTheSameFrameWhateverTheFrameTime) {
    struct t_moment {
        int keyPhase = -1;   // the frame the key phase began
        int allEggs = -1;    // every remaining egg went off
        int warning = -1;    // the last ten seconds began
        int over = -1;       // the planet's time ran out
        int gaugeAt30 = -1;  // the gauge first showed 30
        int gaugeAt0 = -1;   // the gauge first showed 0
    };
    for (const float dt : {0.001f, 1.0f / 60, 0.25f}) {
        SCOPED_TRACE(dt);
        startBonusPlanet();
        hud->initBonusPlanetScore(true);
        hud->addBonusScore(500);
        t_moment m;
        for (int frame = 1; frame <= 5500 && m.over < 0; ++frame) {
            keeper->ScoreKeeperMainUpdate(dt);
            if (m.keyPhase < 0 && keeper->m_bonusState == 1) m.keyPhase = frame;
            if (m.keyPhase >= 0 && m.allEggs < 0 && keeper->m_allEggsExploded) m.allEggs = frame;
            if (m.warning < 0 && keeper->m_lowTimeWarned) m.warning = frame;
            if (m.over < 0 && keeper->m_bonusState == 2) m.over = frame;
            if (m.gaugeAt30 < 0 && hud->m_gaugeMax == 30) m.gaugeAt30 = frame;
            if (m.gaugeAt0 < 0 && hud->m_gaugeMax == 0) m.gaugeAt0 = frame;
            if (m.keyPhase < 0) {
                EXPECT_FALSE(keeper->isBonusKeyAccessible()) << frame;
                EXPECT_GE(hud->m_gaugeMax, 30) << "the countdown shows 90 down to 30";
            }
        }
        EXPECT_NEAR(m.keyPhase, 3600, 2) << "60 s of frames";
        EXPECT_NEAR(m.gaugeAt30, 3540, 2) << "30 shows for the countdown's last second";
        EXPECT_NEAR(m.allEggs - m.keyPhase, 300, 2) << "5 s into the key phase";
        EXPECT_NEAR(m.warning - m.keyPhase, 1200, 2) << "10 s left";
        EXPECT_NEAR(m.over - m.keyPhase, 1800, 2) << "the key phase lasts 30 s of frames";
        EXPECT_NEAR(m.gaugeAt0, m.over - 60, 2) << "and 0 for the key phase's";
        // The end: the HUD slides in and the bonus score is switched off.
        EXPECT_TRUE(hud->m_deckMoving);
        EXPECT_EQ(hud->getBonusScore(), 0u);
        // Nothing more happens in the last phase.
        const float timer = keeper->m_bonusTimer;
        keeper->ScoreKeeperMainUpdate(dt);
        EXPECT_EQ(keeper->m_bonusState, 2);
        EXPECT_EQ(keeper->m_bonusTimer, timer);
    }
}

TEST_F(BonusCountdown, TheCountdownStandsStillUnderThePauseMenu) {
    keeper->ScoreKeeperMainUpdate(1.0f / 60);
    const float timer = keeper->m_bonusTimer;
    hud->setPaused(true);
    for (int i = 0; i < 600; ++i) keeper->ScoreKeeperMainUpdate(1.0f / 60);
    EXPECT_EQ(keeper->m_bonusTimer, timer);
    hud->setPaused(false);
    keeper->ScoreKeeperMainUpdate(1.0f / 60);
    EXPECT_LT(keeper->m_bonusTimer, timer);
}

// Jumping away in the key phase ends it at once; before the key phase it changes nothing.
TEST_F(BonusCountdown, LeavingInTheKeyPhaseEndsItThere) {
    keeper->cancelPlanetDestruction();
    EXPECT_EQ(keeper->m_bonusState, 0);
    while (keeper->m_bonusState == 0) keeper->ScoreKeeperMainUpdate(1.0f / 60);
    keeper->cancelPlanetDestruction();
    EXPECT_EQ(keeper->m_bonusState, 2);
}

}  // namespace
