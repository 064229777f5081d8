/*
 * Encodes a pair of sample buffers to MP3 in memory with one lame encoder, created and closed
 * within the call. Settings must come before lame_init_params, the samples go in by chunks, the
 * flush drains what lame still holds, and the tag frame is written over the start last. Errors
 * return an empty vector.
 */
#include "tools/assetgen/MusicEncoder.h"

#include <lame/lame.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace assetgen {

std::vector<uint8_t> encodeMp3(const std::vector<float>& left, const std::vector<float>& right,
                               const t_mp3Settings& settings) {
    if (left.size() != right.size() || left.empty()) return {};
    lame_global_flags* gf = lame_init();
    if (!gf) return {};
    lame_set_num_channels(gf, 2);
    lame_set_in_samplerate(gf, settings.sampleRate);
    lame_set_out_samplerate(gf, settings.sampleRate);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, settings.kbps);
    lame_set_quality(gf, settings.quality);
    lame_set_write_id3tag_automatic(gf, 0);
    // The Info frame carries the encoder delay and padding: what gapless decoders trim.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        platform::logLine("assetgen: lame rejected the settings");
        return {};
    }

    std::vector<uint8_t> out;
    // Only an estimate to avoid regrowth: 1152 samples per frame, and at 112 kbps 365 + 2 bytes
    // each.
    out.reserve(left.size() / 1152 * (144 * 1000 * static_cast<size_t>(settings.kbps) / 44100 + 2) + 8192);
    constexpr size_t kChunk = 1152 * 32;
    // Lame's documented worst case for one call: 1.25 bytes per sample plus 7200.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    for (size_t at = 0; at < left.size(); at += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, left.size() - at));
        const int bytes = lame_encode_buffer_ieee_float(gf, left.data() + at, right.data() + at, n,
                                                        buffer.data(), static_cast<int>(buffer.size()));
        // Negative means an error; zero is normal, as lame may hold samples back.
        if (bytes < 0) {
            lame_close(gf);
            platform::logLine("assetgen: lame failed while encoding");
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    const int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // The first frame was reserved for the tag; now that the length is known, fill it in.
    unsigned char tag[2880];
    // Must follow the flush, which produces the last frames, and precede lame_close, which frees
    // the encoder.
    const size_t tagBytes = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagBytes > 0 && tagBytes <= out.size()) std::copy(tag, tag + tagBytes, out.begin());
    lame_close(gf);
    return out;
}

}  // namespace assetgen
