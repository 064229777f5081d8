// The game's thirteen music tracks: one style per file name (key, mode, tempo, arrangement),
// composed into seamless loops and encoded to MP3 by the "music" module, several tracks at a
// time. Does not decide when a track plays (the game's sound manager does).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/MusicComposer.h"

namespace assetgen {

// Every track, in the game's music order.
const std::vector<t_trackStyle>& musicTracks();
// Null for a name without a style.
const t_trackStyle* findTrack(const std::string& file);
// Empty when the style is consistent; otherwise what is wrong with it (an arrangement string
// whose length is neither 1 nor the bar count, no chords, a silly tempo).
std::string checkStyle(const t_trackStyle& style);
// The encoded file; empty for an unknown name or when encoding fails.
std::vector<uint8_t> renderMusic(const std::string& file);

}  // namespace assetgen
