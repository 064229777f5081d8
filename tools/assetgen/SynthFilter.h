// Filters for generated sounds: a one-pole low/high pass and a state-variable filter (low, band,
// high outputs) that stays stable while its cutoff moves every sample.
// Does not resample or mix.
#pragma once

namespace assetgen {

class OnePole {
public:
    OnePole() = default;
    OnePole(float hz, float sampleRate) { setCutoff(hz, sampleRate); }
    void setCutoff(float hz, float sampleRate);
    float lowpass(float x) {
        m_state += m_coeff * (x - m_state);
        return m_state;
    }
    float highpass(float x) { return x - lowpass(x); }
    void reset() { m_state = 0.0f; }

private:
    float m_coeff = 1.0f;
    float m_state = 0.0f;
};

struct t_svfOut {
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;
};

// Trapezoidal (zero-delay feedback) state-variable filter. q 0.5 is gentle, 0.707 flat,
// higher values ring at the cutoff.
class Svf {
public:
    Svf() { set(1000.0f, 0.707f, 44100.0f); }
    Svf(float hz, float q, float sampleRate) { set(hz, q, sampleRate); }
    // Costs a tan(); callers that sweep update it every few samples.
    void set(float hz, float q, float sampleRate);
    t_svfOut process(float x);
    float low(float x) { return process(x).low; }
    float band(float x) { return process(x).band; }
    float high(float x) { return process(x).high; }
    void reset() { m_ic1 = m_ic2 = 0.0f; }

private:
    float m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1;
    float m_ic1 = 0, m_ic2 = 0;
};

}  // namespace assetgen
