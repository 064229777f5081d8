// Single pictures: draws one picture (and its -hd twin at twice the pixel size when asked),
// encodes it as PNG or uncompressed PVR v3 RGBA8888 by the file's extension, writes it and
// registers it in the manifest. Does not pack several pictures: SheetBuilder does.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

class Context;

struct t_pictureOptions {
    bool hd = false;  // also write "<name>-hd.<ext>" drawn at scale 2
    // Manifest flags: "pot" (checked: sides must be powers of two), "additive", "tiles".
    std::vector<std::string> flags;
};

// "a/b.png" -> "a/b-hd.png".
std::string hdName(const std::string& file);
bool isPowerOfTwo(int n);
int nextPowerOfTwo(int n);
// Encodes by the extension (.png or .pvr); empty for another extension or an empty picture.
std::vector<uint8_t> encodePicture(const platform::Image& image, const std::string& file);

// Draws a width x height (points) picture. False, with the failure recorded, on any problem.
bool writePicture(Context& ctx, const std::string& file, int width, int height, const DrawFn& draw,
                  const t_pictureOptions& options = {});
// Writes pixels made some other way (no -hd twin; call again with the twin's name for one).
bool writeImage(Context& ctx, const std::string& file, const platform::Image& image,
                const std::vector<std::string>& flags = {});

}  // namespace assetgen
