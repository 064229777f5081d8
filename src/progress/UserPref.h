// The player's profile: 57 named values (options, records, lifetime counters, stars, tutorial
// flags, game mode, one checkpoint per mode) kept as text rows and written whole to the save
// file "dummy_user_pref.dat" after every change. Also the receiver of accelerometer samples.
// Does not decide when a record or checkpoint is due: the end of a run and the game layer ask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Accelerometer.h"
#include "src/app/Singleton.h"
#include "src/data/DataReader.h"
#include "src/data/DataWriter.h"

// Position of a key in the table of defaults (UserPref::getDefaultKey).
enum userPrefDefaultENUM : int32_t {
    UP_USER_PREF_VERSION = 0,
    UP_USER_PREF_TIMESTAMP,
    UP_USER_GAME_MODE,
    UP_COMPLETE_BLUE_PLANET,
    UP_COMPLETE_GREEN_PLANET,
    UP_COMPLETE_ORANGE_PLANET,
    UP_COMPLETE_PURPLE_PLANET,
    UP_BLUE_STAR_CNT,
    UP_GREEN_STAR_CNT,
    UP_ORANGE_STAR_CNT,
    UP_PURPLE_STAR_CNT,
    UP_CASUAL_BLUE_STAR_CNT,
    UP_CASUAL_GREEN_STAR_CNT,
    UP_CASUAL_ORANGE_STAR_CNT,
    UP_CASUAL_PURPLE_STAR_CNT,
    UP_BONUS_PLANET_CNT,
    UP_CASUAL_BONUS_PLANET_CNT,
    UP_JUMPOUT_FLAG,
    UP_SOUND_VOL,
    UP_MUSIC_VOL,
    UP_HISCORE,
    UP_HISCORE_BABIES,
    UP_RESCUE_SKILL,
    UP_PLAYING_TIME,
    UP_MONSTER_KILL,
    UP_TOTAL_ZONE,
    UP_RELEASED_BABIES_CNT,
    UP_DEAD_BABIES_CNT,
    UP_BONUS_PLANET_ARRIVE_CNT,
    UP_CASUAL_HISCORE,
    UP_CASUAL_HISCORE_BABIES,
    UP_CASUAL_RESCUE_SKILL,
    UP_CASUAL_PLAYING_TIME,
    UP_CASUAL_MONSTER_KILL,
    UP_CASUAL_TOTAL_ZONE,
    UP_CASUAL_RELEASED_BABIES_CNT,
    UP_CASUAL_DEAD_BABIES_CNT,
    UP_CASUAL_BONUS_PLANET_ARRIVE_CNT,
    UP_BABIES_B_FOUND,
    UP_BABIES_C_FOUND,
    UP_CONTROL_TYPE,
    UP_SAVED_ZONE,
    UP_SAVED_LIFE,
    UP_SAVED_PLANET_ID,
    UP_SAVED_PLANET_UID,
    UP_SAVED_SCORE,
    UP_SAVED_SHIELD,
    UP_SAVED_POWERTAIL,
    UP_CASUAL_SAVED_ZONE,
    UP_CASUAL_SAVED_LIFE,
    UP_CASUAL_SAVED_PLANET_ID,
    UP_CASUAL_SAVED_PLANET_UID,
    UP_CASUAL_SAVED_SCORE,
    UP_CASUAL_SAVED_SHIELD,
    UP_CASUAL_SAVED_POWERTAIL,
    UP_PLAYED_TUTORIAL_ZONE,
    UP_JUMP_FIRST_TIME,
    UP_COUNT,
};

enum GAME_MODE : int32_t {
    GAME_MODE_CASUAL = 0,
    GAME_MODE_ADVANCED = 1,
};

// The checkpoint of one game mode; zone 0 means there is none.
struct t_checkpoint {
    int32_t planetId = 0;
    int32_t planetUid = 0;
    int32_t zone = 0;
    int32_t score = 0;
    int32_t life = 0;
    int32_t shield = 0;
    int32_t powerTail = 0;
};

