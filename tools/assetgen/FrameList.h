// Writes our sprite-frame list: an XML property list whose "frames" dict maps each name to
// {x, y, w, h, offsetX, offsetY, sourceW, sourceH, rotated} in pixels, and whose "metadata" dict
// names the picture file ("texture"), extension included. This is what platform::FrameCache reads.
// Does not pack or draw; our frames are never trimmed or rotated, so offsets are 0.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

std::string frameListText(const std::string& pictureFile, int width, int height,
                          const std::vector<t_frameEntry>& frames);

}  // namespace assetgen
