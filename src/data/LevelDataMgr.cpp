/*
 * Builds the zone tables at construction and answers per-zone lookups from them. The advanced rows
 * come from a constant array, the casual rows are a copy of them with a few item counts replaced,
 * and the tutorial has a single record. A lookup first turns a negative index into the current
 * zone through the hooks in g_runQueries, then tests for the tutorial, then picks a table by game
 * mode. The hooks are shared by the whole program, so they must be installed before the current
 * zone can be asked for.
 */
#include "src/data/LevelDataMgr.h"

#include <algorithm>

namespace {

// Advanced mode, zone 1 first; columns as in t_levelData.
// clang-format off
constexpr int32_t kAdvancedRows[LevelDataMgr::ZONE_ROWS][t_levelData::COLUMN_COUNT] = {
    {100,   5,   0,   0,   0,   0,   0,   0,   0,  45,   0,   0,   0,   3,   0,   0,   1,   0,   0, 100},  // zone 1
    {100,   5,   0,   0,   0,   0,   0,   0,   0,  45,   0,   0,   0,   3,   0,   0,   1,   0,   0, 100},  // zone 2
    {100,  10,   5,   5,   0,   0,   0,   0,   0,  36,   4,   0,   0,   3,   1,   0,   1,   0,   0, 100},  // zone 3
    {100,  10,   5,   8,   2,   0,   0,   0,   0,  33,   5,   2,   0,   3,   1,   0,   1,   0,   0, 100},  // zone 4
    {100,  11,   5,  10,   4,   0,   5,   0,   0,  30,   6,   3,   1,   3,   1,   1,   1,   0,   0, 100},  // zone 5
    {100,  12,   5,  15,   5,   1,   8,   2,   0,  29,   7,   4,   2,   3,   1,   1,   1,   1,   0, 100},  // zone 6
    {100,  13,   5,  20,   6,   2,  10,   3,   0,  30,   8,   5,   3,   3,   1,   1,   1,   1,   0, 100},  // zone 7
    {100,  14,   5,  25,   7,   3,  14,   4,   1,  31,   9,   6,   4,   3,   1,   1,   1,   1,   0, 100},  // zone 8
    {100,  15,   5,  30,   8,   4,  18,   5,   2,  32,  10,   7,   5,   3,   1,   1,   1,   1,   1, 100},  // zone 9
    {100,  16,   6,  35,   9,   5,  22,   6,   3,  32,  10,   7,   5,   3,   1,   1,   1,   1,   1, 100},  // zone 10
    {100,  17,   7,  40,  10,   5,  26,   7,   4,  32,  10,   7,   5,   3,   1,   1,   1,   2,   1, 100},  // zone 11
    {100,  18,   8,  45,  11,   5,  30,   8,   5,  32,  10,   7,   5,   3,   1,   1,   1,   2,   1, 100},  // zone 12
    {100,  19,   9,  50,  12,   5,  34,   9,   5,  32,  10,   7,   5,   3,   1,   1,   1,   2,   1, 100},  // zone 13
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   2,   1, 100},  // zone 14
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   2,   1, 100},  // zone 15
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   3,   1, 100},  // zone 16
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   3,   1, 100},  // zone 17
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   3,   1, 100},  // zone 18
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   3,   1, 100},  // zone 19
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   3,   1, 100},  // zone 20
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   4,   2, 100},  // zone 21
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   4,   2, 100},  // zone 22
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   4,   2, 100},  // zone 23
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   4,   2, 100},  // zone 24
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   4,   2, 100},  // zone 25
    {100,  20,  10,  55,  13,   5,  38,  10,   5,  32,  10,   7,   5,   3,   1,   1,   1,   5,   2, 100},  // zone 26
};
// clang-format on

constexpr int32_t kTutorialBabies = 20;

// Lives outside the singleton, so the static setter can fill it before the manager is constructed;
// init() does not read it.
LevelDataMgr::t_runQueries g_runQueries;

// Splits the flat columns at 9, 13 and 19, the same boundaries t_levelData::column() uses to read
// them back, so the two must change together.
t_levelData rowFromColumns(const int32_t (&columns)[t_levelData::COLUMN_COUNT]) {
    t_levelData row;
    std::copy_n(columns, 9, row.eggCnt);
    std::copy_n(columns + 9, 4, row.blockCnt);
    std::copy_n(columns + 13, 6, row.itemCnt);
    row.babiesGaugeMax = columns[19];
    return row;
}

