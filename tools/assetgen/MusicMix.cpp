/*
 * Synthesises the instruments sample by sample into shared buffers. Pads go to a stereo pair of
 * their own, to be filtered as a whole later; the other instruments pass each sample to add() with
 * pan gains and echo and reverb amounts. Notes sum onto what is there, so they may overlap. Loops
 * stop at the end of the buffers, which cuts a late note short. Pads and noise instruments draw
 * from generators that live as long as the mix, so the order of calls affects the samples.
 */
#include "tools/assetgen/MusicMix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/SynthEnvelope.h"
#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthOscillator.h"

namespace assetgen {

namespace {

constexpr float kRate = static_cast<float>(kMusicRate);

struct t_gains {
    float left, right;
};

// Constant power: the centre is -3 dB on each side.
t_gains panGains(float pan) {
    // Maps pan -1..1 to an angle from 0 to a quarter turn; the centre gives cos = sin = 0.707.
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(std::numbers::pi);
    return {std::cos(a), std::sin(a)};
}

size_t seconds(float s) {
    return static_cast<size_t>(std::max(0.0f, s) * kRate);
}

}  // namespace

// Two generators from one seed: the noise has its own, so adding a drum hit does not change the
// detuning or phases of the pads.
MusicMix::MusicMix(size_t frames, uint64_t seed)
    : m_dryL(frames, 0.0f),
      m_dryR(frames, 0.0f),
      m_padL(frames, 0.0f),
      m_padR(frames, 0.0f),
      m_echo(frames, 0.0f),
      m_reverb(frames, 0.0f),
      m_random(seed),
      m_noise(seed ^ 0x5DEECE66Dull) {}

// Clamps a note's end to the buffers. For a held note this can equal frames(), and then its
// release never starts.
size_t MusicMix::end(size_t start, size_t length) const {
    return std::min(frames(), start + length);
}

void MusicMix::releasePads() {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<float>().swap(m_padL);
    std::vector<float>().swap(m_padR);
}

void MusicMix::pad(size_t start, size_t length, float midi, float level, float attack, float release,
                   float pan) {
    // Once releasePads has run there is nothing to write into, so the call is ignored.
    if (m_padL.empty()) return;
    const float hz = midiToHz(midi);
    // Two saws a few cents apart, one per side, beat slowly against each other: the chorus
    // that makes a pad wide. The sine keeps the fundamental steady in the middle.
    const float detune = std::exp2(m_random.range(5.0f, 9.0f) / 1200.0f);
    // Random starting phases keep the voices of a chord from lining up at the onset. The
    // declarations initialise in order, so the draws are repeatable.
    Oscillator a(WAVE::SAW, m_random.uniform()), b(WAVE::SAW, m_random.uniform()),
        c(WAVE::SINE, m_random.uniform());
    // One saw goes down and the other up by the same ratio, so they lie 10 to 18 cents apart,
    // centred on the sine.
    const float stepA = hz / detune / kRate, stepB = hz * detune / kRate, stepC = hz / kRate;
    // -80 dB is a factor of 10000, whose natural logarithm is 9.2: a 1.6 s release becomes a time
    // constant of 0.17 s.
    Adsr env(attack, 1.0f, 1.0f, release / 9.2f, kRate);  // release = time to -80 dB
    const t_gains g = panGains(pan);
    const size_t hold = end(start, length);
    for (size_t i = start; i < frames(); ++i) {
        if (i == hold) env.noteOff();
        const float e = env.next() * level;
        if (env.finished()) break;
        const float sa = a.nextSaw(stepA), sb = b.nextSaw(stepB), sc = c.nextSine(stepC) * 0.7f;
        m_padL[i] += (sa * 0.6f + sb * 0.25f + sc) * e * g.left;
        m_padR[i] += (sb * 0.6f + sa * 0.25f + sc) * e * g.right;
    }
}

// Phase modulation by a sine at twice the note's frequency. The index starts at bright and fades,
// so the note begins rich in overtones and ends close to a pure sine.
void MusicMix::pluck(size_t start, float midi, float level, float bright, float decay, const t_send& send) {
    const float hz = midiToHz(midi);
    const t_gains g = panGains(send.pan);
    // Cut at -48 dB: under the pads and the reverb nothing quieter is heard.
    const size_t stop = end(start, seconds(decay * 5.5f));
    const float step = hz / kRate;
    const float coeff = decayCoefficient(decay, kRate);
    // The brightness dies faster than the note, as a struck string's does.
    const float brightCoeff = decayCoefficient(decay * 0.35f, kRate);
    float env = 1.0f, index = bright, phase = 0.0f, modPhase = 0.0f;
    // A 2 ms ramp from zero, since a sudden start would click.
    const size_t attack = seconds(0.002f);
    for (size_t i = start; i < stop; ++i) {
        const size_t k = i - start;
        const float a = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
        const float s = sineCycle(phase + index * sineCycle(modPhase)) * env * a * level;
        add(i, s, g.left, g.right, send.echo, send.reverb);
        phase += step;
        modPhase += step * 2.0f;
        // Whole turns do not change the sine; removing them keeps the phase small, where a float
        // is precise.
        if (phase >= 1.0f) phase -= 1.0f;
        if (modPhase >= 1.0f) modPhase -= std::floor(modPhase);
        env *= coeff;
        index *= brightCoeff;
    }
}

void MusicMix::bass(size_t start, size_t length, float midi, float level, float grit) {
    const float hz = midiToHz(midi);
    Oscillator sub(WAVE::SINE), octave(WAVE::SINE), saw(WAVE::SAW);
    // The filter follows the note at four times its fundamental, so grit sounds alike across the
    // range.
    OnePole tone(hz * 4.0f, kRate);
    Adsr env(0.006f, 1.0f, 1.0f, 0.02f, kRate);
    const size_t hold = end(start, length);
    const float step = hz / kRate;
    const t_gains g = panGains(0.0f);
    for (size_t i = start; i < frames(); ++i) {
        if (i == hold) env.noteOff();
        const float e = env.next() * level;
        if (env.finished()) break;
        float s = sub.nextSine(step) + 0.22f * octave.nextSine(step * 2.0f);
        if (grit > 0.0f) s += grit * tone.lowpass(saw.nextSaw(step));
        add(i, s * e, g.left, g.right, 0.0f, 0.04f);
    }
}

void MusicMix::lead(size_t start, size_t length, float midi, float level, const t_send& send) {
    const float hz = midiToHz(midi);
    Oscillator f1(WAVE::SINE), f2(WAVE::SINE), f3(WAVE::SINE), vib(WAVE::SINE);
    Adsr env(0.04f, 1.0f, 1.0f, 0.18f, kRate);
    const t_gains g = panGains(send.pan);
    const size_t hold = end(start, length);
    // With these values, vibrato is absent for 0.25 s, at half depth at 0.425 s and full from 0.6
    // s. Full depth is 0.35 %, about 6 cents.
    const float vibStart = 0.25f * kRate, vibRamp = 0.35f * kRate;
    for (size_t i = start; i < frames(); ++i) {
        if (i == hold) env.noteOff();
        const float e = env.next() * level;
        if (env.finished()) break;
        const float k = static_cast<float>(i - start);
        // A singer's vibrato: none at the onset, growing once the note is held.
        const float depth = std::clamp((k - vibStart) / vibRamp, 0.0f, 1.0f) * 0.0035f;
        // The partials share this step, so they bend together and stay in tune with each other.
        const float step = hz * (1.0f + depth * vib.nextSine(5.2f / kRate)) / kRate;
        const float s =
            f1.nextSine(step) + 0.28f * f2.nextSine(step * 2.0f) + 0.07f * f3.nextSine(step * 3.0f);
        add(i, s * e, g.left, g.right, send.echo, send.reverb);
    }
}

void MusicMix::bell(size_t start, float midi, float level, float decay, const t_send& send) {
    const float hz = midiToHz(midi);
    const t_gains g = panGains(send.pan);
    // Six time constants, about -52 dB: a decay of 0.45 s rings for 2.7 s.
    const size_t stop = end(start, seconds(decay * 6.0f));
    const float step = hz / kRate;
    const float coeff = decayCoefficient(decay, kRate);
    float env = 1.0f, phase = 0.0f, modPhase = 0.0f;
    const size_t attack = seconds(0.003f);
    for (size_t i = start; i < stop; ++i) {
        const size_t k = i - start;
        const float a = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
        // Ratio 3.5 puts the partials between the harmonics: a bell, not a string.
        const float s = sineCycle(phase + 0.6f * env * sineCycle(modPhase)) * env * a * level;
        add(i, s, g.left, g.right, send.echo, send.reverb);
        phase += step;
        modPhase += step * 3.5f;
        if (phase >= 1.0f) phase -= 1.0f;
        if (modPhase >= 1.0f) modPhase -= std::floor(modPhase);
        env *= coeff;
    }
}

void MusicMix::kick(size_t start, float level, float punch) {
    const size_t stop = end(start, seconds(0.6f));
    const float ampCoeff = decayCoefficient(0.2f, kRate);
    const float pitchCoeff = decayCoefficient(0.03f, kRate);
    float amp = 1.0f, sweep = 1.0f, phase = 0.0f;
    const t_gains g = panGains(0.0f);
    for (size_t i = start; i < stop; ++i) {
        // The pitch drops from 120 Hz towards 45 Hz with a 30 ms time constant, so after 30 ms it
        // is near 73 Hz.
        const float hz = 45.0f + 75.0f * sweep;
        float s = sineCycle(phase) * amp;
        // A burst of noise in the first 6 ms adds the click of the beater.
        if (punch > 0.0f && i - start < seconds(0.006f)) s += punch * 0.5f * m_noise.white();
        add(i, s * level, g.left, g.right, 0.0f, 0.05f);
        phase += hz / kRate;
        amp *= ampCoeff;
        sweep *= pitchCoeff;
    }
}

void MusicMix::snare(size_t start, float level) {
    const size_t stop = end(start, seconds(0.4f));
    Svf band(1800.0f, 0.6f, kRate);
    // The noise outlasts the 185 Hz body, so the hit starts with a thump and ends as a rattle.
    const float noiseCoeff = decayCoefficient(0.08f, kRate), toneCoeff = decayCoefficient(0.04f, kRate);
    float noiseEnv = 1.0f, toneEnv = 1.0f, phase = 0.0f;
    const t_gains g = panGains(0.05f);
    for (size_t i = start; i < stop; ++i) {
        const float s = band.band(m_noise.white()) * noiseEnv * 1.6f + sineCycle(phase) * toneEnv * 0.6f;
        add(i, s * level, g.left, g.right, 0.05f, 0.25f);
        phase += 185.0f / kRate;
        noiseEnv *= noiseCoeff;
        toneEnv *= toneCoeff;
    }
}

void MusicMix::hat(size_t start, float level, bool open) {
    // Seven time constants are rendered: 0.63 s open, 0.15 s closed. A closed hat does not cut off
    // an open one still ringing.
    const float decay = open ? 0.09f : 0.022f;
    const size_t stop = end(start, seconds(decay * 7.0f));
    Svf high(7500.0f, 0.7f, kRate);
    const float coeff = decayCoefficient(decay, kRate);
    float env = 1.0f;
    const t_gains g = panGains(0.25f);
    for (size_t i = start; i < stop; ++i) {
        add(i, high.high(m_noise.white()) * env * level, g.left, g.right, 0.0f, 0.08f);
        env *= coeff;
    }
}

void MusicMix::shaker(size_t start, float level) {
    const size_t stop = end(start, seconds(0.2f));
    Svf band(5500.0f, 1.0f, kRate);
    const float coeff = decayCoefficient(0.03f, kRate);
    const size_t attack = seconds(0.01f);
    float env = 1.0f;
    const t_gains g = panGains(-0.3f);
    for (size_t i = start; i < stop; ++i) {
        const size_t k = i - start;
        const float a = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
        add(i, band.band(m_noise.white()) * env * a * level * 1.5f, g.left, g.right, 0.0f, 0.1f);
        // The decay waits for the 10 ms attack to finish, so the grain reaches full level instead
        // of fading while it rises.
        if (k >= attack) env *= coeff;
    }
}

void MusicMix::bubble(size_t start, float hz, float level, const t_send& send) {
    const size_t length = seconds(0.08f);
    const size_t stop = end(start, length);
    // The per-sample factor that multiplies the pitch by 2.2 over 50 ms: 500 Hz rises to 1100 Hz
    // and stays there for the last 30 ms.
    const float glide = std::pow(2.2f, 1.0f / (0.05f * kRate));
    const float coeff = decayCoefficient(0.022f, kRate);
    const t_gains g = panGains(send.pan);
    const size_t attack = seconds(0.002f);
    float f = hz, env = 1.0f, phase = 0.0f;
    for (size_t i = start; i < stop; ++i) {
        const size_t k = i - start;
        const float a = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
        add(i, sineCycle(phase) * env * a * level, g.left, g.right, send.echo, send.reverb);
        phase += f / kRate;
        if (k < seconds(0.05f)) f *= glide;
        env *= coeff;
    }
}

void MusicMix::swell(size_t start, size_t length, float level, float fromHz, float toHz) {
    const size_t stop = end(start, length);
    // Also catches a zero length, which is a divisor below.
    if (stop <= start) return;
    Svf band(fromHz, 1.2f, kRate);
    const float len = static_cast<float>(length);
    const t_gains g = panGains(0.0f);
    for (size_t i = start; i < stop; ++i) {
        // Measured against the full length rather than the clamped end, so a swell cut short by
        // the buffer keeps its curve.
        const float t = static_cast<float>(i - start) / len;
        // The sweep is even in octaves: from 200 to 5000 Hz it passes 1000 Hz halfway. Both
        // frequencies must be above zero.
        if (((i - start) & 15) == 0) band.set(fromHz * std::pow(toHz / fromHz, t), 1.2f, kRate);
        // Rises slowly, peaks near the end, then falls away quickly.
        const float env = t < 0.85f ? t / 0.85f : (1.0f - t) / 0.15f;
        add(i, band.band(m_noise.pink()) * env * env * level, g.left, g.right, 0.0f, 0.3f);
    }
}

}  // namespace assetgen
