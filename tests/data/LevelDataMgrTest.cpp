/*
 * Checks the zone table's lookups: the rows of both modes, the babies required per zone, the
 * tutorial's own first zone and the negative index. The table asks about the run through three
 * queries, which the fixture points at the static fields of RunState; a test sets those fields and
 * then looks up. Lookups take a zero-based index, so zone z is read at z - 1. The mode is asked at
 * lookup time, so a test flips a flag and reads again with nothing rebuilt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "src/data/LevelDataMgr.h"

namespace {

// The run state the table asks about, driven by each test.
struct RunState {
    // The queries are static functions with no object behind them, so what they read is static too
    // and outlives each test; SetUp() puts it back.
    static inline bool hasScoreKeeper = false;
    static inline int32_t zone = 1;
    static inline bool advanced = false;
    static inline bool tutorial = false;

    static bool currentZone(int32_t& z) {
        // On false z stays unwritten, so a caller has to look at the result before using the zone.
        if (!hasScoreKeeper) return false;
        z = zone;
        return true;
    }
    static bool isAdvanced() { return advanced; }
    static bool isTutorial() { return tutorial; }
};

class LevelDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunState::hasScoreKeeper = false;
        RunState::zone = 1;
        RunState::advanced = false;
        RunState::tutorial = false;
        LevelDataMgr::setRunQueries({&RunState::currentZone, &RunState::isAdvanced, &RunState::isTutorial});
    }
    void TearDown() override {
        delete LevelDataMgr::m_instance;
        // Cleared so that the next Instance() cannot hand out the deleted table. Deleting null
        // does nothing, so a test that built no table also ends well.
        LevelDataMgr::m_instance = nullptr;
        LevelDataMgr::setRunQueries({});
    }
    LevelDataMgr& table() { return *LevelDataMgr::Instance(); }
    // Adds eggCnt[0] to eggCnt[8]; the end pointer at + 9 is not read.
    static int32_t eggSum(const t_levelData& row) { return std::accumulate(row.eggCnt, row.eggCnt + 9, 0); }
};

TEST_F(LevelDataMgrTest, RowsOfBothModesColumnByColumn) {
    const struct {
        int32_t zone;
        int column;
        int32_t advanced;
        int32_t casual;
    } cases[] = {
        {1, 0, 100, 100},  {1, 1, 5, 5},   {1, 9, 45, 45},  {1, 13, 3, 3},   {1, 16, 1, 1},  {1, 14, 0, 0},
        {1, 19, 100, 100}, {2, 16, 1, 2},  {3, 14, 1, 1},   {4, 14, 1, 2},   {4, 3, 8, 8},   {4, 11, 2, 2},
        {5, 6, 5, 5},      {5, 12, 1, 1},  {6, 5, 1, 1},    {6, 17, 1, 1},   {8, 8, 1, 1},   {9, 18, 1, 1},
        {10, 2, 6, 6},     {11, 17, 2, 2}, {13, 6, 34, 34}, {14, 3, 55, 55}, {16, 17, 3, 3}, {20, 18, 1, 1},
        {21, 18, 2, 1},    {21, 17, 4, 4}, {26, 17, 5, 5},  {26, 18, 2, 1},  {26, 16, 1, 2}, {26, 14, 1, 2},
        {26, 9, 32, 32},   {26, 15, 1, 1},
    };
    for (const auto& c : cases) {
        // Both row pointers are held at once, so the modes need separate rows. With one shared
        // row, zone 2 column 16 would read 2 through both pointers instead of 1 and 2.
        RunState::advanced = true;
        const t_levelData* advanced = table().getLevelData(c.zone - 1);
        RunState::advanced = false;
        const t_levelData* casual = table().getLevelData(c.zone - 1);
        ASSERT_NE(advanced, nullptr);
        ASSERT_NE(casual, nullptr);
        EXPECT_EQ(advanced->column(c.column), c.advanced) << "zone " << c.zone << " column " << c.column;
        EXPECT_EQ(casual->column(c.column), c.casual) << "zone " << c.zone << " column " << c.column;
    }
}

TEST_F(LevelDataMgrTest, CasualDiffersFromAdvancedInThreeColumnsOnly) {
    for (int32_t zone = 1; zone <= LevelDataMgr::ZONE_ROWS; ++zone) {
        RunState::advanced = true;
        const t_levelData advanced = *table().getLevelData(zone - 1);
        RunState::advanced = false;
        const t_levelData casual = *table().getLevelData(zone - 1);
        for (int column = 0; column < t_levelData::COLUMN_COUNT; ++column) {
            // These columns may differ: in zone 26 they read 1, 1 and 2 advanced against 2, 2 and
            // 1 casual.
            if (column == 14 || column == 16 || column == 18) continue;
            EXPECT_EQ(advanced.column(column), casual.column(column)) << zone << "/" << column;
        }
    }
}

TEST_F(LevelDataMgrTest, EggTotals) {
    for (bool advanced : {true, false}) {
        RunState::advanced = advanced;
        EXPECT_EQ(eggSum(*table().getLevelData(0)), 105);
        for (int32_t zone = 14; zone <= 40; ++zone) EXPECT_EQ(eggSum(*table().getLevelData(zone - 1)), 256);
    }
}

TEST_F(LevelDataMgrTest, ZonesPastTheTableShareItsLastRow) {
    for (bool advanced : {true, false}) {
        RunState::advanced = advanced;
        // Index 25 is zone 26. Addresses are compared, so an equal copy would not do, and index 24
        // shows that the sharing does not begin one row early.
        const t_levelData* last = table().getLevelData(25);
        EXPECT_EQ(table().getLevelData(39), last);
        EXPECT_EQ(table().getLevelData(1000000), last);
        EXPECT_NE(table().getLevelData(24), last);
    }
}

TEST_F(LevelDataMgrTest, RequiredBabiesByZone) {
    // The requirement goes on growing past the last row: 78 in zone 26 plus 2 for each of six
    // zones is 90 in zone 32. Advanced stops at 96 from zone 35, casual at 90 from zone 33.
    const struct {
        int32_t zone;
        int32_t advanced;
        int32_t casual;
    } cases[] = {
        {1, 30, 28},  {2, 30, 28},  {3, 32, 30},  {4, 34, 32},  {26, 78, 76},  {32, 90, 88},
        {33, 92, 90}, {34, 94, 90}, {35, 96, 90}, {36, 96, 90}, {500, 96, 90},
    };
    for (const auto& c : cases) {
        RunState::advanced = true;
        EXPECT_EQ(table().getRequiredBabies(c.zone - 1), c.advanced) << "zone " << c.zone;
        RunState::advanced = false;
        EXPECT_EQ(table().getRequiredBabies(c.zone - 1), c.casual) << "zone " << c.zone;
    }
}

TEST_F(LevelDataMgrTest, TutorialZoneHasItsOwnFirstZone) {
    // The tutorial outranks the mode at index 0: both modes expect the same row and 20 babies.
    RunState::tutorial = true;
    for (bool advanced : {true, false}) {
        RunState::advanced = advanced;
        const t_levelData* tutorial = table().getLevelData(0);
        ASSERT_NE(tutorial, nullptr);
        for (int column = 0; column < t_levelData::COLUMN_COUNT; ++column) {
            const int32_t expected =
                column == 0 || column == 19 ? 100 : (column == 1 || column == 9 ? 45 : 0);
            EXPECT_EQ(tutorial->column(column), expected) << column;
        }
        EXPECT_EQ(table().getRequiredBabies(0), 20);
        // The second zone reads the normal table.
        EXPECT_EQ(table().getLevelData(1)->column(1), 5);
        EXPECT_EQ(table().getRequiredBabies(1), advanced ? 30 : 28);
    }
}

TEST_F(LevelDataMgrTest, NegativeIndexMeansTheScoreKeepersZone) {
    // SetUp() leaves no score keeper, so there is no zone to fall back on: a null row and zero
    // babies.
    EXPECT_EQ(table().getLevelData(-1), nullptr);
    EXPECT_EQ(table().getRequiredBabies(-1), 0);

    RunState::hasScoreKeeper = true;
    RunState::advanced = true;
    // The keeper's zone counts from one, so zone 4 is index 3. Any negative index works alike: -7
    // gives zone 4's 34.
    RunState::zone = 4;
    EXPECT_EQ(table().getLevelData(-1), table().getLevelData(3));
    EXPECT_EQ(table().getRequiredBabies(-7), 34);

    // The keeper's zone is resolved before the tutorial is considered: zone 1 becomes index 0 and
    // gives 20, not the advanced 30.
    RunState::zone = 1;
    RunState::tutorial = true;
    EXPECT_EQ(table().getRequiredBabies(-1), 20);
}

TEST_F(LevelDataMgrTest, WithoutQueriesTheRunIsCasualOutsideTheTutorial) {
    LevelDataMgr::setRunQueries({});
    EXPECT_EQ(table().getLevelData(-1), nullptr);
    EXPECT_EQ(table().getRequiredBabies(0), 28);
    EXPECT_EQ(table().getLevelData(1)->column(16), 2);
}

TEST_F(LevelDataMgrTest, SwitchingModeSwitchesTablesWithoutRebuilding) {
    LevelDataMgr* instance = &table();
    RunState::advanced = true;
    EXPECT_EQ(table().getLevelData(5)->column(16), 1);
    RunState::advanced = false;
    EXPECT_EQ(table().getLevelData(5)->column(16), 2);
    EXPECT_EQ(&table(), instance);
}

TEST(LevelDataRow, ColumnsOutsideTheRowReadZero) {
    t_levelData row;
    // A value other than zero tells a real read of column 19 from the zero given outside the row.
    row.babiesGaugeMax = 7;
    EXPECT_EQ(row.column(19), 7);
    EXPECT_EQ(row.column(20), 0);
    EXPECT_EQ(row.column(-1), 0);
}

}  // namespace
