#include "src/data/Base64Enc.h"

#include <array>
#include <cmath>

#include "src/data/ScrambleKey.h"

namespace Base64Enc {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
// The game's degree-to-radian factor (pi/180 in single precision); must not change, or
// every shipped table decodes differently.
constexpr float kDegToRad = 0.017453292f;

// Alphabet index of every byte, -1 outside the alphabet (the pad included).
constexpr std::array<int8_t, 256> makeIndexTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kIndex = makeIndexTable();

uint32_t effectiveShift(int32_t position) {
    const uint32_t s = sinslip(position);
    return s == 0 ? 1 : s;
}

// Appends the first `count` characters of the group's four values, rotated or plain.
void appendGroup(std::string& out, const uint32_t (&values)[4], int count, bool rotate) {
    for (int k = 0; k < count; ++k) {
        uint32_t v = values[k];
        if (rotate) v = (v + effectiveShift(static_cast<int32_t>(out.size()))) % 64u;
        out.push_back(kAlphabet[v]);
    }
}

}  // namespace

uint32_t sinslip(int32_t position) {
    const float angle = static_cast<float>(position) * kSlipAngleStep;
    const float raw = std::fabs(std::sin(angle * kDegToRad)) * kSlipAmplitude;
    return static_cast<uint32_t>(raw);
}

std::string encode(const uint8_t* bytes, uint32_t length) {
    std::string out;
    if (bytes == nullptr || length == 0) return out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);

    uint32_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        const uint32_t values[4] = {b0 >> 2, ((b0 & 3u) << 4) | (b1 >> 4), ((b1 & 15u) << 2) | (b2 >> 6),
                                    b2 & 63u};
        appendGroup(out, values, 4, true);
    }

    const uint32_t rest = length - i;
    if (rest > 0) {
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = rest > 1 ? bytes[i + 1] : 0u;
        const uint32_t values[4] = {b0 >> 2, ((b0 & 3u) << 4) | (b1 >> 4), (b1 & 15u) << 2, 0u};
        appendGroup(out, values, static_cast<int>(rest) + 1, false);
        out.append(3 - rest, kPad);
    }
    return out;
}

std::string decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);

    uint32_t c[4] = {};
    int collected = 0;
    for (size_t p = 0; p < text.size(); ++p) {
        const int8_t index = kIndex[static_cast<uint8_t>(text[p])];
        if (index < 0) break;
        c[collected++] = static_cast<uint32_t>(index);
        if (collected < 4) continue;

        // Un-rotate the group now that it is known to be complete; positions count from the
        // text's first byte, as the encoder counted its output.
        const size_t first = p - 3;
        for (int k = 0; k < 4; ++k) {
            const uint32_t shift = effectiveShift(static_cast<int32_t>(first + static_cast<size_t>(k))) % 64u;
            c[k] = (c[k] + 64u - shift) % 64u;
        }
        out.push_back(static_cast<char>((c[0] << 2) | (c[1] >> 4)));
        out.push_back(static_cast<char>(((c[1] & 15u) << 4) | (c[2] >> 2)));
        out.push_back(static_cast<char>(((c[2] & 3u) << 6) | c[3]));
        collected = 0;
    }

    // An incomplete tail was never rotated.
    if (collected >= 2) out.push_back(static_cast<char>((c[0] << 2) | (c[1] >> 4)));
    if (collected == 3) out.push_back(static_cast<char>(((c[1] & 15u) << 4) | (c[2] >> 2)));
    return out;
}

}  // namespace Base64Enc
