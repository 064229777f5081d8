// The "particles" module's content: every particle file the game loads, as a record the
// platform's own writer turns into the file, and the small white pictures they tint.
// Does not write anything itself: Particles.cpp does.
#pragma once

#include <string>
#include <vector>

#include "platform/particles/ParticleFile.h"

namespace assetgen::particles {

struct t_effect {
    std::string file;  // the name the game loads, e.g. "BabyDeath.plist"
    platform::t_particleFile definition;
};

// The particle pictures this module draws (white, so the particles' colours tint them).
inline constexpr const char* kDot = "ptc_dot.png";        // soft round glow
inline constexpr const char* kBubble = "ptc_bubble.png";  // thin bright rim, a highlight
inline constexpr const char* kSpark = "ptc_spark.png";    // four-pointed twinkle
inline constexpr const char* kShard = "ptc_shard.png";    // slim splinter
// Drawn by the world pictures module.
inline constexpr const char* kFire = "fire.png";

// Every particle file, in a fixed order.
std::vector<t_effect> effects();

}  // namespace assetgen::particles
