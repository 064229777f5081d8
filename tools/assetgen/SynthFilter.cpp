/*
 * Turns cutoff frequencies into filter coefficients and runs the state-variable filter's
 * per-sample step. Setting a cutoff leaves the running state alone, so sweeps carry on without a
 * restart.
 */
#include "tools/assetgen/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

void OnePole::setCutoff(float hz, float sampleRate) {
    const float x = std::clamp(hz / sampleRate, 0.0f, 0.5f);
    m_coeff = 1.0f - std::exp(-2.0f * static_cast<float>(std::numbers::pi) * x);
}

void Svf::set(float hz, float q, float sampleRate) {
    // Keep the cutoff under Nyquist, where tan() would blow up.
    const float f = std::clamp(hz, 10.0f, sampleRate * 0.49f);
    const float g = std::tan(static_cast<float>(std::numbers::pi) * f / sampleRate);
    // Damping is the inverse of q; the floor avoids division by zero and caps it at 20.
    m_k = 1.0f / std::max(q, 0.05f);
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

t_svfOut Svf::process(float x) {
    const float v3 = x - m_ic2;
    const float v1 = m_a1 * m_ic1 + m_a2 * v3;
    const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0f * v1 - m_ic1;
    m_ic2 = 2.0f * v2 - m_ic2;
    // High is what remains of the input after the damped band and the low part are taken out.
    return {v2, v1, x - m_k * v1 - v2};
}

}  // namespace assetgen
