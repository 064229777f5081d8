// The HUD's pause area: an invisible button over the swarm gauge that opens the pause menu, and
// where the HUD keeps the menu itself. Both are children of the HUD found by tag, so nothing
// outlives the HUD's scene.
#pragma once

#include "platform/render/Menu.h"

class PauseMenuUI;

namespace platform {
class Node;
}

class PauseButton : public platform::Menu {
public:
    static constexpr int kButtonTag = 7301;
    static constexpr int kMenuTag = 7302;

    // Puts a fresh pause menu and pause area on the HUD (replacing earlier ones); the area shows
    // while the deck is out, as it is at the start.
    static void attachTo(platform::Node* hud);
    static PauseButton* buttonOf(platform::Node* hud);
    static PauseMenuUI* menuOf(platform::Node* hud);

    void tapped(platform::Ref* sender);
};
