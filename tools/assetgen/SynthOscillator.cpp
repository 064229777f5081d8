/*
 * Builds the shared sine table and holds the oscillator helpers kept out of line.
 */
#include "tools/assetgen/SynthOscillator.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace synth_detail {

t_sineTable::t_sineTable() {
    // The extra last entry lets interpolation read i + 1 at the final index.
    for (int i = 0; i <= kSineTableSize; ++i)
        values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
}

const t_sineTable kSine;

}  // namespace synth_detail

float midiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

void Oscillator::wrap() {
    // Floor also lifts negative phases: -0.25 becomes 0.75.
    m_phase -= std::floor(m_phase);
}

}  // namespace assetgen
