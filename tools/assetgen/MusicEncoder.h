// MP3 encoding of generated music with libmp3lame: constant bit rate, joint stereo, with the
// encoder's gapless tag (delay and padding) so decoders that honour it loop without a gap.
// No ID3 tag is written, so equal samples always give equal bytes.
// Does not decode, and does not resample (the input rate is the output rate).
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct t_mp3Settings {
    int sampleRate = 44100;
    int kbps = 112;
    int quality = 5;  // lame's 0 (best, slowest) .. 9 (worst, fastest)
};

// left and right hold the same number of frames in [-1, 1]. Empty on failure.
std::vector<uint8_t> encodeMp3(const std::vector<float>& left, const std::vector<float>& right,
                               const t_mp3Settings& settings = {});

}  // namespace assetgen
