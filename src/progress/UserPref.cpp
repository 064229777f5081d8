/*
 * Keeps the player's profile as key and value text rows, with copies of the control type, game
 * mode and checkpoint in members. init has to run first: it loads, filters and completes the rows,
 * migrates them, then fills those members. Later changes go through setValue into m_rows and are
 * followed by saveAllData, which rewrites the file. Counters and records pass through
 * enumSwitchForGameMode, so the two modes use separate rows of one table. Lifetime counters can go
 * on to checkForArchievement, while accelerometer samples take a path of their own that touches no
 * rows.
 */
#include "src/progress/UserPref.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/CSV.h"

namespace {

// One entry of the defaults table. The key is the text that identifies the row in the save file,
// so changing it makes existing saves lose that value: removeInvalidData drops the old row and
// init adds the default.
struct t_default {
    const char* key;
    const char* value;
    userPrefDefaultENUM casualTwin;  // UP_COUNT when the key serves both modes
};

// Indexed by userPrefDefaultENUM, so the entries must stand in exactly the order of the enum.
// UP_HISCORE is 20, for example, and entry 20 names UP_CASUAL_HISCORE (29) as its twin. The casual
// entries have no twin themselves.
constexpr t_default kDefaults[UP_COUNT] = {
    {"user_pref_version", "0", UP_COUNT},
    {"user_pref_timestamp", "0", UP_COUNT},
    {"user_game_mode", "0", UP_COUNT},
    {"complete_blue_planet", "0", UP_COUNT},
    {"complete_green_planet", "0", UP_COUNT},
    {"complete_orange_planet", "0", UP_COUNT},
    {"complete_purple_planet", "0", UP_COUNT},
    {"blue_star_cnt", "0", UP_CASUAL_BLUE_STAR_CNT},
    {"green_star_cnt", "0", UP_CASUAL_GREEN_STAR_CNT},
    {"orange_star_cnt", "0", UP_CASUAL_ORANGE_STAR_CNT},
    {"purple_star_cnt", "0", UP_CASUAL_PURPLE_STAR_CNT},
    {"CASUAL_blue_star_cnt", "0", UP_COUNT},
    {"CASUAL_green_star_cnt", "0", UP_COUNT},
    {"CASUAL_orange_star_cnt", "0", UP_COUNT},
    {"CASUAL_purple_star_cnt", "0", UP_COUNT},
    {"bonus_planet_cnt", "0", UP_CASUAL_BONUS_PLANET_CNT},
    {"CASUAL_bonus_planet_cnt", "0", UP_COUNT},
    {"jumpout_flag", "0", UP_COUNT},
    {"sound_vol", "100", UP_COUNT},
    {"music_vol", "100", UP_COUNT},
    {"hiscore", "0", UP_CASUAL_HISCORE},
    {"hiscore_babies", "0", UP_CASUAL_HISCORE_BABIES},
    {"rescue_skill", "0", UP_CASUAL_RESCUE_SKILL},
    {"playing_time", "0", UP_CASUAL_PLAYING_TIME},
    {"monster_kill", "0", UP_CASUAL_MONSTER_KILL},
    {"total_zone", "0", UP_CASUAL_TOTAL_ZONE},
    {"released_babies_cnt", "0", UP_CASUAL_RELEASED_BABIES_CNT},
    {"dead_babies_cnt", "0", UP_CASUAL_DEAD_BABIES_CNT},
    {"bonus_planet_arrive_cnt", "0", UP_CASUAL_BONUS_PLANET_ARRIVE_CNT},
    {"CASUAL_hiscore", "0", UP_COUNT},
    {"CASUAL_hiscore_babies", "0", UP_COUNT},
    {"CASUAL_rescue_skill", "0", UP_COUNT},
    {"CASUAL_playing_time", "0", UP_COUNT},
    {"CASUAL_monster_kill", "0", UP_COUNT},
    {"CASUAL_total_zone", "0", UP_COUNT},
    {"CASUAL_released_babies_cnt", "0", UP_COUNT},
    {"CASUAL_dead_babies_cnt", "0", UP_COUNT},
    {"CASUAL_bonus_planet_arrive_cnt", "0", UP_COUNT},
    {"babies_b_found", "0", UP_COUNT},
    {"babies_c_found", "0", UP_COUNT},
    {"control_type", "0", UP_COUNT},
    {"saved_zone", "0", UP_CASUAL_SAVED_ZONE},
    {"saved_life", "0", UP_CASUAL_SAVED_LIFE},
    {"saved_planet_id", "0", UP_CASUAL_SAVED_PLANET_ID},
    {"saved_planet_uid", "0", UP_CASUAL_SAVED_PLANET_UID},
    {"saved_score", "0", UP_CASUAL_SAVED_SCORE},
    {"saved_shield", "0", UP_CASUAL_SAVED_SHIELD},
    {"saved_powertail", "0", UP_CASUAL_SAVED_POWERTAIL},
    {"CASUAL_saved_zone", "0", UP_COUNT},
    {"CASUAL_saved_life", "0", UP_COUNT},
    {"CASUAL_saved_planet_id", "0", UP_COUNT},
    {"CASUAL_saved_planet_uid", "0", UP_COUNT},
    {"CASUAL_saved_score", "0", UP_COUNT},
    {"CASUAL_saved_shield", "0", UP_COUNT},
    {"CASUAL_saved_powertail", "0", UP_COUNT},
    {"played_tutorial_zone", "0", UP_COUNT},
    {"jump_first_time", "0", UP_COUNT},
};

// A version this far from the current one is not worth migrating.
constexpr int64_t kBigVersionChange = 50;

// Four thresholds for one counter; ids[i] belongs to thresholds[i]. The thresholds must rise,
// because checkForArchievement stops at the first one that is not reached.
struct t_achievementKey {
    userPrefDefaultENUM key;
    uint64_t thresholds[4];
    const char* ids[4];
};

// The keys here are the advanced mode positions; their casual twins have no entry and so earn
// nothing.
constexpr t_achievementKey kAchievements[] = {
    {UP_MONSTER_KILL,
     {1000, 2000, 5000, 10000},
     {"morvalind.achievement.monster_kill_1000", "morvalind.achievement.monster_kill_2000",
      "morvalind.achievement.monster_kill_5000", "morvalind.achievement.monster_kill_10000"}},
    {UP_RELEASED_BABIES_CNT,
     {1000, 3000, 8000, 20000},
     {"morvalind.achievement.released_babies_1000", "morvalind.achievement.released_babies_3000",
      "morvalind.achievement.released_babies_8000", "morvalind.achievement.released_babies_20000"}},
    {UP_DEAD_BABIES_CNT,
     {1000, 3000, 8000, 20000},
     {"morvalind.achievement.dead_babies_1000", "morvalind.achievement.dead_babies_3000",
      "morvalind.achievement.dead_babies_8000", "morvalind.achievement.dead_babies_20000"}},
    {UP_BONUS_PLANET_ARRIVE_CNT,
     {1, 5, 10, 20},
     {"morvalind.achievement.bonus_planet_1", "morvalind.achievement.bonus_planet_5",
      "morvalind.achievement.bonus_planet_10", "morvalind.achievement.bonus_planet_20"}},
};

const t_achievementKey* achievementsOf(userPrefDefaultENUM key) {
    for (const t_achievementKey& entry : kAchievements)
        if (entry.key == key) return &entry;
    // Null is the normal answer for a key without achievements, and both callers test for it.
    return nullptr;
}

// Shared by the whole process rather than held in the profile object, because it is set through a
// static method.
UserPref::RunStateProvider g_runStateProvider = nullptr;

// Works on its own copy, so the caller's text keeps its case.
std::string lowerCased(std::string text) {
    CSV::toLowerCase(text);
    return text;
}

// Compares without regard to case, as getUserPref does, so a row that a lookup could find is not
// dropped as unknown. The lower-cased list is built once, on the first call.
bool isKnownKey(const std::string& key) {
    static const std::vector<std::string> known = [] {
        std::vector<std::string> keys;
        for (const t_default& entry : kDefaults) keys.push_back(lowerCased(entry.key));
        return keys;
    }();
    const std::string lower = lowerCased(key);
    for (const std::string& candidate : known)
        if (lower == candidate) return true;
    return false;
}

// Gives the advanced mode position; callers still switch it for the game mode. UP_COUNT means the
// planet has no star counter, as with the bonus planet 10001.
userPrefDefaultENUM starCountOf(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return UP_BLUE_STAR_CNT;
        case 10002:
            return UP_GREEN_STAR_CNT;
        case 10003:
            return UP_ORANGE_STAR_CNT;
        case 10004:
            return UP_PURPLE_STAR_CNT;
        default:
            return UP_COUNT;
    }
}

