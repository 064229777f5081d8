// Amplitude shapes for generated sounds: a per-sample ADSR for sequenced notes and stateless
// shapes of time for one-shot effects. Does not generate or filter sound.
#pragma once

namespace assetgen {

// Linear attack, exponential decay to the sustain level and exponential release after
// noteOff(); times in seconds (a time constant for the two exponential stages).
class Adsr {
public:
    Adsr(float attack, float decay, float sustain, float release, float sampleRate);

    float next();
    void noteOff() { m_stage = m_stage == STAGE::DONE ? STAGE::DONE : STAGE::RELEASE; }
    // True once the release has fallen below -80 dB.
    bool finished() const { return m_stage == STAGE::DONE; }
    float level() const { return m_level; }

private:
    enum class STAGE { ATTACK, DECAY, RELEASE, DONE };
    STAGE m_stage = STAGE::ATTACK;
    float m_level = 0.0f;
    float m_attackStep;
    float m_decayCoeff;
    float m_sustain;
    float m_releaseCoeff;
};

// The coefficient c for which x *= c each sample falls by 1/e in tau seconds.
float decayCoefficient(float tau, float sampleRate);

// 0 → 1 over attack seconds, then exp(-(t - attack) / tau); tau <= 0 holds at 1.
float attackDecay(float t, float attack, float tau);
// A raised-cosine gate: 0 before start, 1 between start + ramp and end - ramp, 0 after end.
float gate(float t, float start, float end, float ramp);

}  // namespace assetgen
