// The building blocks of the one-shot effects: a mono canvas at the effects' rate onto which
// layers are added by time (tones, filtered noise, crackle, bubbles), whole-canvas treatments
// (filters, drive, echo, reverb) and the finishing steps every effect takes.
// Does not know which event a sound belongs to (Sounds* recipe files do).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/SynthOscillator.h"
#include "tools/assetgen/SynthRandom.h"
#include "tools/assetgen/SynthReverb.h"

namespace assetgen {

constexpr int kSoundRate = 44100;

// A pitched layer. Times in seconds; the glide is exponential (even in pitch).
struct t_tone {
    float start = 0.0f;
    float length = 0.2f;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // 0: steady pitch
    float glide = 0.0f;    // seconds the glide takes; 0: the whole length
    WAVE wave = WAVE::SINE;
    float amp = 1.0f;
    float attack = 0.003f;
    float decay = 0.0f;  // time constant after the attack; 0 holds until the end
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float vibratoFade = 0.0f;   // time constant of the depth; 0: steady (a spring's wobble fades)
    float fmRatio = 0.0f;       // a sine modulator at freq * ratio; 0: none
    float fmIndex = 0.0f;       // its depth in cycles, fading with the amplitude
    float cutoff = 0.0f;        // one-pole low-pass; 0: none
};

enum class FILTER { NONE, LOW, BAND, HIGH };
enum class NOISE { WHITE, PINK, BROWN };

struct t_noise {
    float start = 0.0f;
    float length = 0.2f;
    float amp = 1.0f;
    float attack = 0.002f;
    float decay = 0.0f;
    NOISE colour = NOISE::WHITE;
    FILTER filter = FILTER::BAND;
    float freq = 1000.0f;  // cutoff or centre
    float freqEnd = 0.0f;  // exponential sweep target; 0: steady
    float q = 0.707f;
};

// Sparse random clicks: each grain a few milliseconds of ringing band-passed noise.
struct t_crackle {
    float start = 0.0f;
    float length = 0.3f;
    float rate = 60.0f;  // grains per second
    float amp = 1.0f;
    float decay = 0.0f;    // overall time constant; 0 holds
    float grain = 0.002f;  // each grain's time constant
    float freq = 3000.0f;  // grain pitch centre
    float spread = 0.5f;   // ± fraction of freq
};

class SoundCanvas {
public:
    SoundCanvas(float seconds, uint64_t seed);

    void tone(const t_tone& t);
    void noise(const t_noise& n);
    void crackle(const t_crackle& c);
    // A water bloop: a short sine whose pitch jumps up as a bubble's does when it closes.
    void bubble(float start, float hz, float amp, float length = 0.06f);

    void lowpass(float hz);
    void highpass(float hz);
    // Soft saturation after a gain; grit for impacts and crushes.
    void drive(float gain);
    void echo(float delay, float feedback, float mix, float damping = 0.3f);
    void reverb(const t_reverbSettings& settings, float mix);

    // DC removed, the silent tail cut, edges faded to zero, peak set to level.
    std::vector<float> finish(float level);

    std::vector<float>& samples() { return m_samples; }
    SynthRandom& random() { return m_random; }
    float seconds() const { return static_cast<float>(m_samples.size()) / kSoundRate; }

private:
    size_t first(float start) const;
    size_t last(float start, float length) const;

    std::vector<float> m_samples;
    SynthRandom m_random;
    NoiseSource m_noise;
};

}  // namespace assetgen
