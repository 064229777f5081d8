// The score keeper's rules as the player sees them on the HUD: points per egg, per release and
// per kill with the zone multiplier, combos, the skill point, the play clock, the bonus-planet
// countdown and the tutorial's stages, and the level table's answers for the run.
#include <gtest/gtest.h>

#include <cmath>

#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/ScoreUI.h"
#include "tests/progress/ProfileFixture.h"

namespace {

// Drives the keeper and the HUD together, because scores, gauges and combos are read from the HUD
// while the keeper feeds it.
class ScoreKeeperTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        load();
        keeper = ScoreKeeper::Instance();
        hud = ScoreUI::Instance();
        keeper->resetAllToIntialState(false);
    }
    void TearDown() override {
        delete ScoreKeeper::m_instance;
        delete ScoreUI::m_instance;
        delete LevelDataMgr::m_instance;
        ProfileTest::TearDown();
    }
    void mode(int32_t gameMode) { UserPref::Instance()->switchGameMode(gameMode); }
    // Frames of the game layer's loop: the keeper, then the HUD.
    void frames(int n) {
        // One call is 1/60 s, so 60 frames make a second. The keeper goes first, so the HUD's
        // update sees what the keeper changed in the same frame.
        for (int i = 0; i < n; ++i) {
            keeper->ScoreKeeperMainUpdate(1.0f / 60);
            hud->update(1.0f / 60);
        }
    }

    ScoreKeeper* keeper = nullptr;
    ScoreUI* hud = nullptr;
};

TEST_F(ScoreKeeperTest, TheZoneMultiplierRisesFasterInAdvancedMode) {
    struct t_case {
        int32_t gameMode;
        int32_t zone;
        double multiplier;
    };
    // Both modes start at 1.0. Eight zones later casual has gained 0.4 and advanced 1.0, which is
    // 0.05 and 0.125 a zone if the steps are even.
    const t_case cases[] = {{GAME_MODE_CASUAL, 1, 1.0},
                            {GAME_MODE_ADVANCED, 1, 1.0},
                            {GAME_MODE_CASUAL, 9, 1.4},
                            {GAME_MODE_ADVANCED, 9, 2.0}};
    for (const t_case& c : cases) {
        mode(c.gameMode);
        keeper->m_zone = c.zone;
        EXPECT_DOUBLE_EQ(keeper->getZoneMultiplier(), c.multiplier)
            << "mode " << c.gameMode << " zone " << c.zone;
    }
}

TEST_F(ScoreKeeperTest, AnEggsPointsGrowWithItsTypeAndAHundredfoldWhenTheSwarmIsFull) {
    struct t_case {
        uint32_t babies;
        uint32_t type;
        bool full;
        uint32_t points;
    };
    // The rows fit 2 x babies x (type + 1): 3 babies of type 2 give 2 x 3 x 3 = 18, and a full
    // swarm makes that 1800.
    const t_case cases[] = {{3, 2, false, 18}, {3, 2, true, 1800}, {1, 0, false, 2}, {2, 1, false, 8}};
    for (const t_case& c : cases) {
        // The score runs on through the cases, so each one is measured as a difference.
        const uint32_t before = hud->getScore();
        keeper->addReleaseBabiesEggScore(c.babies, c.type, c.full);
        EXPECT_EQ(hud->getScore() - before, c.points) << c.babies << " babies of type " << c.type;
    }
    EXPECT_TRUE(keeper->m_eggBBroken);
    EXPECT_TRUE(keeper->m_eggCBroken);
    // Each call counts as one egg whatever its babies: four calls make 4, though they free nine
    // babies.
    EXPECT_EQ(keeper->m_zoneEggsBroken, 4);
}

// Babies brought out are counted on the HUD; their points reach the score once, whether the
// count runs its course or the journey releases it as soon as it has shown its target.
TEST_F(ScoreKeeperTest, TheReleasedSwarmsPointsReachTheScoreExactlyOnce) {
    struct t_case {
        const char* name;
        int framesBeforeRelease;
    };
    // 2 s of counting; the count adds itself at post time 5 (2.5 s after it has shown all).
    const t_case cases[] = {{"released as soon as the count shows its target", 121},
                            {"released after the count added itself", 300},
                            {"released before the count finished", 30}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also brings the HUD's score back to 0, which the check before the count relies
        // on.
        keeper->resetAllToIntialState(false);
        keeper->m_babiesSaved[0] = 2;
        keeper->m_babiesSaved[1] = 1;
        keeper->m_babiesSaved[2] = 1;
        keeper->addReleaseBabiesGalaxyScore(10000, 5);
        EXPECT_EQ(hud->m_countTarget, 56u);
        EXPECT_EQ(hud->getScore(), 0u) << "nothing is added before the count";
        // Counting takes 120 frames and the count adds itself after 4.5 s, or 270 frames. So 121
        // falls between the two, 300 after both and 30 before either.
        frames(c.framesBeforeRelease);
        hud->releaseBabiesCounting();
        EXPECT_EQ(hud->getScore(), 56u);
        // A second release and 400 more frames, over 6 s, give a leftover count time to pay again;
        // the score must stay at 56.
        hud->releaseBabiesCounting();
        frames(400);
        EXPECT_EQ(hud->getScore(), 56u);
    }
}

