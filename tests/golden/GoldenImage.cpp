/*
 * Judges a run's picture in two layers. compareWithGolden deals with paths, the environment switch
 * and the files it leaves behind, then hands two decoded images to compareImages, which works in
 * memory only and fills the figures and the verdict. The actual picture is copied aside before any
 * verdict, so a pass, an update and a missing golden leave it there too. A picture that cannot be
 * read yields an unmatched result with a message.
 */
#include "tests/golden/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/render/Image.h"

namespace golden_test {

namespace {

namespace fs = std::filesystem;

// False for a file that cannot be opened, is empty or does not decode, so callers need only one
// check.
bool load(const std::string& path, platform::Image& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && image.initWithData(bytes.data(), bytes.size());
}

// Only the exact value "1" switches updating on; "0", "true" or an unset variable compares as
// usual.
bool updating() {
    const char* flag = std::getenv("MORVALIND_GOLDEN_UPDATE");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

}  // namespace

std::string goldenPath(const std::string& name) {
    return std::string(MORVALIND_TEST_DIR) + "/" + name + ".png";
}

std::string actualFolder() {
    return std::string(MORVALIND_BINARY_DIR) + "/golden-actual";
}

std::string mismatchFolder() {
    return std::string(MORVALIND_BINARY_DIR) + "/golden-mismatch";
}

t_comparison compareImages(const platform::Image& actual, const platform::Image& golden,
                           const t_tolerance& tolerance, std::vector<uint8_t>* diffPicture) {
    t_comparison result;
    const unsigned w = actual.getWidth(), h = actual.getHeight();
    std::ostringstream why;
    // Returns before diffPicture is touched; compareWithGolden relies on its vector staying empty
    // here.
    if (w != golden.getWidth() || h != golden.getHeight()) {
        why << "size " << w << "x" << h << ", golden " << golden.getWidth() << "x" << golden.getHeight();
        result.message = why.str();
        return result;
    }
    result.pixels = size_t(w) * h;
    const std::vector<uint8_t>& a = actual.getData();
    const std::vector<uint8_t>& g = golden.getData();
    // The diff: the golden picture dimmed to a quarter, every off pixel bright red.
    std::vector<uint8_t> diff(a.size());
    // One byte per pixel, so the tile pass below can count off pixels without working out the
    // deltas again.
    std::vector<uint8_t> offMask(result.pixels, 0);
    for (size_t i = 0; i < result.pixels; ++i) {
        const uint8_t* p = &a[i * 4];
        const uint8_t* q = &g[i * 4];
        int delta = 0;
        for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(p[c]) - int(q[c])));
        result.largestDelta = std::max(result.largestDelta, delta);
        if (delta > 0) ++result.changed;
        uint8_t* d = &diff[i * 4];
        // Strictly greater: with the default of 8, a delta of 8 passes and 9 is off.
        if (delta > tolerance.channel) {
            ++result.off;
            offMask[i] = 1;
            d[0] = 255;
            d[1] = d[2] = 0;
        } else {
            for (int c = 0; c < 3; ++c) d[c] = q[c] / 4;
        }
        d[3] = 255;
    }
    // A tile of 0 would leave the loops below stepping by nothing, without end.
    const int tile = std::max(1, tolerance.tile);
    for (unsigned ty = 0; ty < h; ty += unsigned(tile)) {
        for (unsigned tx = 0; tx < w; tx += unsigned(tile)) {
            // Tiles at the right and bottom are clipped and judged by their own area. At 854 high
            // with tile 16, the last row starts at 848 and is 6 high, so a 16 wide tile there has
            // 96 pixels.
            const unsigned tw = std::min(unsigned(tile), w - tx), th = std::min(unsigned(tile), h - ty);
            size_t off = 0;
            for (unsigned y = ty; y < ty + th; ++y)
                for (unsigned x = tx; x < tx + tw; ++x) off += offMask[size_t(y) * w + x];
            result.worstTile = std::max(result.worstTile, double(off) / double(tw * th));
        }
    }
    const double share = double(result.off) / double(result.pixels);
    // Both limits are inclusive and both must hold. A black 20x20 patch at (200, 400) in a 480x854
    // picture is about 0.1 % of it, within the 0.5 % share, but covers 192 of 256 pixels in the
    // tile at (208, 400), so 75 % fails the tile rule.
    result.matched = share <= tolerance.share && result.worstTile <= tolerance.tileShare;
    why << result.changed << " pixels differ; " << result.off << " of " << result.pixels << " pixels ("
        << share * 100 << " %) by more than " << tolerance.channel << " in a channel (allowed "
        << tolerance.share * 100 << " %); worst " << tile << "x" << tile << " square "
        << result.worstTile * 100 << " % off (allowed " << tolerance.tileShare * 100
        << " %); largest difference " << result.largestDelta;
    result.message = why.str();
    if (diffPicture != nullptr) *diffPicture = std::move(diff);
    return result;
}

t_comparison compareWithGolden(const std::string& name, const std::string& actualPng,
                               const t_tolerance& tolerance) {
    t_comparison result;
    platform::Image actual;
    if (!load(actualPng, actual)) {
        result.message = "the run left no readable picture at " + actualPng;
        return result;
    }
    const std::string stored = goldenPath(name);
    {
        // Errors are dropped because failing to keep a copy must not change the verdict.
        std::error_code ignored;
        fs::create_directories(actualFolder(), ignored);
        fs::copy_file(actualPng, actualFolder() + "/" + name + ".png", fs::copy_options::overwrite_existing,
                      ignored);
    }
    // Comes before the stored picture is loaded, so a golden that does not exist yet can be
    // created, and after the actual one decoded, so an unreadable picture never replaces a golden.
    if (updating()) {
        std::error_code error;
        fs::copy_file(actualPng, stored, fs::copy_options::overwrite_existing, error);
        result.updated = result.matched = !error;
        result.message = error ? "could not write " + stored + ": " + error.message() : "updated " + stored;
        return result;
    }
    platform::Image golden;
    if (!load(stored, golden)) {
        result.message = "no golden picture at " + stored + " (scripts/golden --update makes it)";
        return result;
    }

    std::vector<uint8_t> diff;
    result = compareImages(actual, golden, tolerance, &diff);
    // An empty diff means the sizes differed, so there is no diff picture to write.
    if (!result.matched && !diff.empty()) {
        std::ostringstream why;
        std::error_code ignored;
        fs::create_directories(mismatchFolder(), ignored);
        const std::string base = mismatchFolder() + "/" + name;
        fs::copy_file(actualPng, base + "-actual.png", fs::copy_options::overwrite_existing, ignored);
        platform::Image(actual.getWidth(), actual.getHeight(), std::move(diff)).writePng(base + "-diff.png");
        why << "; see " << base << "-actual.png and " << base << "-diff.png";
        result.message += why.str();
    }
    return result;
}

}  // namespace golden_test
