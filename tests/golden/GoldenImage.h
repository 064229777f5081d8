// Compares a picture the game drew with its stored golden picture under a per-pixel tolerance,
// and on a mismatch leaves the actual picture and a diff picture in the build tree for a look.
// With MORVALIND_GOLDEN_UPDATE=1 in the environment the actual picture replaces the golden one.
// Does not draw anything itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace golden_test {

// A pixel is off when any of its colour channels is more than `channel` away from the golden
// one; a picture matches while at most `share` of its pixels are off and no square of `tile`
// pixels has more than `tileShare` of its pixels off. Another rasteriser's differences are
// thin and scattered along edges; a sprite moved or missing is a compact patch, which the tile
// rule catches even when it is small. Alpha is not compared: the surface is opaque.
struct t_tolerance {
    int channel = 8;
    double share = 0.005;
    int tile = 16;
    double tileShare = 0.25;
};

struct t_comparison {
    bool matched = false;
    // The golden picture was (re)written from the actual one.
    bool updated = false;
    size_t pixels = 0;
    // Pixels differing at all, and those beyond the tolerance.
    size_t changed = 0;
    size_t off = 0;
    int largestDelta = 0;
    // The share of off pixels in the worst tile.
    double worstTile = 0;
    // What a failing test prints: the figures and where the actual and diff pictures are.
    std::string message;
};

// The comparison itself; `diffPicture` (may be null) receives the diff picture's RGBA8 when the
// sizes agree.
t_comparison compareImages(const platform::Image& actual, const platform::Image& golden,
                           const t_tolerance& tolerance = {}, std::vector<uint8_t>* diffPicture = nullptr);

// `name` names the golden picture (tests/golden/<name>.png); `actualPng` is the file the run
// wrote.
t_comparison compareWithGolden(const std::string& name, const std::string& actualPng,
                               const t_tolerance& tolerance = {});

// Where the stored pictures live, where every run's pictures are kept for a look
// (<name>.png), and where mismatches are written (<name>-actual.png, <name>-diff.png).
std::string goldenPath(const std::string& name);
std::string actualFolder();
std::string mismatchFolder();

}  // namespace golden_test
