// The built-in level table: per zone, how many eggs, obstacles and power-up items a stage gets,
// the babies gauge's full scale and the babies the zone requires; one table per game mode and a
// tutorial record. Does not place anything: the stage builders read a row and do that.
#pragma once

#include <cstdint>
#include <vector>

#include "src/app/Singleton.h"

// One zone's row: 20 integers, columns 0-8 eggs, 9-12 obstacles, 13-18 items, 19 gauge.
struct t_levelData {
    // Column 3 * type + (variant - 1): eggs of consumable type 0..2, variant 1..3.
    int32_t eggCnt[9] = {};
    // Column 9 + k: obstacles of block type 10000 + k.
    int32_t blockCnt[4] = {};
    // Column 13 + k: items of consumable type 3 + k.
    int32_t itemCnt[6] = {};
    int32_t babiesGaugeMax = 0;

    static constexpr int COLUMN_COUNT = 20;
    // The value of a column 0..19 as the table lists it; 0 outside.
    int32_t column(int index) const;
};

class LevelDataMgr : public Singleton<LevelDataMgr> {
public:
    // What the table needs to know about the run. The score keeper, the profile and the shared
    // globals answer these; an unset answer means no score keeper, casual mode, no tutorial.
    struct t_runQueries {
        // The running score keeper's zone number (1-based); false when no score keeper exists.
        bool (*currentZone)(int32_t& zone) = nullptr;
        // The profile's game mode is advanced (the profile may be built on demand).
        bool (*isAdvancedMode)() = nullptr;
        // The run is the interactive tutorial zone.
        bool (*isTutorialZoneMode)() = nullptr;
    };
    static void setRunQueries(const t_runQueries& queries);
    static const t_runQueries& getRunQueries();

    LevelDataMgr();
    ~LevelDataMgr() override = default;

    // Fills the three tables; the constructor calls it once.
    void init();

    // Row of a 0-based zone, negative for the current zone; zones past the table share its
    // last row. Null when the current zone is asked for and no score keeper exists.
    const t_levelData* getLevelData(int32_t zoneIndex) const;
    // Babies the zone requires before its release brings the boss; 0 without a score keeper
    // when the current zone is asked for.
    int32_t getRequiredBabies(int32_t zoneIndex) const;

    static constexpr int32_t ZONE_ROWS = 26;

private:
    std::vector<t_levelData> m_advancedTable;
    std::vector<t_levelData> m_casualTable;
    t_levelData m_tutorialData;
};
