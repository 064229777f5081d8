// Profile loading on arbitrary save files: nothing crashes, the loaded profile always holds every
// key at the current version, what it saves reads back as the same rows, and loading that save
// again changes nothing; a file of which nothing could be read is kept aside unchanged. The first
// input byte picks the file: odd, the rest scrambled as the game writes it (so the fuzzer reaches
// the profile rules); even, the rest as raw file bytes.
//
// Each input costs two loads of the profile and little else: the save lives in a memory-backed
// folder, the key check is one pass over the rows, and the saved text is read back from memory
// (writeData writes exactly getData_toString's bytes, checked whenever a load rewrote the file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz/data_file.h"
#include "platform/files/FileUtils.h"
#include "src/data/CSV.h"
#include "src/progress/UserPref.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using fuzz_data::check;

std::string g_savePath;
std::string g_keptPath;
// Lower-cased default key -> its position.
std::unordered_map<std::string, int> g_keyIndex;

std::string readFile(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    check(f != nullptr);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

Rows parseSaved(const std::string& text) {
    Rows rows;
    CSV::parseCSVFileFromRaw(
        text.c_str(),
        [](CSV::t_csvdata* data, int32_t, void* user) {
            static_cast<Rows*>(user)->push_back(data->fields);
            return true;
        },
        &rows, true);
    return rows;
}

void checkComplete(UserPref* profile) {
    bool present[UP_COUNT] = {};
    for (const std::vector<std::string>& row : profile->m_rows) {
        check(row.size() >= 2);
        std::string key = row[0];
        CSV::toLowerCase(key);
        const auto found = g_keyIndex.find(key);
        check(found != g_keyIndex.end());  // unknown keys were dropped
        present[found->second] = true;
    }
    for (bool p : present) check(p);
    check(profile->getIntUserPref(UP_USER_PREF_VERSION) == UserPref::kCurrentVersion);
    check(profile->getGameMode() == GAME_MODE_CASUAL || profile->getGameMode() == GAME_MODE_ADVANCED);
    (void)profile->getDataForStatistic();
    (void)profile->checkIsShowBonusPlanet();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The profile logs every key it loads; the fuzzer reports on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    if (!fuzz_data::scrambleMatchesEncoder()) return 1;
    // Saves are synced to disk; a memory-backed folder keeps that cheap.
    const std::string dir = fuzz_data::makeFolder();
    if (dir.empty()) return 1;
    platform::FileUtils::instance().setWritablePath(dir);
    g_savePath = platform::FileUtils::instance().getWritablePath() + "dummy_user_pref.dat";
    g_keptPath = g_savePath + ".unreadable";
    for (int i = 0; i < UP_COUNT; ++i) {
        std::string key = UserPref::getDefaultKey(static_cast<userPrefDefaultENUM>(i));
        CSV::toLowerCase(key);
        g_keyIndex.emplace(key, i);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file = fuzz_data::fileBytes(data, size);
    check(fuzz_data::writeFile(g_savePath, file));

    UserPref* profile = UserPref::Instance();
    profile->init();
    checkComplete(profile);
    if (std::filesystem::exists(g_keptPath)) {
        check(readFile(g_keptPath) == file);
        std::filesystem::remove(g_keptPath);
    }

    // What it saves is what it holds.
    const Rows held = profile->m_rows;
    const std::string saved = profile->getData_toString(held);
    check(parseSaved(saved) == held);
    const std::string onDisk = readFile(g_savePath);
    if (onDisk != file) check(onDisk == saved);  // the load saved
    delete profile;

    // A saved profile loads unchanged and is not rewritten.
    check(fuzz_data::writeFile(g_savePath, saved));
    profile = UserPref::Instance();
    profile->init();
    check(profile->m_rows == held);
    check(readFile(g_savePath) == saved);
    delete profile;
    return 0;
}
