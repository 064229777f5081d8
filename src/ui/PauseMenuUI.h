// The menu that covers the game while it is paused: which zone the player is in, resume, and
// home, restart or restart from the checkpoint, each confirmed with yes / no sliding out of the
// pressed button. While it is open the HUD's pause flag freezes the inner stage.
#pragma once

#include <cstdint>

#include "platform/render/ColorLayer.h"
#include "src/app/UtilButtons.h"

class SimpleLabel;

namespace platform {
class Menu;
class Sprite;
class SpriteSheet;
}  // namespace platform

class PauseMenuUI : public platform::ColorLayer {
public:
    PauseMenuUI() = default;
    ~PauseMenuUI() override = default;
    // Autoreleased; null when the layer cannot be built.
    static PauseMenuUI* create();

    bool init() override;
    void readyToOpenMenu();
    void readyToCloseMenu();
    void updateButton(float dt);
    bool isOpen() const { return isVisible(); }

    void menuCallback(platform::Ref* sender);
    void continueCallback(platform::Ref* sender);
    void replayCallback(platform::Ref* sender);
    void replayCheckpointCallback(platform::Ref* sender);
    void confirmOKCallback(platform::Ref* sender);
    void confirmCancelCallback(platform::Ref* sender);

    platform::Menu* m_menu = nullptr;
    Util::t_menuItemData m_homeItem;
    Util::t_menuItemData m_resumeItem;
    Util::t_menuItemData m_replayItem;
    Util::t_menuItemData m_checkpointItem;
    Util::t_menuItemData m_yesItem;
    Util::t_menuItemData m_noItem;
    platform::SpriteSheet* m_sheet = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_tutorialCaption = nullptr;
    platform::Sprite* m_zoneCaption = nullptr;
    platform::Sprite* m_bonusCaption = nullptr;
    SimpleLabel* m_checkpointLabel = nullptr;
    SimpleLabel* m_zoneLabel = nullptr;
    int32_t m_confirmMode = 0;

private:
    Util::t_menuItemData* mainItem(int index);
    void setMainEnabled(bool enabled);
    void askToConfirm(int32_t mode, Util::t_menuItemData& item);
};