// Takes the same four planet ids as starCountOf, with UP_COUNT again for the rest. These positions
// have no casual twin.
userPrefDefaultENUM completedPlanetOf(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return UP_COMPLETE_BLUE_PLANET;
        case 10002:
            return UP_COMPLETE_GREEN_PLANET;
        case 10003:
            return UP_COMPLETE_ORANGE_PLANET;
        case 10004:
            return UP_COMPLETE_PURPLE_PLANET;
        default:
            return UP_COUNT;
    }
}

// Advanced mode positions, to be switched before use. getDataForStatistic puts out its first four
// texts in this order.
constexpr userPrefDefaultENUM kStarCounts[] = {UP_BLUE_STAR_CNT, UP_GREEN_STAR_CNT, UP_ORANGE_STAR_CNT,
                                               UP_PURPLE_STAR_CNT};

}  // namespace

// The reader and the writer each have a flag named m_encrypted, hence the qualified names. Both
// are set alike, since init must be able to read back what saveAllData wrote.
UserPref::UserPref() {
    m_keepRows = true;
    CSV::DataReader::m_encrypted = true;
    CSV::DataWriter::m_encrypted = true;
}

UserPref::~UserPref() {
    platform::logLine("bad!!\n");
    // init registers this object by its address, so it is taken out again before the object is
    // gone.
    platform::Accelerometer::instance().removeDelegate(this);
}

