#include "tools/assetgen/SynthReverb.h"

#include <algorithm>

namespace assetgen {

namespace {

// Delay lengths at 44.1 kHz: mutually prime-ish, so the combs' echoes do not line up; the
// right channel is the left one plus a fixed spread.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kAntiDenormal = 1e-18f;  // as in Reverb

size_t scaled(int samples, float sampleRate) {
    return std::max<size_t>(1, static_cast<size_t>(static_cast<float>(samples) * sampleRate / 44100.0f));
}

}  // namespace

Reverb::Reverb(const t_reverbSettings& settings, float sampleRate) {
    const float room = std::clamp(settings.room, 0.0f, 1.0f);
    m_feedback = 0.70f + 0.28f * room;
    m_damp = std::clamp(settings.damping, 0.0f, 1.0f) * 0.4f;
    const float width = std::clamp(settings.width, 0.0f, 1.0f);
    m_wet1 = 0.5f + 0.5f * width;
    m_wet2 = 0.5f - 0.5f * width;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kCombs; ++i)
            m_combs[c][i].resize(scaled(kCombLengths[i] + c * kStereoSpread, sampleRate));
        for (int i = 0; i < kAllPasses; ++i)
            m_allPasses[c][i].resize(scaled(kAllPassLengths[i] + c * kStereoSpread, sampleRate));
    }
}

void Reverb::process(float in, float& outLeft, float& outRight) {
    // The combs sum eight copies at near-unity gain; this input scale keeps the tail at about
    // the level of the dry signal.
    const float x = in * 0.015f;
    float ch[2] = {0.0f, 0.0f};
    for (int c = 0; c < 2; ++c) {
        float sum = 0.0f;
        for (auto& comb : m_combs[c]) sum += comb.run(x, m_feedback, m_damp);
        for (auto& ap : m_allPasses[c]) sum = ap.run(sum);
        ch[c] = sum;
    }
    outLeft = ch[0] * m_wet1 + ch[1] * m_wet2;
    outRight = ch[1] * m_wet1 + ch[0] * m_wet2;
}

float Reverb::processMono(float in) {
    float l = 0.0f, r = 0.0f;
    process(in, l, r);
    return 0.5f * (l + r);
}

Echo::Echo(size_t delay, float feedback, float damping)
    : m_buffer(std::max<size_t>(1, delay), 0.0f),
      m_feedback(feedback),
      m_damping(std::clamp(damping, 0.0f, 0.99f)) {}

float Echo::process(float in) {
    const float out = m_buffer[m_index];
    m_state = out * (1.0f - m_damping) + m_state * m_damping + kAntiDenormal;
    m_buffer[m_index] = in + m_state * m_feedback;
    if (++m_index == m_buffer.size()) m_index = 0;
    return out;
}

PingPongEcho::PingPongEcho(size_t delay, float feedback, float damping)
    : m_left(std::max<size_t>(1, delay), 0.0f),
      m_right(std::max<size_t>(1, delay), 0.0f),
      m_feedback(feedback),
      m_damping(std::clamp(damping, 0.0f, 0.99f)) {}

void PingPongEcho::process(float in, float& outLeft, float& outRight) {
    outLeft = m_left[m_index];
    outRight = m_right[m_index];
    m_stateLeft = outLeft * (1.0f - m_damping) + m_stateLeft * m_damping + kAntiDenormal;
    m_stateRight = outRight * (1.0f - m_damping) + m_stateRight * m_damping + kAntiDenormal;
    // The input enters on the left; each side feeds the other, so repeats cross over.
    m_left[m_index] = in + m_stateRight * m_feedback;
    m_right[m_index] = m_stateLeft * m_feedback;
    if (++m_index == m_left.size()) m_index = 0;
}

}  // namespace assetgen