bool isAdvanced() {
    return g_runQueries.isAdvancedMode != nullptr && g_runQueries.isAdvancedMode();
}
bool isTutorialZone() {
    return g_runQueries.isTutorialZoneMode != nullptr && g_runQueries.isTutorialZoneMode();
}

// A negative index stands for the current zone; false when there is no score keeper to ask.
bool resolveZoneIndex(int32_t& index) {
    if (index >= 0) return true;
    int32_t zone = 0;
    if (g_runQueries.currentZone == nullptr || !g_runQueries.currentZone(zone)) return false;
    // Zones count from 1 and rows from 0: zone 5 becomes index 4.
    index = zone - 1;
    return true;
}

}  // namespace

// Maps a flat column back to its array by subtracting the group's first column: 14 reads
// itemCnt[1].
int32_t t_levelData::column(int index) const {
    if (index < 0 || index >= COLUMN_COUNT) return 0;
    if (index < 9) return eggCnt[index];
    if (index < 13) return blockCnt[index - 9];
    if (index < 19) return itemCnt[index - 13];
    return babiesGaugeMax;
}

void LevelDataMgr::setRunQueries(const t_runQueries& queries) {
    // Replaces the whole set: a hook left null in the new struct clears the one installed before.
    g_runQueries = queries;
}

const LevelDataMgr::t_runQueries& LevelDataMgr::getRunQueries() {
    return g_runQueries;
}

LevelDataMgr::LevelDataMgr() {
    init();
}

void LevelDataMgr::init() {
    // Clearing first lets init() run again without doubling the rows, but a rebuild invalidates
    // pointers handed out by getLevelData().
    m_advancedTable.clear();
    for (const auto& columns : kAdvancedRows) m_advancedTable.push_back(rowFromColumns(columns));

    // Casual play is the advanced table with more explosive items (from zone 2) and ice items
    // (from zone 4), and fewer nets from zone 21.
    m_casualTable = m_advancedTable;
    for (int32_t zone = 1; zone <= ZONE_ROWS; ++zone) {
        t_levelData& row = m_casualTable[static_cast<size_t>(zone - 1)];
        // Items start at column 13, so the subtraction turns a table column into an itemCnt index:
        // column 16 is itemCnt[3]. Against the advanced rows these lines raise 1 to 2, raise 1 to
        // 2, and lower 2 to 1.
        if (zone >= 2) row.itemCnt[16 - 13] = 2;
        if (zone >= 4) row.itemCnt[14 - 13] = 2;
        if (zone >= 21) row.itemCnt[18 - 13] = 1;
    }

    m_tutorialData = t_levelData{};
    m_tutorialData.eggCnt[0] = 100;
    m_tutorialData.eggCnt[1] = 45;
    m_tutorialData.blockCnt[0] = 45;
    m_tutorialData.babiesGaugeMax = 100;
}

const t_levelData* LevelDataMgr::getLevelData(int32_t zoneIndex) const {
    if (!resolveZoneIndex(zoneIndex)) return nullptr;
    if (m_advancedTable.empty()) return nullptr;
    // The tutorial record replaces just the first zone; later indices read the tables even while
    // the tutorial hook answers true.
    if (zoneIndex == 0 && isTutorialZone()) return &m_tutorialData;

    const std::vector<t_levelData>& table = isAdvanced() ? m_advancedTable : m_casualTable;
    if (table.empty()) return nullptr;
    // Index 30 is held at row 25, the last of the 26.
    const size_t row = std::min(static_cast<size_t>(zoneIndex), table.size() - 1);
    return &table[row];
}

// The requirement grows by 2 per zone between a floor and a ceiling. In advanced mode indices 0
// and 1 need 30, index 2 needs 32, and index 34 gives 96, where the ceiling takes over without a
// jump. Casual play runs from 28 to 90, reached at index 32.
int32_t LevelDataMgr::getRequiredBabies(int32_t zoneIndex) const {
    if (!resolveZoneIndex(zoneIndex)) return 0;
    if (zoneIndex == 0 && isTutorialZone()) return kTutorialBabies;
    if (isAdvanced()) {
        if (zoneIndex > 34) return 96;
        if (zoneIndex > 1) return 2 * (zoneIndex + 14);
        return 30;
    }
    if (zoneIndex > 32) return 90;
    if (zoneIndex > 1) return 2 * (zoneIndex + 13);
    return 28;
}