// --- the table -------------------------------------------------------------------------------------

const char* UserPref::getDefaultKey(userPrefDefaultENUM pos) {
    // UP_COUNT also marks "no such key" in this code, so it gets an empty text here instead of
    // reading past the table.
    if (pos < 0 || pos >= UP_COUNT) return "";
    return kDefaults[pos].key;
}

const char* UserPref::getDefaultValue(userPrefDefaultENUM pos) {
    if (pos < 0 || pos >= UP_COUNT) return "";
    return kDefaults[pos].value;
}

// The bare name without a folder: init puts the writable path in front for loading, while
// saveAllData hands the bare name to writeData.
std::string UserPref::getSaveFileName() const {
    return m_fileNamePrefix + "_" + "user_pref.dat";
}

// In casual mode UP_SAVED_ZONE (41) becomes UP_CASUAL_SAVED_ZONE (48), while UP_SOUND_VOL stays
// itself. Switching a position twice gives the same result as once, because a casual position has
// no twin. Any mode other than advanced counts as casual.
userPrefDefaultENUM UserPref::enumSwitchForGameMode(userPrefDefaultENUM pos) const {
    if (pos < 0 || pos >= UP_COUNT || m_gameMode == GAME_MODE_ADVANCED) return pos;
    const userPrefDefaultENUM twin = kDefaults[pos].casualTwin;
    return twin == UP_COUNT ? pos : twin;
}

// --- loading and saving ----------------------------------------------------------------------------

void UserPref::init() {
    // The rows and the count of lower-cased leading rows are reset together; a count left from
    // earlier rows would make getUserPref skip lower-casing keys it has not seen.
    m_rows.clear();
    m_lowerCasedRows = 0;
    const std::string savePath = platform::FileUtils::instance().getWritablePath() + getSaveFileName();
    loadFile(savePath);
    // Filtering comes before the test for emptiness, so a file that yields rows but no usable one
    // also counts as unreadable. Setting it aside must come before the first save below, which
    // would overwrite it.
    removeInvalidData();
    if (m_rows.empty()) keepUnreadableSave(savePath);

    platform::logLine("-- user pref debug --\n");
    bool changed = false;
    for (int i = 0; i < UP_COUNT; ++i) {
        const auto pos = static_cast<userPrefDefaultENUM>(i);
        // Fields 0 and 1 can be read without a size test, because removeInvalidData has left no
        // row with fewer than two fields.
        if (const std::vector<std::string>* row = getUserPref(kDefaults[i].key)) {
            platform::logLine("%s :: %s \n", (*row)[0].c_str(), (*row)[1].c_str());
        } else {
            setValue(pos, std::string(kDefaults[i].value));
            changed = true;
        }
    }

    // Looked up after the loop, since adding missing rows can move the vector's storage and leave
    // earlier row pointers dangling.
    const std::vector<std::string>* versionRow = getUserPref(kDefaults[UP_USER_PREF_VERSION].key);
    const int64_t version = CSV::StringToNumber<int32_t>(versionRow != nullptr ? (*versionRow)[1] : "");
    // The absolute distance treats a save from a higher version like one from a lower version. A
    // new profile has just received version "0", so its distance is 2 and it takes the small
    // change branch.
    const int64_t distance = std::llabs(kCurrentVersion - version);
    if (distance != 0) {
        setValue(UP_USER_PREF_VERSION, static_cast<uint64_t>(kCurrentVersion));
        if (distance < kBigVersionChange) {
            platform::logLine("UserPref:: small change %d\n", static_cast<int>(distance));
            // A nearby version keeps its values but plays the tutorial zone and the first
            // jump-out hint again.
            setValue(UP_PLAYED_TUTORIAL_ZONE, std::string("0"));
            setValue(UP_JUMPOUT_FLAG, std::string("0"));
            changed = true;
        } else {
            platform::logLine("UserPref:: big change %d\n", static_cast<int>(distance));
            // This saves by itself, so changed need not be set here. It also resets the version
            // row to the table's "0" and then writes the current version again.
            restoreToDefault();
        }
    }

    // The members are filled after the migration, which may have replaced the rows. The game mode
    // must be known before the checkpoint is loaded, because it selects which seven rows are read.
    // A stored 1 means advanced and any other number casual, so a new profile starts in casual
    // mode.
    m_controlType = static_cast<int32_t>(getIntUserPref(UP_CONTROL_TYPE));
    m_gameMode = getIntUserPref(UP_USER_GAME_MODE) == 1 ? GAME_MODE_ADVANCED : GAME_MODE_CASUAL;
    loadCheckpointData();

    if (changed) saveAllData();
    saveUserPrefToiCloud();

    // The accelerometer and the sound settings come last, when the rows are complete and the
    // members are filled.
    platform::Accelerometer::instance().setDelegate(this);
    SoundMgr::Instance()->updateSetting(false);
}

