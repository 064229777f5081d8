// Whole-buffer steps that finish a generated sound: level, DC, edge fades, gentle saturation.
// Does not synthesise or encode (SynthWav, MusicEncoder do).
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

float peakOf(const std::vector<float>& samples);
float rmsOf(const std::vector<float>& samples);
// Scales so the largest magnitude is target; silence stays silence.
void normalisePeak(std::vector<float>& samples, float target);
void scale(std::vector<float>& samples, float gain);
// Raised-cosine fades over the first fadeIn and last fadeOut samples, so the sound starts and
// ends at exactly zero (no click when a player cuts it in or out).
void fadeEdges(std::vector<float>& samples, size_t fadeIn, size_t fadeOut);
// A 12 Hz one-pole high-pass: noise bursts and asymmetric shapes leave an offset otherwise.
void removeDc(std::vector<float>& samples, float sampleRate);
// Cuts the tail after the last sample louder than threshold (linear), keeping keep samples
// after it for the fade-out.
void trimTail(std::vector<float>& samples, float threshold, size_t keep);

// Smooth saturation: linear near 0, approaching ±1; odd, so no DC from symmetric input.
inline float softClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace assetgen