TEST_F(ScoreKeeperTest, TheSkillPointIsTheShareOfFreedBabiesBroughtOut) {
    struct t_case {
        int32_t zone;
        int32_t freed;
        int32_t brought;
        uint64_t skill;
    };
    // The results fit the whole percentage brought out times (zone - 1): 9 of 10 in zone 3 gives
    // 90 x 2 = 180, and 1 of 3 in zone 2 gives 33. Zone 1 therefore gives 0 even for a full
    // rescue, and no freed babies give 0 without a division by zero.
    const t_case cases[] = {{3, 10, 9, 180}, {2, 3, 1, 33}, {5, 0, 0, 0}, {1, 10, 10, 0}};
    for (const t_case& c : cases) {
        keeper->resetAllToIntialState(false);
        keeper->m_zone = c.zone;
        keeper->m_zoneBabiesFreed = c.freed;
        keeper->m_babiesSaved[0] = c.brought;
        keeper->addReleaseBabiesGalaxyScore(10000, 5);
        // One release adds one entry. The reset at the top of the loop empties the list, otherwise
        // the level would mix several cases.
        ASSERT_EQ(keeper->m_skillPoints.size(), 1u);
        EXPECT_EQ(keeper->getSkillLevel(), c.skill)
            << c.brought << " of " << c.freed << " in zone " << c.zone;
    }
}

TEST_F(ScoreKeeperTest, KillsWithinASecondCloseAsOneCombo) {
    mode(GAME_MODE_ADVANCED);
    for (int i = 0; i < 3; ++i) {
        keeper->addMonsterKillScore(5);
        // Half a second between kills keeps the combo open, since it closes after a second without
        // one.
        frames(30);
    }
    EXPECT_EQ(hud->getScore(), 0u) << "points wait for the combo to close";
    frames(61);
    // A lone kill with this code pays 50, as the step from 300 to 350 below shows, so three
    // closing together pay 300 instead of 150.
    EXPECT_EQ(hud->getScore(), 300u);
    EXPECT_EQ(hud->m_lastCombo, 3);
    EXPECT_EQ(keeper->m_bestCombo, 3u);
    EXPECT_EQ(keeper->m_monsterKills, 3);

    keeper->addMonsterKillScore(5);
    frames(61);
    EXPECT_EQ(hud->getScore(), 350u);
    EXPECT_EQ(keeper->m_bestCombo, 3u) << "a single kill is no combo";
}

TEST_F(ScoreKeeperTest, APickUpScoresAtOnceWithoutMultiplier) {
    struct t_case {
        int32_t gameMode;
        uint32_t code;
        uint32_t points;
    };
    const t_case cases[] = {{GAME_MODE_ADVANCED, 208, 400},
                            {GAME_MODE_CASUAL, 208, 650},
                            {GAME_MODE_ADVANCED, 205, 1000},
                            {GAME_MODE_CASUAL, 200, 100}};
    for (const t_case& c : cases) {
        mode(c.gameMode);
        // At zone 9 the multiplier is 2.0 or 1.4, so applying it by mistake would show: 400 would
        // become 800 in advanced mode.
        keeper->m_zone = 9;
        const uint32_t before = hud->getScore();
        keeper->addMonsterKillScore(c.code);
        EXPECT_EQ(hud->getScore() - before, c.points) << "code " << c.code << " mode " << c.gameMode;
        // A pick-up must not enter the list of pending combo scores, and no frame has run that
        // could have emptied it.
        EXPECT_TRUE(keeper->m_comboScores.empty());
    }
}

TEST_F(ScoreKeeperTest, ThePlayClockCountsWholeSeconds) {
    struct t_case {
        float accumulated;
        uint64_t seconds;
        float kept;
    };
    // One call on 2.0 counts one second and keeps the other 1.0, while 0.5 is too little and stays
    // whole. The kept part is compared with a tolerance, because 1.7 - 1 is not exact in floats.
    const t_case cases[] = {{1.7f, 1, 0.7f}, {2.0f, 1, 1.0f}, {0.5f, 0, 0.5f}};
    for (const t_case& c : cases) {
        keeper->m_playTime = 0;
        keeper->m_playTimeAccum = 0;
        keeper->playTimeUpdate(c.accumulated);
        EXPECT_EQ(keeper->m_playTime, c.seconds) << c.accumulated;
        EXPECT_NEAR(keeper->m_playTimeAccum, c.kept, 1e-5) << c.accumulated;
    }
}

