// The tutorial zone's five stages: what moves each one on (one short of its goal does not), a hit
// in stage 2 starting its clock again, the HUD's change of stage that must finish before the
// next one counts, stage numbers that do not exist refused, and the way out opened only at the
// last stage.
#include <gtest/gtest.h>

#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/ScoreUI.h"
#include "tests/progress/ProfileFixture.h"

namespace {

class TutorialStages : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        load();
        keeper = ScoreKeeper::Instance();
        hud = ScoreUI::Instance();
        keeper->resetAllToIntialState(false);
        ZoruGlobal::m_isTutorialZoneMode = true;
        keeper->initializeInteractiveTutorial();
        // Babies enough: only the stages keep the way out shut.
        hud->m_gaugeRequired = 0;
    }
    void TearDown() override {
        delete ScoreKeeper::m_instance;
        delete ScoreUI::m_instance;
        delete LevelDataMgr::m_instance;
        ProfileTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            keeper->ScoreKeeperMainUpdate(1.0f / 60);
            hud->update(1.0f / 60);
        }
    }
    // The HUD's change of stage (pop, fade out, fade in) is done and the keeper knows it.
    bool settle(int32_t stage) {
        for (int i = 0; i < 400 && (keeper->m_tutorialStage != stage || keeper->m_tutorialBusy); ++i)
            frames(1);
        return keeper->m_tutorialStage == stage && !keeper->m_tutorialBusy;
    }
    // Brings the tutorial to `stage` through each earlier stage's own goal.
    void reach(int32_t stage) {
        ASSERT_TRUE(settle(1));
        if (stage == 1) return;
        for (int i = 0; i < 10; ++i) keeper->addReleaseBabiesEggScore(1, 0, false);
        ASSERT_TRUE(settle(2));
        if (stage == 2) return;
        frames(20 * 60 + 2);
        ASSERT_TRUE(settle(3));
        if (stage == 3) return;
        for (int i = 0; i < 5; ++i) {
            keeper->interactiveTutorial_hitWithTail();
            keeper->addMonsterKillScore(5);
        }
        ASSERT_TRUE(settle(4));
    }

    ScoreKeeper* keeper = nullptr;
    ScoreUI* hud = nullptr;
};

TEST_F(TutorialStages, EachStageMovesOnAtItsGoalAndNotOneShort) {
    struct t_case {
        int32_t stage;
        const char* what;
        void (*oneShort)(ScoreKeeper&);
        void (*last)(ScoreKeeper&);
    };
    const t_case cases[] = {
        {1, "nine eggs, then the tenth",
         [](ScoreKeeper& k) {
             for (int i = 0; i < 9; ++i) k.addReleaseBabiesEggScore(2, 0, false);
         },
         [](ScoreKeeper& k) { k.addReleaseBabiesEggScore(2, 0, false); }},
        {3, "five tail hits and four sentinels, then the fifth",
         [](ScoreKeeper& k) {
             for (int i = 0; i < 5; ++i) k.interactiveTutorial_hitWithTail();
             for (int i = 0; i < 4; ++i) k.addMonsterKillScore(5);
         },
         [](ScoreKeeper& k) { k.addMonsterKillScore(5); }},
        {3, "five sentinels and four tail hits, then the fifth",
         [](ScoreKeeper& k) {
             for (int i = 0; i < 5; ++i) k.addMonsterKillScore(5);
             for (int i = 0; i < 4; ++i) k.interactiveTutorial_hitWithTail();
         },
         [](ScoreKeeper& k) { k.interactiveTutorial_hitWithTail(); }},
        {4, "nine sentinels under a power, then the tenth",
         [](ScoreKeeper& k) {
             k.m_tutorialPowerKills = 9;
             k.interactiveTutorial_stageDataChanged();
         },
         [](ScoreKeeper& k) {
             k.m_tutorialPowerKills = 10;
             k.interactiveTutorial_stageDataChanged();
         }},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        reach(c.stage);
        c.oneShort(*keeper);
        frames(200);
        EXPECT_EQ(keeper->m_tutorialStage, c.stage);
        EXPECT_FALSE(keeper->m_tutorialBusy) << "no change of stage asked";
        c.last(*keeper);
        EXPECT_TRUE(keeper->m_tutorialBusy) << "the HUD is asked for the next stage";
        EXPECT_EQ(hud->m_pendingStage, c.stage + 1);
        EXPECT_TRUE(settle(c.stage + 1));
    }
}

TEST_F(TutorialStages, AHitInTheSecondStageStartsItsTwentySecondsAgain) {
    reach(2);
    frames(19 * 60);
    keeper->interactiveTutorial_gotHit();
    frames(19 * 60);
    EXPECT_EQ(keeper->m_tutorialStage, 2) << "19 s since the hit";
    EXPECT_FALSE(keeper->m_tutorialBusy);
    frames(62);
    EXPECT_TRUE(settle(3));
}

TEST_F(TutorialStages, KillsWithoutAPowerDoNotCountInTheFourthStage) {
    reach(4);
    for (int i = 0; i < 12; ++i) keeper->addMonsterKillScore(5);
    EXPECT_EQ(keeper->m_tutorialPowerKills, 0) << "no avatar, so no power active";
    frames(60);
    EXPECT_EQ(keeper->m_tutorialStage, 4);
}

TEST_F(TutorialStages, OnlyTheFiveStagesLoadAndEachOnlyOnceInOrder) {
    reach(2);
    struct t_case {
        int32_t stage;
        const char* why;
    };
    const t_case refused[] = {{0, "no stage 0"},
                              {6, "no stage 6"},
                              {-1, "no stage -1"},
                              {2, "stage 2 is shown already"},
                              {1, "stage 1 is behind"}};
    for (const t_case& c : refused) {
        hud->loadNewInteractiveStage(c.stage);
        EXPECT_EQ(hud->m_pendingStage, -1) << c.why;
        EXPECT_FALSE(hud->m_wellDoneRunning) << c.why;
    }
    // While stage 3 is on its way, a second ask for 4 is ignored.
    hud->loadNewInteractiveStage(3);
    keeper->m_tutorialBusy = true;
    hud->loadNewInteractiveStage(4);
    EXPECT_EQ(hud->m_pendingStage, 3);
    EXPECT_TRUE(settle(3));
    EXPECT_EQ(hud->m_interactiveStage, 3);
}

TEST_F(TutorialStages, TheWayOutOpensOnlyAtTheLastStage) {
    reach(4);
    EXPECT_FALSE(hud->isOKToJump());
    keeper->m_tutorialPowerKills = 10;
    keeper->interactiveTutorial_stageDataChanged();
    // Not while the last stage is still on its way in.
    frames(30);
    EXPECT_FALSE(hud->isOKToJump());
    ASSERT_TRUE(settle(5));
    EXPECT_TRUE(hud->isOKToJump());
    // The last stage has nothing left to count.
    keeper->interactiveTutorial_stageDataChanged();
    EXPECT_FALSE(keeper->m_tutorialBusy);
    // The same HUD outside the tutorial zone follows the babies alone.
    ZoruGlobal::m_isTutorialZoneMode = false;
    hud->m_gaugeRequired = 5;
    EXPECT_FALSE(hud->isOKToJump());
}

}  // namespace
