// Room effects for generated sounds: a stereo reverb (parallel damped combs into series
// all-passes, the classic Schroeder/Moorer layout) and a damped feedback echo, mono or
// ping-pong. Delay lengths are fixed at construction; nothing allocates while processing.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct t_reverbSettings {
    float room = 0.5f;     // 0..1: decay time (comb feedback 0.70..0.98)
    float damping = 0.5f;  // 0..1: how fast the highs die in the tail
    float width = 1.0f;    // 0 mono .. 1 full stereo
};

class Reverb {
public:
    Reverb(const t_reverbSettings& settings, float sampleRate);
    // Mono in, the wet stereo signal out (no dry signal).
    void process(float in, float& outLeft, float& outRight);
    float processMono(float in);

private:
    // Keeps decaying feedback paths out of denormal range, where float math slows to a crawl.
    static constexpr float kAntiDenormal = 1e-18f;
    class Comb {
    public:
        void resize(size_t length) { m_buffer.assign(length, 0.0f); }
        float run(float in, float feedback, float damp) {
            const float out = m_buffer[m_index];
            m_store = out * (1.0f - damp) + m_store * damp + kAntiDenormal;
            m_buffer[m_index] = in + m_store * feedback;
            if (++m_index == m_buffer.size()) m_index = 0;
            return out;
        }

    private:
        std::vector<float> m_buffer;
        size_t m_index = 0;
        float m_store = 0.0f;
    };
    class AllPass {
    public:
        void resize(size_t length) { m_buffer.assign(length, 0.0f); }
        float run(float in) {
            const float delayed = m_buffer[m_index];
            m_buffer[m_index] = in + delayed * 0.5f + kAntiDenormal;
            if (++m_index == m_buffer.size()) m_index = 0;
            return delayed - in;
        }

    private:
        std::vector<float> m_buffer;
        size_t m_index = 0;
    };
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;
    Comb m_combs[2][kCombs];
    AllPass m_allPasses[2][kAllPasses];
    float m_feedback;
    float m_damp;
    float m_wet1;
    float m_wet2;
};

class Echo {
public:
    // delay in samples (>= 1); feedback < 1; damping is the one-pole low-pass in the loop
    // (0 none .. 1 dark), which makes each repeat duller, as in water.
    Echo(size_t delay, float feedback, float damping);
    float process(float in);

private:
    std::vector<float> m_buffer;
    size_t m_index = 0;
    float m_feedback;
    float m_damping;
    float m_state = 0.0f;
};

// Repeats alternate between the two sides.
class PingPongEcho {
public:
    PingPongEcho(size_t delay, float feedback, float damping);
    // Mono in, the wet repeats out.
    void process(float in, float& outLeft, float& outRight);

private:
    std::vector<float> m_left, m_right;
    size_t m_index = 0;
    float m_feedback;
    float m_damping;
    float m_stateLeft = 0.0f, m_stateRight = 0.0f;
};

}  // namespace assetgen