void UserPref::saveAllData() {
    // Without this test, a call before init has loaded anything would replace the player's file
    // with an empty one.
    if (m_rows.empty()) return;
    // A failed write is not reported: the next change rewrites the whole file anyway.
    writeData(getSaveFileName(), m_rows, WRITE_OVERWRITE);
}

void UserPref::restoreToDefault() {
    // Changes the rows and leaves the members alone; init reads m_controlType, m_gameMode and the
    // checkpoint after calling this.
    for (int i = 0; i < UP_COUNT; ++i)
        setValue(static_cast<userPrefDefaultENUM>(i), std::string(kDefaults[i].value));
    // Must follow the loop, which has just set the version to "0". Otherwise the next start would
    // see a distance of 2 and migrate again.
    setValue(UP_USER_PREF_VERSION, static_cast<uint64_t>(kCurrentVersion));
    saveAllData();
}

void UserPref::removeInvalidData() {
    // The rows that stay are moved, not copied, and keep their order, so the first of two
    // duplicates is still the one a lookup finds.
    std::vector<std::vector<std::string>> valid;
    valid.reserve(m_rows.size());
    for (std::vector<std::string>& row : m_rows)
        if (row.size() >= 2 && isKnownKey(row[0])) valid.push_back(std::move(row));
    m_rows.swap(valid);
    // Dropping rows shifts the later ones forward, so the old count no longer describes the
    // leading rows and lower-casing starts over.
    m_lowerCasedRows = 0;
}

// Called when no usable row was loaded, which is true of a missing file as well as of a damaged
// one; the tests below tell these cases apart.
void UserPref::keepUnreadableSave(const std::string& path) {
    platform::FileUtils& files = platform::FileUtils::instance();
    // A first start has no file: nothing to keep, nothing to report.
    if (!files.isFileExist(path)) return;
    const std::optional<std::vector<uint8_t>> bytes = files.getFileData(path);
    if (!bytes) return;
    // A file of nothing but line ends and spaces holds nothing worth keeping.
    bool blank = true;
    // An empty file leaves blank true and is therefore not kept either.
    for (uint8_t b : *bytes) blank = blank && (b == '\n' || b == '\r' || b == ' ' || b == '\t');
    if (blank) return;
    // The defaults are about to replace it; whatever it still holds stays beside the profile.
    const std::string kept = files.keepAside(path, "unreadable");
    // An empty name means there is no copy to report, and init goes on with the defaults in both
    // cases.
    if (!kept.empty()) platform::logLine("UserPref:: unreadable save file kept as %s\n", kept.c_str());
}

void UserPref::saveUserPrefToiCloud() {
    platform::logLine(":: iCloud is syncing\n");
}

// --- reading ---------------------------------------------------------------------------------------

std::vector<std::string>* UserPref::getUserPref(const std::string& key) {
    // The result points into m_rows. It stays valid until a row is added or the rows are replaced,
    // so use it before calling setValue for a key that may be missing.
    const std::string lower = lowerCased(key);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        std::vector<std::string>& row = m_rows[i];
        // A key, once lower-cased, stays so: only the rows past the known prefix need it.
        if (i >= m_lowerCasedRows) {
            if (!row.empty()) CSV::toLowerCase(row[0]);
            // Advances as far as the search goes: if the first lookup finds its key in row 5, the
            // count becomes 6 and later searches lower-case from row 6 on.
            m_lowerCasedRows = i + 1;
        }
        if (!row.empty() && row[0] == lower) return &row;
    }
    return nullptr;
}

uint32_t UserPref::getIntUserPref(const std::string& key) {
    const std::vector<std::string>* row = getUserPref(key);
    // A missing row and a row without a value both read as 0, so callers can't tell them from a
    // stored 0.
    if (row == nullptr || row->size() < 2) return 0;
    return CSV::StringToNumber<uint32_t>((*row)[1]);
}

