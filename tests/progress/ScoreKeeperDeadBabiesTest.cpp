// Babies lost in a run reach the profile's dead-babies count exactly once, whenever they die:
// before the zone's release, after it (on the way to the next zone), or just before game over.
#include <gtest/gtest.h>

#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/ScoreUI.h"
#include "tests/progress/ProfileFixture.h"

namespace {

class DeadBabies : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        load();
        keeper = ScoreKeeper::Instance();
        // The result is dropped; the call is here to have the HUD built before the run is reset.
        ScoreUI::Instance();
        keeper->resetAllToIntialState(false);
        keeper->initializeNewStage();
    }
    void TearDown() override {
        delete ScoreKeeper::m_instance;
        delete ScoreUI::m_instance;
        delete LevelDataMgr::m_instance;
        ProfileTest::TearDown();
    }
    // Reads the counter of the current game mode, since casual and advanced runs keep separate
    // totals.
    static int32_t counted() {
        UserPref* pref = UserPref::Instance();
        return pref->getIntUserPref(pref->enumSwitchForGameMode(UP_DEAD_BABIES_CNT));
    }
    void die(int n) { keeper->m_zoneDeadBabies += n; }
    // Stands for the zone's release with three babies brought out; losses before and after this
    // call take different paths to the profile.
    void release() {
        keeper->m_babiesSaved[0] = 3;
        keeper->addReleaseBabiesGalaxyScore(10000, 5);
    }

    ScoreKeeper* keeper = nullptr;
};

TEST_F(DeadBabies, EachLostBabyIsCountedOnce) {
    struct Case {
        const char* what;
        int before, after;
        bool gameOverAfterRelease;
        int expected;
    };
    const Case cases[] = {
        {"lost in the zone, then the next zone", 4, 0, false, 4},
        {"lost after the release, then the next zone", 0, 3, false, 3},
        {"lost on both sides of the release", 2, 5, false, 7},
        {"lost after the release, then game over", 1, 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile's total grows from case to case, so each case compares the difference from
        // its own start.
        const int32_t start = counted();
        die(c.before);
        release();
        die(c.after);
        // Losses after the release are still pending here, and either way out of the zone must add
        // them: 2 before and 5 after give 7.
        if (c.gameOverAfterRelease)
            keeper->triggerGameOver();
        else
            keeper->initializeNewStage();
        EXPECT_EQ(counted() - start, c.expected);
        // A further stage without new losses must add nothing; a count left uncleared would show
        // up here.
        keeper->initializeNewStage();
        EXPECT_EQ(counted() - start, c.expected) << "nothing is counted twice";
    }
}

}  // namespace
