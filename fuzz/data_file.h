// Shared by the targets that read one of the game's own data files: an asset folder of its own
// (memory-backed where it can be) and a way to put the input there under the file's name. The
// first input byte picks the form: odd, the rest scrambled as the build ships the file (so the
// fuzzer reaches the line rules); even, the rest as raw file bytes. Scrambling goes through a
// table of shifts made once, so each input costs the reader's work and little else.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// The scrambled form of the bytes, as Base64Enc::encode gives it, from shifts computed once per
// position (the encoder works out a sine per character, which would dominate a short input).
inline std::string scramble(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static std::vector<uint8_t> shifts;
    const size_t length = (bytes.size() + 2) / 3 * 4;
    while (shifts.size() < length) {
        const uint32_t s = Base64Enc::sinslip(static_cast<int32_t>(shifts.size()));
        shifts.push_back(static_cast<uint8_t>((s == 0 ? 1 : s) % 64u));
    }
    std::string out;
    out.reserve(length);
    const auto byte = [&bytes](size_t k) -> uint32_t { return static_cast<uint8_t>(bytes[k]); };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2);
        const uint32_t v[4] = {b0 >> 2u, ((b0 & 3u) << 4u) | (b1 >> 4u), ((b1 & 15u) << 2u) | (b2 >> 6u),
                               b2 & 63u};
        for (uint32_t x : v) out.push_back(kAlphabet[(x + shifts[out.size()]) % 64u]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A short tail is not rotated.
        const uint32_t b0 = byte(i), b1 = rest > 1 ? byte(i + 1) : 0u;
        const uint32_t v[3] = {b0 >> 2u, ((b0 & 3u) << 4u) | (b1 >> 4u), (b1 & 15u) << 2u};
        for (size_t k = 0; k <= rest; ++k) out.push_back(kAlphabet[v[k]]);
        out.append(3 - rest, '=');
    }
    return out;
}

// The table agrees with the game's encoder on every length below 100 bytes.
inline bool scrambleMatchesEncoder() {
    std::string bytes;
    for (int n = 0; n < 100; ++n) {
        if (scramble(bytes) != Base64Enc::encode(bytes)) return false;
        bytes.push_back(static_cast<char>(n * 37 + 11));
    }
    return true;
}

// Writes bytes over a file of the memory-backed folder.
inline bool writeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The form the first byte picks, as the file holds it.
inline std::string fileBytes(const uint8_t* data, size_t size) {
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    return (data[0] & 1) != 0 ? scramble(rest) : std::string(rest);
}

// A memory-backed folder of its own (removed at exit); empty when none could be made.
inline std::string makeFolder() {
    std::string dir =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/morvalind-fuzz-XXXXXX" : "/tmp/morvalind-fuzz-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return "";
    folder() = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    });
    return dir;
}

// Returns false when no folder could be made.
inline bool setUp() {
    // The readers log what they find; the fuzzer reports on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return false;
    if (!scrambleMatchesEncoder()) return false;
    const std::string dir = makeFolder();
    if (dir.empty()) return false;
    platform::FileUtils::instance().setAssetRoot(dir + "/");
    return true;
}

// Writes the input as the asset `name`; false for an empty input.
inline bool place(const char* name, const uint8_t* data, size_t size) {
    if (size == 0) return false;
    check(writeFile(folder() + "/" + name, fileBytes(data, size)));
    return true;
}

}  // namespace fuzz_data