uint32_t UserPref::getIntUserPref(userPrefDefaultENUM pos) {
    if (pos < 0 || pos >= UP_COUNT) return 0;
    return getIntUserPref(std::string(kDefaults[pos].key));
}

// The 64-bit reading for values that can outgrow 32 bits, such as the skill points and the playing
// time. The position is used as given; getSwitched64 adds the switch for the game mode.
uint64_t UserPref::getInt64UserPref(userPrefDefaultENUM pos) {
    if (pos < 0 || pos >= UP_COUNT) return 0;
    const std::vector<std::string>* row = getUserPref(kDefaults[pos].key);
    if (row == nullptr || row->size() < 2) return 0;
    return CSV::StringToNumber<uint64_t>((*row)[1]);
}

uint64_t UserPref::getSwitched64(userPrefDefaultENUM pos) {
    return getInt64UserPref(enumSwitchForGameMode(pos));
}

std::vector<std::string> UserPref::getDataForStatistic() {
    // Hands out the stored text itself without turning it into a number, and "0" where the row is
    // missing.
    auto stored = [this](userPrefDefaultENUM pos) {
        const std::vector<std::string>* row = getUserPref(kDefaults[enumSwitchForGameMode(pos)].key);
        return row != nullptr && row->size() >= 2 ? (*row)[1] : std::string("0");
    };
    std::vector<std::string> texts;
    texts.reserve(11);
    // The page takes the texts by position, so the order matters: four star counts, three further
    // stored values, skill level, time, then two more stored values, eleven in total.
    for (userPrefDefaultENUM star : kStarCounts) texts.push_back(stored(star));
    texts.push_back(stored(UP_BONUS_PLANET_CNT));
    texts.push_back(stored(UP_HISCORE));
    texts.push_back(stored(UP_HISCORE_BABIES));

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f",
                  translateSkillPointToSkillLevel(getSwitched64(UP_RESCUE_SKILL)));
    texts.emplace_back(buffer);
    const uint64_t seconds = getSwitched64(UP_PLAYING_TIME);
    // Minutes do not roll over into hours: 3725 seconds give "62:05".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    texts.emplace_back(buffer);

    texts.push_back(stored(UP_MONSTER_KILL));
    texts.push_back(stored(UP_TOTAL_ZONE));
    return texts;
}

float UserPref::translateSkillPointToSkillLevel(uint64_t points) {
    // Levels grow logarithmically: level i is reached at e^(i/8) points.
    const double p = static_cast<double>(points);
    // Finds the smallest i whose bound e^(i/8) is at least p. For 2 points that is i = 6, as
    // e^(5/8) is about 1.87 and e^(6/8) about 2.12. Even the largest 64-bit value needs no more
    // than 355 steps.
    int i = 0;
    while (p > std::exp(i / 8.0)) ++i;
    const double upper = std::exp(i / 8.0);
    // The lowest band runs from 0 to 1 point, so 0 points give level 0 and 1 point gives level 1.
    const double lower = i == 0 ? 0.0 : std::exp((i - 1) / 8.0);
    // Adds the share of the band already covered: 2 points lie about 0.53 of the way from 1.87 to
    // 2.12, which gives 6.53. At a band's upper bound the share is 1, so the result runs on into
    // the next band without a jump.
    return static_cast<float>(i + (p - lower) / (upper - lower));
}

// --- changing --------------------------------------------------------------------------------------

void UserPref::setValue(userPrefDefaultENUM pos, const std::string& value) {
    // Takes the position as it is, without switching for the game mode, and does not save; callers
    // do both.
    if (pos < 0 || pos >= UP_COUNT) return;
    if (std::vector<std::string>* row = getUserPref(kDefaults[pos].key)) {
        if (row->size() < 2) row->resize(2);
        (*row)[1] = value;
        return;
    }
    // The key is stored in lower case because getUserPref compares with a lower-cased text. Adding
    // a row can invalidate row pointers obtained earlier.
    m_rows.push_back({lowerCased(kDefaults[pos].key), value});
}

void UserPref::setValue(userPrefDefaultENUM pos, uint64_t value) {
    setValue(pos, CSV::NumberToString<uint64_t>(value));
}

void UserPref::checkAndIncrementGeneric(userPrefDefaultENUM pos, bool check) {
    // Switched once here; the same key then serves reading, writing and the achievement test, none
    // of which switches again.
    const userPrefDefaultENUM key = enumSwitchForGameMode(pos);
    const uint64_t value = getInt64UserPref(key) + 1;
    setValue(key, value);
    saveAllData();
    if (check) checkForArchievement(key, value);
}

