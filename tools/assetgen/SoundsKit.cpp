/*
 * Builds a sound by adding layers into one mono buffer and then treating the buffer as a whole.
 * tone(), noise() and crackle() turn times into clamped sample ranges and add to what is there, so
 * their order matters only through the random generators they share. The filters, drive, echo and
 * reverb rewrite the buffer in place and affect just the layers laid before them. finish() comes
 * last and works on a copy. The buffer keeps its size throughout, so a layer or tail that runs
 * past the end is cut.
 */
#include "tools/assetgen/SoundsKit.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/SynthEnvelope.h"
#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthSignal.h"

namespace assetgen {

namespace {

constexpr float kRate = static_cast<float>(kSoundRate);
// Every layer fades out over its last few milliseconds, so a layer cut short never clicks.
constexpr float kLayerRelease = 0.006f;

// The release is a straight ramp on top of the decay: 3 ms before the layer's end the factor is
// 0.5. The max() guards against rounding that puts t past length.
float layerEnvelope(float t, float length, float attack, float decay) {
    float env = attackDecay(t, attack, decay);
    const float left = length - t;
    if (left < kLayerRelease) env *= std::max(0.0f, left / kLayerRelease);
    return env;
}

}  // namespace

// Zero or negative seconds still give a 10 ms buffer. The second generator keeps noise samples
// apart from random(), so an added noise() layer does not move crackle grains or a recipe's own
// draws.
SoundCanvas::SoundCanvas(float seconds, uint64_t seed)
    : m_samples(static_cast<size_t>(std::max(0.01f, seconds) * kRate), 0.0f),
      m_random(seed),
      m_noise(seed ^ 0xA5A5A5A5ull) {}

size_t SoundCanvas::first(float start) const {
    return std::min(m_samples.size(), static_cast<size_t>(std::max(0.0f, start) * kRate));
}

size_t SoundCanvas::last(float start, float length) const {
    return std::min(m_samples.size(), static_cast<size_t>(std::max(0.0f, start + length) * kRate));
}

void SoundCanvas::tone(const t_tone& t) {
    const size_t a = first(t.start), b = last(t.start, t.length);
    Oscillator osc(t.wave);
    Oscillator mod(WAVE::SINE);
    Oscillator vib(WAVE::SINE);
    OnePole lp;
    if (t.cutoff > 0.0f) lp.setCutoff(t.cutoff, kRate);
    const float glide = t.glide > 0.0f ? t.glide : t.length;
    // A per-sample factor that multiplies up to freqEnd / freq over the glide: 180 to 55 Hz in
    // 0.18 s is 7938 steps of about 0.99985. freq must be above zero.
    const float ratio = t.freqEnd > 0.0f ? std::pow(t.freqEnd / t.freq, 1.0f / (glide * kRate)) : 1.0f;
    const size_t glideEnd = a + static_cast<size_t>(glide * kRate);
    float hz = t.freq;
    for (size_t i = a; i < b; ++i) {
        const float time = static_cast<float>(i - a) / kRate;
        const float env = layerEnvelope(time, t.length, t.attack, t.decay);
        float f = hz;
        if (t.vibratoDepth > 0.0f) {
            const float depth =
                t.vibratoFade > 0.0f ? t.vibratoDepth * std::exp(-time / t.vibratoFade) : t.vibratoDepth;
            f *= std::exp2(depth / 12.0f * vib.next(t.vibratoHz / kRate));
        }
        float s;
        if (t.fmRatio > 0.0f) {
            // Phase modulation of a sine carrier: bell and glass colours from two table reads.
            const float m = mod.next(f * t.fmRatio / kRate) * t.fmIndex * env;
            // Called only to advance the carrier's phase. The value is dropped, so a tone with
            // fmRatio set is a sine whatever its wave.
            osc.next(f / kRate);
            s = sineCycle(osc.phase() + m);
        } else {
            s = osc.next(f / kRate);
        }
        // Filtered before the envelope is applied, so the filter cannot smear the attack or the
        // release.
        if (t.cutoff > 0.0f) s = lp.lowpass(s);
        m_samples[i] += s * env * t.amp;
        if (i < glideEnd) hz *= ratio;
    }
}

void SoundCanvas::noise(const t_noise& n) {
    const size_t a = first(n.start), b = last(n.start, n.length);
    Svf svf(n.freq, n.q, kRate);
    const float ratio = n.freqEnd > 0.0f ? std::pow(n.freqEnd / n.freq, 1.0f / (n.length * kRate)) : 1.0f;
    float hz = n.freq;
    for (size_t i = a; i < b; ++i) {
        const float time = static_cast<float>(i - a) / kRate;
        float x = 0.0f;
        switch (n.colour) {
            case NOISE::WHITE:
                x = m_noise.white();
                break;
            case NOISE::PINK:
                x = m_noise.pink();
                break;
            case NOISE::BROWN:
                x = m_noise.brown();
                break;
        }
        // Retunes the filter once every 8 samples, about 0.18 ms, to save work; hz still advances
        // on each sample, so the sweep keeps its timing.
        if (n.freqEnd > 0.0f && ((i - a) & 7) == 0) svf.set(hz, n.q, kRate);
        hz *= ratio;
        switch (n.filter) {
            case FILTER::NONE:
                break;
            case FILTER::LOW:
                x = svf.low(x);
                break;
            case FILTER::BAND:
                x = svf.band(x);
                break;
            case FILTER::HIGH:
                x = svf.high(x);
                break;
        }
        m_samples[i] += x * layerEnvelope(time, n.length, n.attack, n.decay) * n.amp;
    }
}

void SoundCanvas::crackle(const t_crackle& c) {
    const size_t a = first(c.start), b = last(c.start, c.length);
    const float grainLength = c.grain * 6.0f;  // to -52 dB
    // Truncated, so a rate times length below 1 gives no grains.
    const int grains = static_cast<int>(c.rate * c.length);
    for (int g = 0; g < grains; ++g) {
        const float at = m_random.range(0.0f, c.length);
        const float level = c.amp * attackDecay(at, 0.0f, c.decay) * m_random.range(0.3f, 1.0f);
        const float hz = c.freq * (1.0f + c.spread * m_random.bipolar());
        Svf ring(hz, 4.0f, kRate);
        const size_t from = a + static_cast<size_t>(at * kRate);
        // A grain placed near the end is cut at the layer's end instead of ringing past it.
        const size_t to = std::min(b, from + static_cast<size_t>(grainLength * kRate));
        const float coeff = decayCoefficient(c.grain, kRate);
        float env = 1.0f;
        for (size_t i = from; i < to; ++i) {
            m_samples[i] += ring.band(m_noise.white()) * env * level * 3.0f;
            env *= coeff;
        }
    }
}

void SoundCanvas::bubble(float start, float hz, float amp, float length) {
    tone({.start = start,
          .length = length,
          .freq = hz,
          .freqEnd = hz * 2.2f,
          .glide = length * 0.7f,
          .amp = amp,
          .attack = 0.002f,
          .decay = length * 0.35f});
}

void SoundCanvas::lowpass(float hz) {
    Svf svf(hz, 0.707f, kRate);
    for (float& s : m_samples) s = svf.low(s);
}

void SoundCanvas::highpass(float hz) {
    Svf svf(hz, 0.707f, kRate);
    for (float& s : m_samples) s = svf.high(s);
}

void SoundCanvas::drive(float gain) {
    for (float& s : m_samples) s = softClip(s * gain);
}

void SoundCanvas::echo(float delay, float feedback, float mix, float damping) {
    Echo e(static_cast<size_t>(delay * kRate), feedback, damping);
    for (float& s : m_samples) s += e.process(s) * mix;
}

void SoundCanvas::reverb(const t_reverbSettings& settings, float mix) {
    Reverb r(settings, kRate);
    // The dry sound stays at full level and mix sets only what is added.
    for (float& s : m_samples) s += r.processMono(s) * mix;
}

std::vector<float> SoundCanvas::finish(float level) {
    std::vector<float> out = m_samples;
    removeDc(out, kRate);
    const float peak = peakOf(out);
    // Below -66 dB of the peak nothing is heard; keep 20 ms for the fade.
    trimTail(out, peak * 0.0005f, static_cast<size_t>(0.02f * kRate));
    // The 12 ms fade-out fits inside the 20 ms kept by the trim, so it falls on the near-silent
    // tail. Normalising follows because the fades can lower the peak.
    fadeEdges(out, static_cast<size_t>(0.0015f * kRate), static_cast<size_t>(0.012f * kRate));
    normalisePeak(out, level);
    return out;
}

}  // namespace assetgen