// What a checkpoint records of the run in progress (score keeper, HUD and avatar).
struct t_runState {
    int32_t zone = 0;
    int32_t life = 0;
    int32_t score = 0;
    bool shield = false;
    bool powerTail = false;
};

class UserPref : public CSV::DataReader,
                 public CSV::DataWriter,
                 public Singleton<UserPref>,
                 public platform::AccelerometerDelegate {
public:
    static constexpr int32_t kCurrentVersion = 2;

    UserPref();
    ~UserPref() override;

    // --- the table -----------------------------------------------------------------------------
    static const char* getDefaultKey(userPrefDefaultENUM pos);
    static const char* getDefaultValue(userPrefDefaultENUM pos);
    // "dummy" + "_" + "user_pref.dat", inside the writable folder.
    std::string getSaveFileName() const;
    // In casual mode a position with a casual twin maps to the twin; otherwise to itself.
    userPrefDefaultENUM enumSwitchForGameMode(userPrefDefaultENUM pos) const;

    // --- loading and saving --------------------------------------------------------------------
    // Reads the save file, completes and migrates it, saves when that changed anything, then
    // becomes the accelerometer receiver and applies the volumes. A damaged file keeps every row
    // that still reads; a file of which no row reads is kept aside as
    // "dummy_user_pref.dat.unreadable" before the defaults are written.
    void init();
    // The whole profile, replacing the file atomically; nothing while there are no rows.
    void saveAllData();
    // Every value back to its default (options and game mode too), version 2, saved.
    void restoreToDefault();
    // Drops rows with fewer than two fields or an unknown key (duplicates stay; lookups find
    // the first).
    void removeInvalidData();

    // --- reading -------------------------------------------------------------------------------
    // The first row of a key (any case); the keys passed on the way are lower-cased. Null when
    // there is none.
    std::vector<std::string>* getUserPref(const std::string& key);
    // Not switched by game mode; 0 when the key is absent or not a number.
    uint32_t getIntUserPref(userPrefDefaultENUM pos);
    uint32_t getIntUserPref(const std::string& key);
    uint64_t getInt64UserPref(userPrefDefaultENUM pos);
    uint32_t getMusicVol() { return getIntUserPref(UP_MUSIC_VOL); }
    uint32_t getEffectVol() { return getIntUserPref(UP_SOUND_VOL); }
    int32_t getControlType() const { return m_controlType; }
    bool getIsDoneTutorialZone() { return getIntUserPref(UP_PLAYED_TUTORIAL_ZONE) == 1; }
    bool getIsJumpFirstTimeDone() { return getIntUserPref(UP_JUMP_FIRST_TIME) == 1; }
    const t_checkpoint& getCheckpoint() const { return m_checkpoint; }
    int32_t getGameMode() const { return m_gameMode; }
    // The orientation code of the latest accelerometer sample (DEVICE_ORIENTATION).
    int32_t getOrientation() const { return m_orientation; }
    // Eleven texts of the statistics page, from the current mode's keys: four star counts,
    // bonus planets, high score, best babies, skill level "%.2f", longest run "mm:ss", monsters
    // killed, farthest zone.
    std::vector<std::string> getDataForStatistic();
    static float translateSkillPointToSkillLevel(uint64_t points);

    // --- changing ------------------------------------------------------------------------------
    // Each takes an unswitched position and works on the current mode's key; each saves when
    // it changes something and, when check is set, tests the achievements of the key.
    void checkAndIncrementGeneric(userPrefDefaultENUM pos, bool check);
    // Raises the value to v; nothing when it is already at least v.
    void checkAndUpdateGeneric(userPrefDefaultENUM pos, uint64_t v, bool check);
    // Adds v; nothing when v is 0 or the sum would overflow 32 bits.
    void checkAndAdditionGeneric(userPrefDefaultENUM pos, uint32_t v, bool check);
    void setJumpFirstTime() { checkAndUpdateGeneric(UP_JUMP_FIRST_TIME, 1, false); }
    void setDoneTutorialZone() { checkAndUpdateGeneric(UP_PLAYED_TUTORIAL_ZONE, 1, false); }

    // Records of a run: "isNew" compares (stored < new), the setter stores.
    bool isANewHiScore(uint32_t score, bool babies);
    // Also reports the score to the leaderboard of the mode and kind.
    void setNewHiScore(uint32_t score, bool babies);
    bool isNewMonsterCnt(uint32_t count);
    void setNewMonsterCnt(uint32_t count);
    bool isNewFarZone(uint32_t zone);
    void setNewFarZone(uint32_t zone);
    bool isNewSkillLevel(uint64_t points);
    void setNewSkillLevel(uint64_t points);
    bool isNewPlayTime(uint64_t seconds);
    void setNewPlayTime(uint64_t seconds);

    // Stars by planet colour (10000 blue, 10002 green, 10003 orange, 10004 purple).
    void addStarCount(int32_t planetId, uint32_t n);
    // All four star counts above 7.
    bool checkIsShowBonusPlanet();
    // Spends 8 of each colour.
    void useAllBonusStar();
    // A completed colour planet (advanced mode only) or an arrival on the bonus planet (10001).
    void addPlanetCounter(int32_t planetId);

    void flipEffectVol();
    void flipMusicVol();
    void flipControlType();
    void switchGameMode(int32_t mode);

    // --- checkpoints ---------------------------------------------------------------------------
    // The run entered a stage other than the bonus planet: takes a checkpoint from zone 2 on,
    // every zone in casual mode and zones 2, 5, 8, ... in advanced mode. False (nothing saved)
    // when no run is in progress or the zone takes none.
    bool saveCheckpoint(int32_t planetId, int32_t planetUid);
    bool saveCheckpoint(const t_runState& run, int32_t planetId, int32_t planetUid);
    void saveCheckpointData();
    void loadCheckpointData();
    void resetCheckpoint();

    // Where saveCheckpoint(planetId, planetUid) learns the run: answers false while the score
    // keeper, the HUD or the player does not exist. Installed by the game layer; without one
    // no checkpoint is taken.
    using RunStateProvider = bool (*)(t_runState& out);
    static void setRunStateProvider(RunStateProvider provider);

    // Awards the thresholds a lifetime value has reached (advanced mode, outside the tutorial).
    void checkForArchievement(userPrefDefaultENUM pos, uint64_t value);

    // Hands the profile to the cloud copy (here: only says so).
    void saveUserPrefToiCloud();

    // Service identifiers (configuration).
    static const char* getLeaderboardId(int32_t gameMode, bool babies);
    // level 0 to 3 of the four keys that have achievements; null for other keys.
    static const char* getAchievementId(userPrefDefaultENUM key, int level);

    // --- accelerometer -------------------------------------------------------------------------
    // Classifies the sample (DEVICE_ORIENTATION), asks the orientation to be re-checked when the
    // code changed, and hands the sample to the tilt history.
    void didAccelerate(double x, double y, double z) override;
    static int32_t classifyOrientation(double x, double y, double z);

private:
    void setValue(userPrefDefaultENUM pos, const std::string& value);
    void setValue(userPrefDefaultENUM pos, uint64_t value);
    uint64_t getSwitched64(userPrefDefaultENUM pos);
    void keepUnreadableSave(const std::string& path);

    std::string m_fileNamePrefix = "dummy";
    int32_t m_controlType = 0;
    t_checkpoint m_checkpoint;
    int32_t m_gameMode = GAME_MODE_ADVANCED;
    int32_t m_orientation = 1;
    // Leading rows whose keys are already lower case. The rows change only through the profile
    // (loading, removal of invalid rows, appending lower-case rows), which keeps this true.
    size_t m_lowerCasedRows = 0;
};
