// Scrambled Base64 of the shipped tables and the save file: RFC 4648 Base64 whose characters in
// complete groups are rotated in the alphabet by a shift that depends on their text position.
// Pure functions; does not read or write files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Base64Enc {

// Scrambled text of the bytes: one line, no line feed.
std::string encode(const uint8_t* bytes, uint32_t length);
inline std::string encode(std::string_view bytes) {
    return encode(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

// Bytes of scrambled text (any byte values). Never fails: decoding stops at '=' or at the first
// byte outside the alphabet, and a short tail decodes as far as it goes.
std::string decode(const std::string& text);

// Raw shift of a text position, before the rule that turns a zero shift into 1.
uint32_t sinslip(int32_t position);

}  // namespace Base64Enc
