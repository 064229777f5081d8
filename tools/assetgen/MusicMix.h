// The buses a piece of music is mixed on, and the instruments that play into them: pad voices
// (filtered together later), plucked arpeggio notes, bass, lead, bells, soft drums and bubbles.
// Every instrument adds one note at a sample position; sends go to the echo and reverb buses.
// Does not sequence notes (MusicComposer) or run the bus effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetgen/SynthRandom.h"

namespace assetgen {

constexpr int kMusicRate = 44100;

// Where a note goes: position in the stereo field and how much reaches the effect buses.
struct t_send {
    float pan = 0.0f;  // -1 left .. 1 right
    float echo = 0.0f;
    float reverb = 0.0f;
};

class MusicMix {
public:
    // frames: the loop plus a tail long enough for every note and effect to die away.
    MusicMix(size_t frames, uint64_t seed);

    size_t frames() const { return m_dryL.size(); }

    // A sustained pad voice (two detuned saws and a sine) into the pad bus; starts at start,
    // holds for length, then releases.
    void pad(size_t start, size_t length, float midi, float level, float attack, float release, float pan);
    // A plucked, glassy arpeggio note (phase-modulated sine); bright sets the modulation depth.
    void pluck(size_t start, float midi, float level, float bright, float decay, const t_send& send);
    // A round bass note; grit adds a filtered saw for the darker tracks.
    void bass(size_t start, size_t length, float midi, float level, float grit);
    // A singing lead: sine with soft harmonics and delayed vibrato.
    void lead(size_t start, size_t length, float midi, float level, const t_send& send);
    // A struck bell (inharmonic phase modulation), for doubling melodies.
    void bell(size_t start, float midi, float level, float decay, const t_send& send);
    void kick(size_t start, float level, float punch);
    void snare(size_t start, float level);
    void hat(size_t start, float level, bool open);
    void shaker(size_t start, float level);
    // A water drop: a short sine glide upward.
    void bubble(size_t start, float hz, float level, const t_send& send);
    // A slow noise swell (rising filter), for builds and transitions; length in samples.
    void swell(size_t start, size_t length, float level, float fromHz, float toHz);

    // The pad bus, to be filtered before it is added to the dry mix.
    std::vector<float>& padLeft() { return m_padL; }
    std::vector<float>& padRight() { return m_padR; }
    std::vector<float>& dryLeft() { return m_dryL; }
    std::vector<float>& dryRight() { return m_dryR; }
    std::vector<float>& echoSend() { return m_echo; }
    std::vector<float>& reverbSend() { return m_reverb; }
    // Frees the pad bus once it has been mixed in.
    void releasePads();

private:
    void add(size_t i, float s, float gainL, float gainR, float echo, float reverb) {
        m_dryL[i] += s * gainL;
        m_dryR[i] += s * gainR;
        m_echo[i] += s * echo;
        m_reverb[i] += s * reverb;
    }
    size_t end(size_t start, size_t length) const;

    std::vector<float> m_dryL, m_dryR, m_padL, m_padR, m_echo, m_reverb;
    SynthRandom m_random;
    NoiseSource m_noise;
};

}  // namespace assetgen