void UserPref::checkAndUpdateGeneric(userPrefDefaultENUM pos, uint64_t v, bool check) {
    const userPrefDefaultENUM key = enumSwitchForGameMode(pos);
    // The value can only rise here. An equal value also returns, so setting a flag such as the
    // finished tutorial a second time does not write the file.
    if (getInt64UserPref(key) >= v) return;
    setValue(key, v);
    saveAllData();
    if (check) checkForArchievement(key, v);
}

void UserPref::checkAndAdditionGeneric(userPrefDefaultENUM pos, uint32_t v, bool check) {
    const userPrefDefaultENUM key = enumSwitchForGameMode(pos);
    // Adding in 64 bits makes an overflow visible: 4294967290 + 10 gives 4294967300, above the
    // 32-bit limit of 4294967295. The stored value then stays as it was and is not raised to the
    // limit.
    const uint64_t sum = static_cast<uint64_t>(getIntUserPref(key)) + v;
    if (v == 0 || sum > std::numeric_limits<uint32_t>::max()) return;
    setValue(key, sum);
    saveAllData();
    if (check) checkForArchievement(key, sum);
}

bool UserPref::isANewHiScore(uint32_t score, bool babies) {
    // A score equal to the stored one is not a new record.
    return getIntUserPref(enumSwitchForGameMode(babies ? UP_HISCORE_BABIES : UP_HISCORE)) < score;
}

void UserPref::setNewHiScore(uint32_t score, bool babies) {
    // The row is written only while no player is logged on, whereas the score is reported in both
    // cases. The mode and the kind choose the leaderboard just as they choose the row.
    if (!isPlayerLoggedOnToGameCenter()) {
        setValue(enumSwitchForGameMode(babies ? UP_HISCORE_BABIES : UP_HISCORE),
                 static_cast<uint64_t>(score));
        saveAllData();
    }
    reportScore(score, getLeaderboardId(m_gameMode, babies));
}

bool UserPref::isNewMonsterCnt(uint32_t count) {
    return getIntUserPref(enumSwitchForGameMode(UP_MONSTER_KILL)) < count;
}

// Stores the count without comparing, so ask isNewMonsterCnt first or a lower count would replace
// a higher one. The same holds for the zone, skill and playing time setters below.
void UserPref::setNewMonsterCnt(uint32_t count) {
    const userPrefDefaultENUM key = enumSwitchForGameMode(UP_MONSTER_KILL);
    setValue(key, static_cast<uint64_t>(count));
    saveAllData();
    checkForArchievement(key, count);
}

bool UserPref::isNewFarZone(uint32_t zone) {
    return getIntUserPref(enumSwitchForGameMode(UP_TOTAL_ZONE)) < zone;
}

void UserPref::setNewFarZone(uint32_t zone) {
    setValue(enumSwitchForGameMode(UP_TOTAL_ZONE), static_cast<uint64_t>(zone));
    saveAllData();
}

// Compares raw skill points, not the level that translateSkillPointToSkillLevel makes of them.
bool UserPref::isNewSkillLevel(uint64_t points) {
    return getSwitched64(UP_RESCUE_SKILL) < points;
}

void UserPref::setNewSkillLevel(uint64_t points) {
    setValue(enumSwitchForGameMode(UP_RESCUE_SKILL), points);
    saveAllData();
}

bool UserPref::isNewPlayTime(uint64_t seconds) {
    return getSwitched64(UP_PLAYING_TIME) < seconds;
}

void UserPref::setNewPlayTime(uint64_t seconds) {
    setValue(enumSwitchForGameMode(UP_PLAYING_TIME), seconds);
    saveAllData();
}

void UserPref::addStarCount(int32_t planetId, uint32_t n) {
    const userPrefDefaultENUM star = starCountOf(planetId);
    // The star position goes in unswitched because checkAndAdditionGeneric switches it. An id
    // without a star counter changes nothing.
    if (star != UP_COUNT) checkAndAdditionGeneric(star, n, false);
}

bool UserPref::checkIsShowBonusPlanet() {
    for (userPrefDefaultENUM star : kStarCounts)
        if (getIntUserPref(enumSwitchForGameMode(star)) <= 7) return false;
    return true;
}

void UserPref::useAllBonusStar() {
    for (userPrefDefaultENUM star : kStarCounts) {
        const userPrefDefaultENUM key = enumSwitchForGameMode(star);
        const uint32_t count = getIntUserPref(key);
        // Only called once all four reached 8; a smaller count must not wrap around.
        setValue(key, static_cast<uint64_t>(count >= 8 ? count - 8 : 0));
    }
    // One save after the loop puts the four reduced counts into the file together. Stars beyond
    // the 8 remain, so 11 becomes 3.
    saveAllData();
}

