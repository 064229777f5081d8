#include "platform/particles/ParticleRandom.h"

namespace platform {

namespace {
uint64_t g_state = ParticleRandom::kDefaultSeed;
}  // namespace

void ParticleRandom::seed(uint64_t seed) {
    g_state = seed;
}

float ParticleRandom::unit() {
    // splitmix64: one add and three mixes per draw, good enough for noise and fully portable.
    uint64_t z = (g_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return float(z >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
