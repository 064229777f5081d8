/*
 * Computes amplitude envelopes one sample at a time. Adsr keeps its level and stage between calls
 * to next(), while attackDecay() and gate() work from the time passed in and keep no state.
 */
#include "tools/assetgen/SynthEnvelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

float decayCoefficient(float tau, float sampleRate) {
    // A zero time constant gives coefficient 0, so the level lands on its target in one sample
    // instead of dividing by zero.
    if (tau <= 0.0f) return 0.0f;
    return std::exp(-1.0f / (tau * sampleRate));
}

Adsr::Adsr(float attack, float decay, float sustain, float release, float sampleRate)
    : m_attackStep(attack > 0.0f ? 1.0f / (attack * sampleRate) : 1.0f),
      m_decayCoeff(decayCoefficient(decay, sampleRate)),
      m_sustain(sustain),
      m_releaseCoeff(decayCoefficient(release, sampleRate)) {}

float Adsr::next() {
    switch (m_stage) {
        case STAGE::ATTACK:
            m_level += m_attackStep;
            if (m_level >= 1.0f) {
                m_level = 1.0f;
                m_stage = STAGE::DECAY;
            }
            break;
        case STAGE::DECAY:
            // Only the distance to the sustain level shrinks, so the stage never ends by itself;
            // noteOff() moves it on.
            m_level = m_sustain + (m_level - m_sustain) * m_decayCoeff;
            break;
        case STAGE::RELEASE:
            m_level *= m_releaseCoeff;
            if (m_level < 1e-4f) {
                m_level = 0.0f;
                m_stage = STAGE::DONE;
            }
            break;
        case STAGE::DONE:
            break;
    }
    return m_level;
}

float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    // With attack 0 this test fails for every t that gets here, so the division by zero is never
    // reached.
    if (t < attack) return t / attack;
    if (tau <= 0.0f) return 1.0f;
    return std::exp(-(t - attack) / tau);
}

float gate(float t, float start, float end, float ramp) {
    if (t <= start || t >= end) return 0.0f;
    const float in = ramp > 0.0f ? std::min(1.0f, (t - start) / ramp) : 1.0f;
    const float out = ramp > 0.0f ? std::min(1.0f, (end - t) / ramp) : 1.0f;
    // When the ramps overlap, the lower one wins and the gate peaks below 1: with start 0, end 0.1
    // and ramp 0.1, the middle gives x = 0.5 and a gain of 0.5.
    const float x = std::min(in, out);
    return 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * x);
}

}  // namespace assetgen
