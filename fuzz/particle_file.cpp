// Particle files on arbitrary bytes: nothing crashes, a refused file leaves the record untouched,
// and what loads writes back to bytes that load as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/particles/ParticleFile.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::t_particleFile file;
    const platform::t_particleFile untouched = file;
    if (!platform::ParticleFile::fromPlist(text, file, "fuzz")) {
        check(file == untouched);
        return 0;
    }
    platform::t_particleFile again;
    check(platform::ParticleFile::fromPlist(platform::ParticleFile::toPlist(file), again, "fuzz"));
    check(again == file);
    return 0;
}
