// Tiny sound files made inside the tests: a sine tone as 16-bit mono PCM, in a RIFF/WAVE
// container or (when the encoder is linked in) as MP3.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

inline std::vector<int16_t> sineTone(int rate, double seconds, double hz) {
    std::vector<int16_t> pcm(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] =
            static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return pcm;
}

inline std::string wavBytes(const std::vector<int16_t>& pcm, int rate) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataSize = static_cast<uint32_t>(pcm.size() * 2);
    out += "RIFF";
    u32(36 + dataSize);
    out += "WAVEfmt ";
    u32(16);  // size of the format block
    u16(1);   // PCM
    u16(1);   // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));  // bytes per second
    u16(2);                                // bytes per frame
    u16(16);                               // bits per sample
    out += "data";
    u32(dataSize);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return out;
}

#ifdef MORVALIND_TEST_HAVE_LAME
#include <lame/lame.h>

inline std::string mp3Bytes(std::vector<int16_t> pcm, int rate) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, rate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 32);
    std::string out;
    if (lame_init_params(gf) == 0) {
        std::vector<unsigned char> buf(pcm.size() * 5 / 4 + 7200);
        int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buf.data(),
                                   static_cast<int>(buf.size()));
        if (n >= 0) {
            int m = lame_encode_flush(gf, buf.data() + n, static_cast<int>(buf.size()) - n);
            if (m >= 0) out.assign(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n + m));
        }
    }
    lame_close(gf);
    return out;
}
#endif