TEST_F(ScoreKeeperTest, TheBonusGaugeCountsDownFrameByFrame) {
    // The flag must be up before initializeNewStage(), so that the stage is set up as a bonus
    // planet.
    ZoruGlobal::m_bonusPlanetMode = true;
    keeper->initializeNewStage();
    hud->initBabiesBarForBonus(0);
    keeper->initializeBonusPlanetTimer();
    frames(60);
    // The gauge starts at 90 and loses one per 60 frames.
    EXPECT_EQ(hud->m_gaugeMax, 89);
    EXPECT_FALSE(keeper->isBonusKeyAccessible());
    // Starts at 60 for the frames already run. The limit of 3700 ends the loop if the key phase
    // never comes.
    int countdown = 60;
    while (keeper->m_bonusState == 0 && countdown < 3700) {
        frames(1);
        ++countdown;
    }
    EXPECT_EQ(keeper->m_bonusState, 1);
    EXPECT_NEAR(countdown, 3600, 2) << "the key phase starts after 60 s of frames";
    EXPECT_EQ(hud->m_gaugeMax, 30);
    // The key phase is timed in frames too, whatever the frame time.
    for (int i = 0; i < 1790; ++i) keeper->ScoreKeeperMainUpdate(0.1f);
    // 1790 steps of 0.1 s are 179 s by the clock, yet the 30 s phase is still open, because it
    // ends by frames, at about 1800.
    EXPECT_EQ(keeper->m_bonusState, 1);
    // Twenty more make 1810 frames, past the end with room for rounding.
    for (int i = 0; i < 20; ++i) keeper->ScoreKeeperMainUpdate(0.1f);
    EXPECT_EQ(keeper->m_bonusState, 2);
    EXPECT_EQ(hud->m_gaugeMax, 0);
}

TEST_F(ScoreKeeperTest, AHitOnTheBonusPlanetCostsATenthOfTheBonusScore) {
    ZoruGlobal::m_bonusPlanetMode = true;
    keeper->initializeNewStage();
    struct t_case {
        uint32_t bonus;
        uint32_t left;
    };
    // The tenth is cut to a whole number: 123 loses 12 and keeps 111, while 5 loses nothing.
    const t_case cases[] = {{5, 5}, {123, 111}, {1000, 900}};
    for (const t_case& c : cases) {
        hud->initBonusPlanetScore(true);
        hud->addBonusScore(c.bonus);
        keeper->reduceBonusPlanetLife();
        EXPECT_EQ(hud->getBonusScore(), c.left) << c.bonus;
    }
}

TEST_F(ScoreKeeperTest, TheLevelTableAnswersForTheRunsModeAndTutorial) {
    struct t_case {
        int32_t gameMode;
        bool tutorial;
        int32_t required;
    };
    // The tutorial's 20 overrides the mode; outside it casual asks for 28 and advanced for 30.
    const t_case cases[] = {{GAME_MODE_ADVANCED, false, 30},
                            {GAME_MODE_CASUAL, false, 28},
                            {GAME_MODE_ADVANCED, true, 20},
                            {GAME_MODE_CASUAL, true, 20}};
    for (const t_case& c : cases) {
        mode(c.gameMode);
        ZoruGlobal::m_isTutorialZoneMode = c.tutorial;
        EXPECT_EQ(LevelDataMgr::Instance()->getRequiredBabies(0), c.required)
            << "mode " << c.gameMode << " tutorial " << c.tutorial;
        // The current zone (1) is asked the same way.
        EXPECT_EQ(LevelDataMgr::Instance()->getRequiredBabies(-1), c.required);
    }
}

// The tutorial zone: the jump out is allowed only once its fifth stage is shown.
TEST_F(ScoreKeeperTest, TheTutorialZoneOpensTheJumpAtItsLastStage) {
    ZoruGlobal::m_isTutorialZoneMode = true;
    keeper->initializeInteractiveTutorial();
    // With no babies required, the stage is what can still hold back the jump.
    hud->m_gaugeRequired = 0;
    auto waitForStage = [&](int32_t stage) {
        // Waits at most 600 frames, 10 s, so a stage that never comes fails the assertion instead
        // of hanging. If the stage is already there, no frame runs.
        for (int i = 0; i < 600 && keeper->m_tutorialStage != stage; ++i) frames(1);
        return keeper->m_tutorialStage == stage;
    };
    ASSERT_TRUE(waitForStage(1));
    EXPECT_FALSE(hud->isOKToJump());
    for (int i = 0; i < 10; ++i) keeper->addReleaseBabiesEggScore(1, 0, false);
    ASSERT_TRUE(waitForStage(2));
    // Stage 2 is passed by time: 1205 frames, just over 20 s.
    frames(20 * 60 + 5);
    ASSERT_TRUE(waitForStage(3));
    // A stage that does not exist is refused and does not block the next one.
    hud->loadNewInteractiveStage(7);
    // Each round reports the tail hit before the kill, five times, to complete stage 3.
    for (int i = 0; i < 5; ++i) {
        keeper->interactiveTutorial_hitWithTail();
        keeper->addMonsterKillScore(5);
    }
    ASSERT_TRUE(waitForStage(4));
    EXPECT_FALSE(hud->isOKToJump());
    // Stage 4 counts sentinels killed under a power; the last step is shown through the HUD.
    hud->loadNewInteractiveStage(5);
    // Stage 4's own goal is not played out; this flag is set by hand so that the wait below can
    // move on to stage 5.
    keeper->m_tutorialBusy = true;
    ASSERT_TRUE(waitForStage(5));
    EXPECT_TRUE(hud->isOKToJump());
}

}  // namespace
