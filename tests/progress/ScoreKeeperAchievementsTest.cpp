// A run's 26 awards, each at its exact threshold: one below gives nothing, the threshold gives
// that award (and, for the "at least" kinds, the earlier ones with it), one above gives nothing
// again where the award is for an exact count. Casual runs and the tutorial zone award nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/ui/ScoreUI.h"
#include "tests/progress/ProfileFixture.h"

namespace {

using Kind = ScoreKeeper::ARCHIVEMENT_UPDATE_TYPE;

// Puts a fresh advanced-mode run on a loaded profile. Tests either write the keeper's counters
// directly and ask for a check, or play its events, then read the result through unlocked().
class RunAchievements : public ProfileTest {
protected:
    void SetUp() override {
        // The base goes first: the scratch folder and the observer must be in place before load()
        // touches the save file.
        ProfileTest::SetUp();
        // Advanced mode is required, since a casual run awards nothing and the threshold cases
        // would all come back empty.
        load()->switchGameMode(GAME_MODE_ADVANCED);
        keeper = ScoreKeeper::Instance();
        keeper->resetAllToIntialState(false);
        // Drops whatever host calls loading and resetting made, so unlocked() starts empty.
        m_hostCalls.clear();
    }
    void TearDown() override {
        // The run's singletons go before the base TearDown deletes the profile, so none of them
        // outlives it.
        delete ScoreKeeper::m_instance;
        delete ScoreUI::m_instance;
        delete LevelDataMgr::m_instance;
        ProfileTest::TearDown();
    }
    // Eggs of the current zone's level row.
    static int32_t zoneEggs() {
        // An index of -1 asks for the current zone's row. A null row leaves the total at 0, which
        // the caller's check on the egg count turns into a failed test instead of a crash.
        const t_levelData* row = LevelDataMgr::Instance()->getLevelData(-1);
        int32_t total = 0;
        if (row != nullptr)
            for (int32_t e : row->eggCnt) total += e;
        return total;
    }
    static std::string id(Kind kind, int award) {
        // A std::string cannot be built from a null pointer, so a missing identifier becomes "".
        const char* text = ScoreKeeper::getAchievementId(kind, award);
        return text != nullptr ? text : "";
    }