void UserPref::addPlanetCounter(int32_t planetId) {
    // An arrival on the bonus planet is counted in both modes, each in its own row, with the
    // achievement test requested.
    if (planetId == 10001) {
        checkAndIncrementGeneric(UP_BONUS_PLANET_ARRIVE_CNT, true);
        return;
    }
    const userPrefDefaultENUM completed = completedPlanetOf(planetId);
    // The mode is tested here because the completed planet keys have no casual twin; a casual run
    // would otherwise raise the same counter.
    if (completed != UP_COUNT && m_gameMode == GAME_MODE_ADVANCED) checkAndIncrementGeneric(completed, false);
}

void UserPref::flipEffectVol() {
    // Any value other than 0 counts as on, so a stored 50 turns into 0 and the next flip gives
    // 100. This changes the stored value alone and does not call the sound manager.
    setValue(UP_SOUND_VOL, static_cast<uint64_t>(getIntUserPref(UP_SOUND_VOL) == 0 ? 100 : 0));
    saveAllData();
}

void UserPref::flipMusicVol() {
    setValue(UP_MUSIC_VOL, static_cast<uint64_t>(getIntUserPref(UP_MUSIC_VOL) == 0 ? 100 : 0));
    saveAllData();
}

void UserPref::flipControlType() {
    // Any type other than 0 flips to 0. The member changes first, and the file is written only
    // when the row differs from it.
    m_controlType = m_controlType == 0 ? 1 : 0;
    if (getIntUserPref(UP_CONTROL_TYPE) == static_cast<uint32_t>(m_controlType)) return;
    setValue(UP_CONTROL_TYPE, static_cast<uint64_t>(m_controlType));
    saveAllData();
}

void UserPref::switchGameMode(int32_t mode) {
    if (mode == m_gameMode) return;
    // The game mode key has no twin, so it is written directly and shared by both modes.
    setValue(UP_USER_GAME_MODE, static_cast<uint64_t>(static_cast<uint32_t>(mode)));
    saveAllData();
    // Must change before the checkpoint is loaded, or the rows of the mode being left would be
    // read. That mode's checkpoint stays in its own rows and returns on switching back.
    m_gameMode = mode;
    loadCheckpointData();
}

// --- checkpoints -----------------------------------------------------------------------------------

void UserPref::setRunStateProvider(RunStateProvider provider) {
    // Replaces the provider set before; null turns off checkpoints taken without an explicit run
    // state.
    g_runStateProvider = provider;
}

bool UserPref::saveCheckpoint(int32_t planetId, int32_t planetUid) {
    t_runState run;
    // When the provider declines, the function returns before the current checkpoint or the file
    // is touched.
    if (g_runStateProvider == nullptr || !g_runStateProvider(run)) return false;
    return saveCheckpoint(run, planetId, planetUid);
}

bool UserPref::saveCheckpoint(const t_runState& run, int32_t planetId, int32_t planetUid) {
    const int32_t zone = run.zone;
    // In advanced mode zone 5 passes, as 6 % 3 is 0, and zone 3 does not, as 4 % 3 is 1.
    const bool zoneTakesOne = m_gameMode != GAME_MODE_ADVANCED || (zone + 1) % 3 == 0;
    if (zone <= 1 || !zoneTakesOne) return false;

    platform::logLine("------------- checkpoint achieved\n");
    m_checkpoint.zone = zone;
    platform::logLine("saved zone : %d\n", zone);
    m_checkpoint.life = run.life;
    platform::logLine("saved life : %d\n", run.life);
    m_checkpoint.planetId = planetId;
    m_checkpoint.planetUid = planetUid;
    platform::logLine("saved planet_id : %d    planet_uid : %d\n", planetId, planetUid);
    m_checkpoint.score = run.score;
    platform::logLine("saved score : %d\n", run.score);
    // The flags become 0 or 1 because the profile rows hold numbers.
    m_checkpoint.shield = run.shield ? 1 : 0;
    platform::logLine("saved shield : %d\n", m_checkpoint.shield);
    m_checkpoint.powerTail = run.powerTail ? 1 : 0;
    saveCheckpointData();
    // True says that a checkpoint was taken, not that the file was written, since saveAllData
    // reports no failure.
    return true;
}

