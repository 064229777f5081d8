// The front-end screens' drifting round buttons: starting a drift at home, following it every
// frame and keeping the buttons upright as the device turns. Does not build or place the buttons
// (Util's button builders do).
#pragma once

#include <vector>

#include "src/app/UtilButtons.h"

namespace platform {
class Node;
}  // namespace platform

class RotatingLabel;

class FrontEndButtons {
public:
    // The drift starts from home: a huge step ends the first leg at once.
    static void startAtHome(Util::t_menuItemData& item);
    // Advances the drift and moves the button there.
    static void follow(Util::t_menuItemData& item, float dt);
    // Adds to the layer, and answers, a turner that keeps these nodes upright as the
    // accelerometer reports the device turning.
    static RotatingLabel* addUprightTurner(platform::Node* layer, const std::vector<platform::Node*>& nodes);
};