    // Borrowed from the singleton; TearDown deletes the object through m_instance, not through
    // this pointer.
    ScoreKeeper* keeper = nullptr;
};

// Each case sets one counter on a fresh run, asks for one kind of check and compares the whole
// list of unlocked identifiers, so an extra award fails as surely as a missing one.
TEST_F(RunAchievements, EachAwardComesAtItsExactThreshold) {
    using K = ScoreKeeper;
    // The field set prepares the run, kind picks the check, and awarded lists the expected
    // identifiers in the order they are unlocked.
    struct t_case {
        const char* what;
        Kind kind;
        std::function<void(ScoreKeeper&)> set;
        std::vector<std::string> awarded;
    };
    // These helpers return setters that keep n by value, because the helper call is long over when
    // the loop runs the setter.
    auto kills = [](int n) { return [n](ScoreKeeper& k) { k.m_monsterKills = n; }; };
    auto bosses = [](int n) { return [n](ScoreKeeper& k) { k.m_bossKills = n; }; };
    auto combo = [](uint32_t n) { return [n](ScoreKeeper& k) { k.m_bestCombo = n; }; };
    auto unhurt = [](int n) { return [n](ScoreKeeper& k) { k.m_noHitStreak = n; }; };
    auto zone = [](int n) { return [n](ScoreKeeper& k) { k.m_zone = n; }; };
    // Writes all 12 flags, the first n true and the rest false. With 11 just the last flag is
    // missing, which must be enough to withhold the award.
    auto flags = [](int n) {
        return [n](ScoreKeeper& k) {
            for (int i = 0; i < 12; ++i) k.m_killFlags[i] = i < n;
        };
    };
    // Zone counts of blue, green, orange, purple.
    auto planets = [](int b, int g, int o, int p) {
        return [=](ScoreKeeper& k) {
            k.m_planetZoneCount[0] = b;
            k.m_planetZoneCount[1] = g;
            k.m_planetZoneCount[2] = o;
            k.m_planetZoneCount[3] = p;
        };
    };
    const int32_t eggs = zoneEggs();
    // Four is the smallest count that keeps the egg thresholds apart: 4 eggs give 2, 3 and 4 for
    // half, three quarters and all. With 3 eggs, three quarters would round up to 3 and coincide
    // with all.
    ASSERT_GE(eggs, 4) << "the first zone's row has eggs to break";
    auto broken = [](int32_t n) { return [n](ScoreKeeper& k) { k.m_zoneEggsBroken = n; }; };
    // Rounded up, so that half - 1 is truly below half: 5 eggs give 3, and 2 of 5 is too few.
    const int32_t half = (eggs + 1) / 2;
    // Three quarters rounded up in whole numbers: 5 eggs give 18 / 4 = 4, and 10 eggs give 33 / 4
    // = 8.
    const int32_t threeQuarters = (3 * eggs + 3) / 4;

    // The award for visiting all four kinds sits under the blue planet's kind as number 1, yet a
    // check for another colour can unlock it, as the orange and green cases show.
    const std::string allPlanets = id(K::ARCHIVEMENT_BLUE_PLANET, 1);
    // Kills, bosses, unhurt zones, planets and zones match exact counts, so 51 kills give nothing.
    // Combos and eggs are "at least" kinds: combo 6 brings the awards for 3 and 6. Egg awards are
    // numbered from the hardest down: 0 is every egg, 1 three quarters, 2 half. In "all four
    // kinds" the counts 1, 2, 1, 4 avoid 3, so no colour's own award joins the shared one.
    const t_case cases[] = {
        {"49 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(49), {}},
        {"50 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(50), {id(K::ARCHIVEMENT_MONSTER_KILLS, 0)}},
        {"51 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(51), {}},
        {"99 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(99), {}},
        {"100 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(100), {id(K::ARCHIVEMENT_MONSTER_KILLS, 1)}},
        {"199 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(199), {}},
        {"200 kills", K::ARCHIVEMENT_MONSTER_KILLS, kills(200), {id(K::ARCHIVEMENT_MONSTER_KILLS, 2)}},
        {"0 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(0), {}},
        {"1 boss", K::ARCHIVEMENT_BOSS_KILLS, bosses(1), {id(K::ARCHIVEMENT_BOSS_KILLS, 0)}},
        {"2 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(2), {}},
        {"3 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(3), {id(K::ARCHIVEMENT_BOSS_KILLS, 1)}},
        {"4 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(4), {}},
        {"5 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(5), {id(K::ARCHIVEMENT_BOSS_KILLS, 2)}},
        {"9 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(9), {}},
        {"10 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(10), {id(K::ARCHIVEMENT_BOSS_KILLS, 3)}},
        {"11 bosses", K::ARCHIVEMENT_BOSS_KILLS, bosses(11), {}},
        {"11 kinds", K::ARCHIVEMENT_ALL_MONSTER_KINDS, flags(11), {}},
        {"12 kinds", K::ARCHIVEMENT_ALL_MONSTER_KINDS, flags(12), {id(K::ARCHIVEMENT_ALL_MONSTER_KINDS, 0)}},
        {"combo 2", K::ARCHIVEMENT_COMBO, combo(2), {}},
        {"combo 3", K::ARCHIVEMENT_COMBO, combo(3), {id(K::ARCHIVEMENT_COMBO, 0)}},
        {"combo 5", K::ARCHIVEMENT_COMBO, combo(5), {id(K::ARCHIVEMENT_COMBO, 0)}},
        {"combo 6",
         K::ARCHIVEMENT_COMBO,
         combo(6),
         {id(K::ARCHIVEMENT_COMBO, 0), id(K::ARCHIVEMENT_COMBO, 1)}},
        {"combo 8",
         K::ARCHIVEMENT_COMBO,
         combo(8),
         {id(K::ARCHIVEMENT_COMBO, 0), id(K::ARCHIVEMENT_COMBO, 1)}},
        {"combo 9",
         K::ARCHIVEMENT_COMBO,
         combo(9),
         {id(K::ARCHIVEMENT_COMBO, 0), id(K::ARCHIVEMENT_COMBO, 1), id(K::ARCHIVEMENT_COMBO, 2)}},
        {"2 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(2), {}},
        {"3 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(3), {id(K::ARCHIVEMENT_FULL_LIFE, 0)}},
        {"4 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(4), {}},
        {"6 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(6), {id(K::ARCHIVEMENT_FULL_LIFE, 1)}},
        {"9 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(9), {id(K::ARCHIVEMENT_FULL_LIFE, 2)}},
        {"11 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(11), {}},
        {"12 unhurt", K::ARCHIVEMENT_FULL_LIFE, unhurt(12), {id(K::ARCHIVEMENT_FULL_LIFE, 3)}},
        {"blue 2", K::ARCHIVEMENT_BLUE_PLANET, planets(2, 0, 0, 0), {}},
        {"blue 3", K::ARCHIVEMENT_BLUE_PLANET, planets(3, 0, 0, 0), {id(K::ARCHIVEMENT_BLUE_PLANET, 0)}},
        {"blue 4", K::ARCHIVEMENT_BLUE_PLANET, planets(4, 0, 0, 0), {}},
        {"green 3", K::ARCHIVEMENT_GREEN_PLANET, planets(0, 3, 0, 0), {id(K::ARCHIVEMENT_GREEN_PLANET, 0)}},
        {"orange 3",
         K::ARCHIVEMENT_ORANGE_PLANET,
         planets(0, 0, 3, 0),
         {id(K::ARCHIVEMENT_ORANGE_PLANET, 0)}},
        {"purple 3",
         K::ARCHIVEMENT_PURPLE_PLANET,
         planets(0, 0, 0, 3),
         {id(K::ARCHIVEMENT_PURPLE_PLANET, 0)}},
        {"three kinds", K::ARCHIVEMENT_PURPLE_PLANET, planets(1, 1, 0, 1), {}},
        {"all four kinds", K::ARCHIVEMENT_ORANGE_PLANET, planets(1, 2, 1, 4), {allPlanets}},
        {"all four, green's third",
         K::ARCHIVEMENT_GREEN_PLANET,
         planets(1, 3, 1, 1),
         {id(K::ARCHIVEMENT_GREEN_PLANET, 0), allPlanets}},
        {"zone 4", K::ARCHIVEMENT_ZONE, zone(4), {}},
        {"zone 5", K::ARCHIVEMENT_ZONE, zone(5), {id(K::ARCHIVEMENT_ZONE, 0)}},
        {"zone 6", K::ARCHIVEMENT_ZONE, zone(6), {}},
        {"zone 10", K::ARCHIVEMENT_ZONE, zone(10), {id(K::ARCHIVEMENT_ZONE, 1)}},
        {"zone 14", K::ARCHIVEMENT_ZONE, zone(14), {}},
        {"zone 15", K::ARCHIVEMENT_ZONE, zone(15), {id(K::ARCHIVEMENT_ZONE, 2)}},
        {"zone 16", K::ARCHIVEMENT_ZONE, zone(16), {}},
        {"just under half the eggs", K::ARCHIVEMENT_EGGS_BROKEN, broken(half - 1), {}},
        {"half the eggs", K::ARCHIVEMENT_EGGS_BROKEN, broken(half), {id(K::ARCHIVEMENT_EGGS_BROKEN, 2)}},
        {"three quarters of the eggs",
         K::ARCHIVEMENT_EGGS_BROKEN,
         broken(threeQuarters),
         {id(K::ARCHIVEMENT_EGGS_BROKEN, 1), id(K::ARCHIVEMENT_EGGS_BROKEN, 2)}},
        {"one egg short of all", K::ARCHIVEMENT_EGGS_BROKEN, broken(eggs - 1),
         eggs - 1 >= threeQuarters
             ? std::vector<std::string>{id(K::ARCHIVEMENT_EGGS_BROKEN, 1), id(K::ARCHIVEMENT_EGGS_BROKEN, 2)}
             : std::vector<std::string>{id(K::ARCHIVEMENT_EGGS_BROKEN, 2)}},
        {"every egg",
         K::ARCHIVEMENT_EGGS_BROKEN,
         broken(eggs),
         {id(K::ARCHIVEMENT_EGGS_BROKEN, 0), id(K::ARCHIVEMENT_EGGS_BROKEN, 1),
          id(K::ARCHIVEMENT_EGGS_BROKEN, 2)}},
    };
    std::set<std::string> seen;
    for (const t_case& c : cases) {
        // A fresh run per case keeps the counters set by the case before from reaching this one.
        keeper->resetAllToIntialState(false);
        c.set(*keeper);
        // Cleared after the reset and the setter, so the comparison sees the calls of the check
        // alone.
        m_hostCalls.clear();
        keeper->checkAndApplyArchievement(c.kind);
        // Vectors compare element by element, so the order of the unlocks counts too.
        EXPECT_EQ(unlocked(), c.awarded) << c.what;
        for (const std::string& award : unlocked()) seen.insert(award);
    }
    // The table reaches 3 kill, 4 boss, 1 all-kinds, 3 combo, 4 unhurt, 5 planet, 3 zone and 3 egg
    // awards, 26 together. Two awards sharing an identifier would collapse in the set and lower
    // the count.
    EXPECT_EQ(seen.size(), 26u) << "every award has an identifier of its own";
    // A missing identifier is "" on the expected side, so an empty one on the unlocked side would
    // match it; this loop rules that out.
    for (const std::string& award : seen) EXPECT_FALSE(award.empty());
}

// Through the run's own events: the fiftieth sentinel killed earns the first award, once.
TEST_F(RunAchievements, TheFiftiethKillOfTheRunEarnsItsAwardOnce) {
    // No check is requested in this test: addMonsterKillScore() has to bring the award by itself.
    for (int i = 0; i < 49; ++i) keeper->addMonsterKillScore(5);
    EXPECT_TRUE(unlocked().empty());
    keeper->addMonsterKillScore(5);
    EXPECT_EQ(unlocked(), std::vector<std::string>{id(ScoreKeeper::ARCHIVEMENT_MONSTER_KILLS, 0)});
    // The 51st kill leaves the list at one entry, because the award needs exactly 50.
    keeper->addMonsterKillScore(5);
    EXPECT_EQ(unlocked().size(), 1u);
}

TEST_F(RunAchievements, CasualRunsAndTheTutorialZoneAwardNothingButStillCount) {
    struct t_case {
        const char* what;
        int32_t gameMode;
        bool tutorial;
    };
    // Each row switches on one of the two conditions alone, so each has to block the awards
    // without help from the other.
    const t_case cases[] = {{"casual", GAME_MODE_CASUAL, false}, {"tutorial zone", GAME_MODE_ADVANCED, true}};
    for (const t_case& c : cases) {
        // Mode and tutorial flag are set before the reset, so the new run starts under them.
        UserPref::Instance()->switchGameMode(c.gameMode);
        ZoruGlobal::m_isTutorialZoneMode = c.tutorial;
        keeper->resetAllToIntialState(false);
        m_hostCalls.clear();
        for (int i = 0; i < 50; ++i) keeper->addMonsterKillScore(5);
        keeper->addMonsterKillScore(1);
        // Zone 5, combo 9 and a streak of 3 each earn an award in an ordinary advanced run, so an
        // empty list here comes from the mode and not from low counters.
        keeper->m_zone = 5;
        keeper->m_bestCombo = 9;
        keeper->m_noHitStreak = 3;
        // Walks the kinds by number from 0 up to the egg kind. A kind added after that one would
        // not be covered until this bound moves.
        for (int i = 0; i <= ScoreKeeper::ARCHIVEMENT_EGGS_BROKEN; ++i)
            keeper->checkAndApplyArchievement(static_cast<Kind>(i));
        EXPECT_TRUE(unlocked().empty()) << c.what;
        // Fifty kills with code 5 and one with code 1 make 51, and the one with code 1 is the
        // single boss counted below.
        EXPECT_EQ(keeper->m_monsterKills, 51) << c.what << ": the counters still run";
        EXPECT_EQ(keeper->m_bossKills, 1) << c.what;
    }
}

}  // namespace
