// A profile on a scratch writable folder, with the save file read and written as bytes, and
// everything process-wide the profile touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/files/FileUtils.h"
#include "platform/input/Accelerometer.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/Base64Enc.h"
#include "src/data/CSV.h"
#include "src/progress/UserPref.h"
#include "tests/files/TempFolder.h"

// What a first start writes, before scrambling.
inline const char* kFirstStartText =
    "user_pref_version,2\n"
    "user_pref_timestamp,0\n"
    "user_game_mode,0\n"
    "complete_blue_planet,0\n"
    "complete_green_planet,0\n"
    "complete_orange_planet,0\n"
    "complete_purple_planet,0\n"
    "blue_star_cnt,0\n"
    "green_star_cnt,0\n"
    "orange_star_cnt,0\n"
    "purple_star_cnt,0\n"
    "casual_blue_star_cnt,0\n"
    "casual_green_star_cnt,0\n"
    "casual_orange_star_cnt,0\n"
    "casual_purple_star_cnt,0\n"
    "bonus_planet_cnt,0\n"
    "casual_bonus_planet_cnt,0\n"
    "jumpout_flag,0\n"
    "sound_vol,100\n"
    "music_vol,100\n"
    "hiscore,0\n"
    "hiscore_babies,0\n"
    "rescue_skill,0\n"
    "playing_time,0\n"
    "monster_kill,0\n"
    "total_zone,0\n"
    "released_babies_cnt,0\n"
    "dead_babies_cnt,0\n"
    "bonus_planet_arrive_cnt,0\n"
    "casual_hiscore,0\n"
    "casual_hiscore_babies,0\n"
    "casual_rescue_skill,0\n"
    "casual_playing_time,0\n"
    "casual_monster_kill,0\n"
    "casual_total_zone,0\n"
    "casual_released_babies_cnt,0\n"
    "casual_dead_babies_cnt,0\n"
    "casual_bonus_planet_arrive_cnt,0\n"
    "babies_b_found,0\n"
    "babies_c_found,0\n"
    "control_type,0\n"
    "saved_zone,0\n"
    "saved_life,0\n"
    "saved_planet_id,0\n"
    "saved_planet_uid,0\n"
    "saved_score,0\n"
    "saved_shield,0\n"
    "saved_powertail,0\n"
    "casual_saved_zone,0\n"
    "casual_saved_life,0\n"
    "casual_saved_planet_id,0\n"
    "casual_saved_planet_uid,0\n"
    "casual_saved_score,0\n"
    "casual_saved_shield,0\n"
    "casual_saved_powertail,0\n"
    "played_tutorial_zone,0\n"
    "jump_first_time,0\n";

// The rows a table text holds, read as the profile reads them.
inline std::vector<std::vector<std::string>> rowsOf(const std::string& plainText) {
    std::vector<std::vector<std::string>> rows;
    // The callback captures nothing, so &rows travels through the untyped user argument and the
    // callback casts it back. The two types must stay identical, because the compiler cannot check
    // that cast.
    CSV::parseCSVFileFromRaw(
        plainText.c_str(),
        [](CSV::t_csvdata* data, int32_t, void* user) {
            static_cast<std::vector<std::vector<std::string>>*>(user)->push_back(data->fields);
            return true;
        },
        &rows, false);
    return rows;
}

// The value of a key in a table text; "" when absent.
inline std::string valueIn(const std::string& plainText, const std::string& key) {
    // The first matching row wins, and rows with fewer than two fields are skipped. An absent key
    // and a key saved with an empty value both give "", so use rowsOf() where that difference
    // matters.
    for (const auto& row : rowsOf(plainText))
        if (row.size() >= 2 && row[0] == key) return row[1];
    return "";
}

// SetUp only redirects the folder and starts recording host calls. It creates no profile, so a
// test can call writeSave() or removeSave() first and then load(). Derived fixtures run this SetUp
// before their own work and this TearDown after it.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FileUtils::instance().setWritablePath(m_dir.path());
        // The observer holds this fixture's address, so TearDown has to take it out before the
        // fixture is destroyed.
        setHostCallObserver([this](const t_hostCall& call) { m_hostCalls.push_back(call); });
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a test that never loaded a profile passes
        // through here as well.
        delete UserPref::m_instance;
        delete SoundMgr::m_instance;
        platform::AudioPlayer::instance().shutdown();
        platform::AudioPlayer::instance().setEffectsVolume(1.0f);
        platform::AudioPlayer::instance().setBackgroundMusicVolume(1.0f);
        platform::Accelerometer::instance().reset();
        DeviceUtil_reset();
        ZoruGlobal::reset();
        // SetUp installs no provider; this clears one set while the test ran.
        UserPref::setRunStateProvider(nullptr);
        setHostCallObserver(nullptr);
        // Reset last, so that whatever the steps above might still write goes to the scratch
        // folder.
        platform::FileUtils::instance().setWritablePath("");
    }

    // The returned pointer belongs to the singleton: callers must not delete it, and TearDown or
    // reload() ends its life.
    UserPref* load() {
        UserPref* profile = UserPref::Instance();
        profile->init();
        return profile;
    }
    // Acts as a restart: memory is dropped and init() runs again on the same folder. Pointers from
    // an earlier load() dangle afterwards.
    UserPref* reload() {
        delete UserPref::m_instance;
        return load();
    }

    std::string savePath() const { return m_dir / "dummy_user_pref.dat"; }
    bool saveExists() const { return std::filesystem::exists(savePath()); }
    std::string savedBytes() const { return readBytes(savePath()); }
    std::string savedText() const { return Base64Enc::decode(savedBytes()); }
    // The inverse of savedText(): takes plain rows and stores them encoded. A profile already in
    // memory is not told, so follow it with load() or reload().
    void writeSave(const std::string& plainText) const {
        writeBytes(savePath(), Base64Enc::encode(plainText));
    }
    // A missing file is no error here; remove() just returns false.
    void removeSave() const { std::filesystem::remove(savePath()); }

    // The achievement identifiers unlocked so far, in order.
    std::vector<std::string> unlocked() const {
        std::vector<std::string> ids;
        for (const t_hostCall& call : m_hostCalls)
            if (call.method == "unlockAchievement") ids.push_back(call.text);
        return ids;
    }

    TempFolder m_dir;
    // Holds host calls of every kind in order of arrival. Clearing it restarts what unlocked()
    // reports.
    std::vector<t_hostCall> m_hostCalls;
};
