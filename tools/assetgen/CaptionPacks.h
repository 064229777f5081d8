// The seven language packs StringPack_<code>: the HUD's top sheet, the same 25 frame names in
// every pack (banner notice, bonus and start hints, tutorial objectives and rings, panel and
// game-over captions, the new-record badge), worded in the pack's language. Does not hold the
// coded captions of the UI sheets (CaptionFrames.h).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class Context;

// The frame names of one pack; the badge's name carries the code ("go_i_hiscore-cn.png").
std::vector<std::string> stringPackFrameNames(const char* code);
// Writes all seven packs (with their -hd twins) and registers them. False on any failure.
bool writeStringPacks(Context& ctx);

}  // namespace assetgen
