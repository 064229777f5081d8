// Band-limited oscillators for generated sounds: sine (table), triangle, saw and square (polyBLEP
// corrected), with the frequency given per sample so sweeps cost nothing extra.
// Does not shape amplitude (SynthEnvelope) or filter (SynthFilter).
#pragma once

namespace assetgen {

enum class WAVE { SINE, TRIANGLE, SAW, SQUARE };

namespace synth_detail {
constexpr int kSineTableSize = 2048;
struct t_sineTable {
    t_sineTable();
    float values[kSineTableSize + 1];
};
// Filled during static initialisation; nothing may synthesise from another static initialiser.
extern const t_sineTable kSine;

// The residual that removes the step of a naive saw or square at a phase wrap; t and dt in
// cycles. Two-sample polynomial, so aliasing drops by roughly 20 dB at no table cost.
inline float polyBlep(float t, float dt) {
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
}  // namespace synth_detail

// sin(2π·phase), phase in cycles (|phase| < 2^31); a 2048-point table with linear
// interpolation, about 100 dB clean. Inline: it is the innermost call of every instrument.
inline float sineCycle(float phase) {
    float p = phase - static_cast<float>(static_cast<int>(phase));
    if (p < 0.0f) p += 1.0f;
    const float x = p * synth_detail::kSineTableSize;
    const int i = static_cast<int>(x) & (synth_detail::kSineTableSize - 1);  // p may round to 1.0
    const float frac = x - static_cast<float>(static_cast<int>(x));
    const float* v = synth_detail::kSine.values;
    return v[i] + (v[i + 1] - v[i]) * frac;
}

// 440 Hz at MIDI note 69.
float midiToHz(float note);

class Oscillator {
public:
    explicit Oscillator(WAVE wave = WAVE::SINE, float phase = 0.0f) : m_wave(wave), m_phase(phase) {}

    // One sample at the given step (frequency / sample rate, in cycles per sample).
    float next(float step) {
        const float p = m_phase;
        float out = 0.0f;
        switch (m_wave) {
            case WAVE::SINE:
                out = sineCycle(p);
                break;
            case WAVE::TRIANGLE:
                out = 4.0f * (p < 0.5f ? 0.5f - p : p - 0.5f) - 1.0f;
                break;
            case WAVE::SAW:
                out = 2.0f * p - 1.0f - synth_detail::polyBlep(p, clampStep(step));
                break;
            case WAVE::SQUARE: {
                const float dt = clampStep(step);
                const float q = p < 0.5f ? p + 0.5f : p - 0.5f;
                out =
                    (p < 0.5f ? 1.0f : -1.0f) + synth_detail::polyBlep(p, dt) - synth_detail::polyBlep(q, dt);
                break;
            }
        }
        advance(step);
        return out;
    }
    float nextHz(float hz, float sampleRate) { return next(hz / sampleRate); }
    // The same as next() for a known shape, without the switch: for inner loops.
    float nextSine(float step) {
        const float out = sineCycle(m_phase);
        advance(step);
        return out;
    }
    float nextSaw(float step) {
        const float out = 2.0f * m_phase - 1.0f - synth_detail::polyBlep(m_phase, clampStep(step));
        advance(step);
        return out;
    }
    void setPhase(float phase) {
        m_phase = phase;
        wrap();
    }
    float phase() const { return m_phase; }
    void setWave(WAVE wave) { m_wave = wave; }

private:
    static float clampStep(float step) {
        const float a = step < 0.0f ? -step : step;
        return a < 1e-6f ? 1e-6f : a > 0.5f ? 0.5f : a;
    }
    void advance(float step) {
        m_phase += step;
        if (m_phase >= 1.0f) m_phase -= 1.0f;
        if (m_phase >= 1.0f || m_phase < 0.0f) wrap();
    }
    void wrap();

    WAVE m_wave;
    float m_phase;
};

}  // namespace assetgen
