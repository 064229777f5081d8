// Shared by the targets that read one of the game's own data files: an asset folder of its own
// (memory-backed where it can be) and a way to put the input there under the file's name. The
// first input byte picks the form: odd, the rest scrambled as the build ships the file (so the
// fuzzer reaches the line rules); even, the rest as raw file bytes.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/FileUtils.h"
#include "src/data/Base64Enc.h"

namespace fuzz_data {

inline std::string& folder() {
    static std::string dir;
    return dir;
}

inline void check(bool ok) {
    if (!ok) std::abort();
}

// Returns false when no folder could be made.
inline bool setUp() {
    // The readers log what they find; the fuzzer reports on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return false;
    std::string dir =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/morvalind-fuzz-XXXXXX" : "/tmp/morvalind-fuzz-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return false;
    folder() = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    });
    platform::FileUtils::instance().setAssetRoot(dir + "/");
    return true;
}

// Writes the input as the asset `name`; false for an empty input.
inline bool place(const char* name, const uint8_t* data, size_t size) {
    if (size == 0) return false;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) != 0 ? Base64Enc::encode(rest) : rest;
    std::ofstream out(folder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return true;
}

}  // namespace fuzz_data
