// Contact sheets for people: one PNG per sheet, -hd twins included (every frame on a dark checker, so
// additive pictures show, its name printed under it) and pages of the phone single pictures. Reads the
// written files back, so it shows exactly what was generated. Does not write assets.
#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// False (one logged line each) when a picture cannot be read or a page cannot be written.
bool writeGallery(const Manifest& manifest, const std::string& assetDir, const std::string& galleryDir);

}  // namespace assetgen
