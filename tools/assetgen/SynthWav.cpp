/*
 * Builds a complete WAV file in memory: a 44-byte header written field by field through the
 * little-endian helpers, then the samples as signed 16-bit values.
 */
#include "tools/assetgen/SynthWav.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Taking the array by reference admits four-character literals; the terminating zero is not
// written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav16(const std::vector<float>& mono, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 8 less than the file's 44 +
    // dataBytes.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);  // size of the PCM format block
    putU16(out, 1);   // PCM
    putU16(out, 1);   // mono
    putU32(out, static_cast<uint32_t>(sampleRate));
    putU32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    putU16(out, 2);                                      // bytes per frame
    putU16(out, 16);                                     // bits per sample
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : mono) {
        // Clamping comes before scaling so the result fits int16_t: 1.5 becomes 1 and then 32767.
        const float v = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        putU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

}  // namespace assetgen
