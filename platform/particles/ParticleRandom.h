// The random source of particle systems: visual noise only, kept apart from the game's lrand48
// so that drawing never shifts a game decision. Process-wide, seedable, the same sequence on
// every platform for one seed. Not for anything the game's rules depend on.
#pragma once

#include <cstdint>

namespace platform {

class ParticleRandom {
public:
    // Every process starts from the same seed, so particle noise repeats run to run.
    static constexpr uint64_t kDefaultSeed = 0x6d6f7276616c696eull;

    static void seed(uint64_t seed);
    // Uniform in [0, 1).
    static float unit();
    // Uniform in [-1, 1).
    static float symmetric() { return unit() * 2.0f - 1.0f; }
};

}  // namespace platform
