// The RIFF/WAVE container for generated effects: 16-bit PCM, mono. Does not resample, mix or
// normalise; samples beyond ±1 are clamped.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

std::vector<uint8_t> encodeWav16(const std::vector<float>& mono, int sampleRate);

}  // namespace assetgen
