// The two constants of the scrambled encoding's position shift. The game's readers and writer
// and the tools that prepare the shipped tables must use the same pair: files written with
// another pair decode to garbage, which the table reader then sees as no usable lines.
#pragma once

namespace Base64Enc {

// Degrees added per position in the encoded text.
inline constexpr float kSlipAngleStep = 23.7f;
// Largest raw shift; kept below the alphabet size so a shift never wraps a full turn.
inline constexpr float kSlipAmplitude = 47.0f;

}  // namespace Base64Enc
