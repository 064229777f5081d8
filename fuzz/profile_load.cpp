// Profile loading on arbitrary save files: nothing crashes, the loaded profile always holds every
// key at the current version, what it saves reads back as the same rows, and loading that save
// again changes nothing; a file of which nothing could be read is kept aside unchanged. The first
// input byte picks the file: odd, the rest scrambled as the
// game writes it (so the fuzzer reaches the profile rules); even, the rest as raw file bytes.
#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "src/data/Base64Enc.h"
#include "src/data/CSV.h"
#include "src/progress/UserPref.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string g_dir;
std::string g_savePath;

void check(bool ok) {
    if (!ok) std::abort();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Rows readSave() {
    Rows rows;
    CSV::parseCSVFile(
        g_savePath,
        [](CSV::t_csvdata* data, int32_t, void* user) {
            static_cast<Rows*>(user)->push_back(data->fields);
            return true;
        },
        &rows, true);
    return rows;
}

void checkComplete(UserPref* profile) {
    for (int i = 0; i < UP_COUNT; ++i) {
        const std::vector<std::string>* row =
            profile->getUserPref(UserPref::getDefaultKey(static_cast<userPrefDefaultENUM>(i)));
        check(row != nullptr && row->size() >= 2);
    }
    check(profile->getIntUserPref(UP_USER_PREF_VERSION) == UserPref::kCurrentVersion);
    check(profile->getGameMode() == GAME_MODE_CASUAL || profile->getGameMode() == GAME_MODE_ADVANCED);
    for (const std::vector<std::string>& row : profile->m_rows) check(row.size() >= 2);
    (void)profile->getDataForStatistic();
    (void)profile->checkIsShowBonusPlanet();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The profile logs every key it loads; the fuzzer reports on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    // Saves are synced to disk; a memory-backed folder keeps that cheap.
    std::string dir =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/morvalind-fuzz-XXXXXX" : "/tmp/morvalind-fuzz-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return 1;
    g_dir = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    platform::FileUtils::instance().setWritablePath(dir);
    g_savePath = platform::FileUtils::instance().getWritablePath() + "dummy_user_pref.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) != 0 ? Base64Enc::encode(rest) : rest;
    writeFile(g_savePath, file);

    UserPref* profile = UserPref::Instance();
    profile->init();
    checkComplete(profile);
    const std::string keptPath = g_savePath + ".unreadable";
    if (std::filesystem::exists(keptPath)) {
        check(readFile(keptPath) == file);
        std::filesystem::remove(keptPath);
    }

    // What it saves is what it holds.
    profile->saveAllData();
    const Rows held = profile->m_rows;
    check(readSave() == held);
    delete profile;

    // A saved profile loads unchanged and is not rewritten.
    const std::string saved = readFile(g_savePath);
    profile = UserPref::Instance();
    profile->init();
    check(profile->m_rows == held);
    check(readFile(g_savePath) == saved);
    delete profile;
    return 0;
}
