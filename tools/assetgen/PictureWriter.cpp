/*
 * Turns a drawing callback or a ready image into a picture on disk and an entry in the manifest.
 * writePicture draws once per scale and hands each result to writeImage, which checks the flags,
 * encodes by extension, writes the bytes and registers the file, stopping at the first step that
 * fails. The sheet code shares the encoder and the power-of-two helpers.
 */
#include "tools/assetgen/PictureWriter.h"

#include <cstdint>

#include "tools/assetgen/Context.h"

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    // The length test must come first: sizes are unsigned, so for "a" and ".png" the subtraction
    // would wrap.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool hasFlag(const std::vector<std::string>& flags, const char* flag) {
    for (const auto& f : flags)
        if (f == flag) return true;
    return false;
}

}  // namespace

std::string hdName(const std::string& file) {
    size_t dot = file.find_last_of('.');
    size_t slash = file.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "a.b/c" becomes "a.b/c-hd".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "-hd";
    return file.substr(0, dot) + "-hd" + file.substr(dot);
}

bool isPowerOfTwo(int n) {
    // A power of two has one bit set: 8 & 7 is 0, but 6 & 5 is 4.
    return n > 0 && (n & (n - 1)) == 0;
}

int nextPowerOfTwo(int n) {
    // Starting at 1 makes zero and negative n answer 1; 300 gives 512 and 512 stays 512.
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

std::vector<uint8_t> encodePicture(const platform::Image& image, const std::string& file) {
    if (endsWith(file, ".png")) return image.encodePng();
    if (endsWith(file, ".pvr")) return image.encodePvr();
    return {};
}

bool writeImage(Context& ctx, const std::string& file, const platform::Image& image,
                const std::vector<std::string>& flags) {
    const int w = int(image.getWidth()), h = int(image.getHeight());
    if (hasFlag(flags, "pot") && (!isPowerOfTwo(w) || !isPowerOfTwo(h))) {
        ctx.fail("%s is %dx%d, not power-of-two sides", file.c_str(), w, h);
        return false;
    }
    std::vector<uint8_t> bytes = encodePicture(image, file);
    if (bytes.empty()) {
        ctx.fail("cannot encode %s", file.c_str());
        return false;
    }
    // Written before it is registered, so a failed write leaves no manifest entry.
    if (!ctx.writeRaw(file, bytes.data(), bytes.size())) return false;
    if (!ctx.manifest().addPicture({file, w, h, flags})) {
        ctx.fail("cannot register %s", file.c_str());
        return false;
    }
    return true;
}

bool writePicture(Context& ctx, const std::string& file, int width, int height, const DrawFn& draw,
                  const t_pictureOptions& options) {
    if (width <= 0 || height <= 0) {
        ctx.fail("%s has no size", file.c_str());
        return false;
    }
    bool ok = true;
    for (int scale = 1; scale <= (options.hd ? 2 : 1); ++scale) {
        Canvas canvas(width, height, scale);
        draw(canvas, scale);
        // writeImage stands left of the && so the twin is still attempted after the first size
        // failed.
        ok = writeImage(ctx, scale == 1 ? file : hdName(file), canvas.toImage(), options.flags) && ok;
    }
    return ok;
}

}  // namespace assetgen
