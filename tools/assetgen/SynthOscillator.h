// Band-limited oscillators for generated sounds: sine (table), triangle, saw and square (polyBLEP
// corrected), with the frequency given per sample so sweeps cost nothing extra.
// Does not shape amplitude (SynthEnvelope) or filter (SynthFilter).
#pragma once

namespace assetgen {

enum class WAVE { SINE, TRIANGLE, SAW, SQUARE };

// sin(2π·phase), phase in cycles (any value); a 2048-point table with linear interpolation,
// about 100 dB clean, several times faster than std::sin.
float sineCycle(float phase);
// 440 Hz at MIDI note 69.
float midiToHz(float note);

class Oscillator {
public:
    explicit Oscillator(WAVE wave = WAVE::SINE, float phase = 0.0f) : m_wave(wave), m_phase(phase) {}

    // One sample at the given step (frequency / sample rate, in cycles per sample).
    float next(float step);
    float nextHz(float hz, float sampleRate) { return next(hz / sampleRate); }
    void setPhase(float phase) { m_phase = phase - static_cast<float>(static_cast<int>(phase)); }
    float phase() const { return m_phase; }
    void setWave(WAVE wave) { m_wave = wave; }

private:
    WAVE m_wave;
    float m_phase;
};

}  // namespace assetgen
