// Deterministic random numbers and noise for generated sounds: one seed gives the same samples
// on every machine and every run. Not the game's random source (that is lrand48).
#pragma once

#include <cstdint>

namespace assetgen {

// xorshift64*: tiny, fast and good enough for audio noise and musical choices.
class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (m_state == 0) m_state = 1;
    }

    uint32_t nextU32() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // [0, 1)
    float uniform() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // 0 .. n - 1 (0 when n <= 0)
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(nextU32() % static_cast<uint32_t>(n)); }
    bool chance(float p) { return uniform() < p; }

private:
    uint64_t m_state;
};

// Noise colours from one generator. Pink is Paul Kellet's economical filter (within 0.5 dB
// of -3 dB/octave above 40 Hz); brown is leaky integrated white noise.
class NoiseSource {
public:
    explicit NoiseSource(uint64_t seed) : m_random(seed) {}

    float white() { return m_random.bipolar(); }
    float pink() {
        const float w = white();
        m_b0 = 0.99765f * m_b0 + w * 0.0990460f;
        m_b1 = 0.96300f * m_b1 + w * 0.2965164f;
        m_b2 = 0.57000f * m_b2 + w * 1.0526913f;
        return (m_b0 + m_b1 + m_b2 + w * 0.1848f) * 0.2f;
    }
    float brown() {
        m_brown = 0.985f * m_brown + white() * 0.15f;
        return m_brown * 1.5f;
    }
    SynthRandom& random() { return m_random; }

private:
    SynthRandom m_random;
    float m_b0 = 0, m_b1 = 0, m_b2 = 0;
    float m_brown = 0;
};

}  // namespace assetgen
