// Particle files: XML property lists of our own keys (docs/particles.md lists them with units
// and defaults). One reader and one writer, shared by the game and the asset generator so files
// and loader never drift. Does not load textures or read files: callers pass bytes and names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/particles/ParticleSettings.h"

namespace platform {

// What one particle file holds.
struct t_particleFile {
    t_particleSettings settings;
    // Picture file name, relative to the particle file's folder; empty for none.
    std::string texture;

    bool operator==(const t_particleFile&) const = default;
};

class ParticleFile {
public:
    static constexpr int kFormatVersion = 1;
    // Larger pools are refused: no effect needs them, and a damaged count must not allocate.
    static constexpr int kMaxTotalParticles = 100000;

    // Every key, in a fixed order and a fixed number format: the same record gives the same bytes.
    static std::string toPlist(const t_particleFile& file);
    // Keys left out keep their defaults. False, with one logged line naming `source`, when the
    // text is not a property list, a key is unknown, repeated or of the wrong type, or a value is
    // out of range; `out` is then untouched.
    static bool fromPlist(std::string_view text, t_particleFile& out,
                          std::string_view source = "particle file");
};

}  // namespace platform
