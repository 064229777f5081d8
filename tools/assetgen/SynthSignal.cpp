/*
 * Measures and finishes whole sample buffers in place: level, edge fades, offset removal and tail
 * length. Only trimTail() changes a buffer's size.
 */
#include "tools/assetgen/SynthSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/SynthFilter.h"

namespace assetgen {

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float rmsOf(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void scale(std::vector<float>& samples, float gain) {
    for (float& s : samples) s *= gain;
}

void normalisePeak(std::vector<float>& samples, float target) {
    const float peak = peakOf(samples);
    // A silent or empty buffer is left as it is, since dividing by its peak would blow up.
    if (peak > 1e-9f) scale(samples, target / peak);
}

void fadeEdges(std::vector<float>& samples, size_t fadeIn, size_t fadeOut) {
    const size_t n = samples.size();
    fadeIn = std::min(fadeIn, n);
    fadeOut = std::min(fadeOut, n);
    const float pi = static_cast<float>(std::numbers::pi);
    // The gain starts at 0 and would reach 1 at index fadeIn, the first untouched sample; a fade
    // of 4 gives 0, 0.15, 0.5, 0.85. Where both fades overlap, their gains multiply.
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= 0.5f - 0.5f * std::cos(pi * static_cast<float>(i) / static_cast<float>(fadeIn));
    for (size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *=
            0.5f - 0.5f * std::cos(pi * static_cast<float>(i) / static_cast<float>(fadeOut));
}

void removeDc(std::vector<float>& samples, float sampleRate) {
    OnePole dc(12.0f, sampleRate);
    for (float& s : samples) s = dc.highpass(s);
}

void trimTail(std::vector<float>& samples, float threshold, size_t keep) {
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) last = i;
    // The min stops resize() from padding with zeros when keep runs past the end. If the last loud
    // sample is 99 and keep is 10, 110 samples stay.
    samples.resize(std::min(samples.size(), last + 1 + keep));
}

}  // namespace assetgen
