#include "tools/assetgen/SynthOscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr int kTableSize = 2048;

struct SineTable {
    std::array<float, kTableSize + 1> values{};
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i)
            values[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    }
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// The residual that removes the step of a naive saw or square at a phase wrap; t and dt in
// cycles. Two-sample polynomial, so aliasing drops by roughly 20 dB at no table cost.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float sineCycle(float phase) {
    float p = phase - std::floor(phase);
    const float x = p * kTableSize;
    const int i = static_cast<int>(x);
    const float frac = x - static_cast<float>(i);
    const auto& v = sineTable().values;
    return v[static_cast<size_t>(i)] + (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]) * frac;
}

float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float Oscillator::next(float step) {
    const float p = m_phase;
    const float dt = std::fabs(step) < 0.5f ? std::fabs(step) : 0.5f;
    float out = 0.0f;
    switch (m_wave) {
        case WAVE::SINE:
            out = sineCycle(p);
            break;
        case WAVE::TRIANGLE:
            out = 4.0f * std::fabs(p - 0.5f) - 1.0f;
            break;
        case WAVE::SAW:
            out = 2.0f * p - 1.0f - (dt > 0.0f ? polyBlep(p, dt) : 0.0f);
            break;
        case WAVE::SQUARE: {
            out = p < 0.5f ? 1.0f : -1.0f;
            if (dt > 0.0f) {
                float q = p + 0.5f;
                if (q >= 1.0f) q -= 1.0f;
                out += polyBlep(p, dt) - polyBlep(q, dt);
            }
            break;
        }
    }
    m_phase = p + step;
    if (m_phase >= 1.0f || m_phase < 0.0f) m_phase -= std::floor(m_phase);
    return out;
}

}  // namespace assetgen
