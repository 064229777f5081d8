// The front-end screens' backdrop: the sea tiled over the window and the jellies that swell,
// brighten and shrink back on it. Does not make the sheets (the screen does) or hold the jellies
// (each screen keeps its own list).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {
class Node;
class Sprite;
class SpriteSheet;
}  // namespace platform

class FrontEndBackdrop {
public:
    // Turns a picture drawn upright so a player holding the phone upright sees it so.
    static constexpr float kUprightTurn = -90.0f;

    struct t_mpJellyData {
        platform::Sprite* sprite = nullptr;  // null when the picture was missing
        float minScale = 0;
        float maxScale = 0;
        float phase = 0;  // 0 to 1: swelling in the first half, shrinking (half as fast) after
        float speed = 0;
    };

    // A plain and an additive sheet of one picture, both at (0, 0), added to the layer in that
    // order; false, with both null and nothing added, when either cannot be made.
    static bool addSheets(platform::Node* layer, const std::string& picture, platform::SpriteSheet*& sheet,
                          platform::SpriteSheet*& addSheet);
    // A sprite of a named frame added to the sheet; null (and nothing added) when the frame is
    // missing or lives on another texture, so a missing picture never leaves a dangling pointer.
    static platform::Sprite* sheetSprite(platform::SpriteSheet* sheet, const char* frameName, int z = 0);
    // Covers the window with "mp_bg.png" tiles on the sheet.
    static void tileSea(platform::SpriteSheet* sheet, const platform::Size& win);
    // Appends count jellies at random points at least margin inside the window, in their first
    // look, upright for the player. Each takes six draws in a fixed order, also when its picture is missing,
    // so what is drawn after them does not depend on the assets.
    static void addJellies(std::vector<t_mpJellyData>& jellies, platform::SpriteSheet* addSheet,
                           const platform::Size& win, int count, float margin, bool advanced);
    // Advances every pulse by dt; 0 just applies the look of the current phase.
    static void pulse(std::vector<t_mpJellyData>& jellies, float dt);
};