void UserPref::saveCheckpointData() {
    // The order must follow the enum from UP_SAVED_ZONE to UP_SAVED_POWERTAIL and not the member
    // order of t_checkpoint, because the index is added to the first position.
    const int32_t values[7] = {m_checkpoint.zone,      m_checkpoint.life,  m_checkpoint.planetId,
                               m_checkpoint.planetUid, m_checkpoint.score, m_checkpoint.shield,
                               m_checkpoint.powerTail};
    // Only the first position is switched; the other six follow by offset. The score at offset 4
    // thus goes to 45 in advanced mode and to 52 in casual mode, which relies on both groups
    // having the same order in the enum.
    const auto first = static_cast<int32_t>(enumSwitchForGameMode(UP_SAVED_ZONE));
    // The detour through uint32_t keeps a negative value within 32 bits: -1 is stored as
    // 4294967295, which loadCheckpointData turns back into -1.
    for (int i = 0; i < 7; ++i)
        setValue(static_cast<userPrefDefaultENUM>(first + i),
                 static_cast<uint64_t>(static_cast<uint32_t>(values[i])));
    saveAllData();
}

void UserPref::loadCheckpointData() {
    // getIntUserPref does not switch by mode, so the switched start must be computed here. The
    // offsets must agree with the array in saveCheckpointData, and a missing row reads as 0.
    const auto first = static_cast<int32_t>(enumSwitchForGameMode(UP_SAVED_ZONE));
    auto read = [&](int offset) {
        return static_cast<int32_t>(getIntUserPref(static_cast<userPrefDefaultENUM>(first + offset)));
    };
    m_checkpoint.zone = read(0);
    m_checkpoint.life = read(1);
    m_checkpoint.planetId = read(2);
    m_checkpoint.planetUid = read(3);
    m_checkpoint.score = read(4);
    m_checkpoint.shield = read(5);
    m_checkpoint.powerTail = read(6);
}

void UserPref::resetCheckpoint() {
    // Clears the current mode's checkpoint in memory and in its seven rows; the other mode keeps
    // its own.
    m_checkpoint = t_checkpoint{};
    saveCheckpointData();
}

// --- achievements ----------------------------------------------------------------------------------

const char* UserPref::getLeaderboardId(int32_t gameMode, bool babies) {
    // Any mode number other than advanced falls through to the casual boards.
    if (gameMode == GAME_MODE_ADVANCED)
        return babies ? "morvalind.leaderboard.advanced_babies" : "morvalind.leaderboard.advanced_score";
    return babies ? "morvalind.leaderboard.casual_babies" : "morvalind.leaderboard.casual_score";
}

const char* UserPref::getAchievementId(userPrefDefaultENUM key, int level) {
    const t_achievementKey* entry = achievementsOf(key);
    // Levels count from 0, so level 3 is the highest threshold and level 4 already gives null.
    if (entry == nullptr || level < 0 || level > 3) return nullptr;
    return entry->ids[level];
}

void UserPref::checkForArchievement(userPrefDefaultENUM pos, uint64_t value) {
    // Tested here so that callers can count in casual mode or in the tutorial without checking
    // first.
    if (m_gameMode != GAME_MODE_ADVANCED || ZoruGlobal::m_isTutorialZoneMode) return;
    const t_achievementKey* entry = achievementsOf(pos);
    if (entry == nullptr) return;
    // Starts at the lowest threshold on each call, so levels reached earlier are awarded again:
    // 5000 monsters award levels 0, 1 and 2. The level is tested before it is used as an index,
    // which ends the loop when all four are reached.
    for (int level = 0; level < 4 && value >= entry->thresholds[level]; ++level)
        awardAchievement(entry->ids[level], 100);
}

// --- accelerometer ---------------------------------------------------------------------------------

int32_t UserPref::classifyOrientation(double x, double y, double z) {
    // The order of the tests decides when several axes are strong: x goes before y and y before z,
    // so (0.6, 0.9, 0) counts as x positive. The limit 0.5 itself belongs to the axis, and a
    // sample with no axis that strong is unknown.
    if (x >= 0.5) return DEVICE_ORIENTATION_X_POSITIVE;
    if (x <= -0.5) return DEVICE_ORIENTATION_X_NEGATIVE;
    if (y >= 0.5) return DEVICE_ORIENTATION_Y_POSITIVE;
    if (y <= -0.5) return DEVICE_ORIENTATION_Y_NEGATIVE;
    if (z >= 0.5) return DEVICE_ORIENTATION_FACE_UP;
    if (z <= -0.5) return DEVICE_ORIENTATION_FACE_DOWN;
    return DEVICE_ORIENTATION_UNKNOWN;
}

void UserPref::didAccelerate(double x, double y, double z) {
    const int32_t code = classifyOrientation(x, y, z);
    const int32_t previous = m_orientation;
    // Stored before the check is called, so getOrientation already gives the new code while the
    // check runs. An unknown sample replaces the previous code as well.
    m_orientation = code;
    if (code != previous) DeviceUtil_checkUIOrientation();
    // Runs for every sample, including those that leave the orientation code unchanged.
    DeviceUtil_setupCurrentAccelometer(x, y, z);
}
