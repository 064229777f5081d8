// The panel shown when a run ends: after a short delay it fades in a board with the score, the
// rescued babies and the zone reached, a badge when a record was beaten, and buttons to go home
// or restart (each confirmed with yes / no sliding out of the button) and to restart from the
// saved checkpoint at once. While open it takes every touch, so nothing reaches the game.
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

class GameOverMenuUI : public platform::ColorLayer {
public:
    GameOverMenuUI() = default;
    ~GameOverMenuUI() override;
    static GameOverMenuUI* create();

    bool init() override;
    void open();
    void close();
    void updateButton(float dt);

    void menuCallback(platform::Ref* sender);
    void restartCallback(platform::Ref* sender);
    void restartFromCheckpointCallback(platform::Ref* sender);
    void confirmOKCallback(platform::Ref* sender);
    void confirmCancelCallback(platform::Ref* sender);
    void dummyCallback(platform::Ref* sender);

    // A targeted receiver at priority -128 that swallows what it claims.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(platform::Touch* touch) override;

    bool m_isOpen = false;
    platform::Menu* m_menu = nullptr;
    Util::t_menuItemData m_homeItem;
    Util::t_menuItemData m_restartItem;
    Util::t_menuItemData m_checkpointItem;
    Util::t_menuItemData m_boardItem;
    Util::t_menuItemData m_hiscoreItem;
    SimpleLabel* m_scoreLabel = nullptr;
    SimpleLabel* m_babiesLabel = nullptr;
    SimpleLabel* m_zoneLabel = nullptr;
    Util::t_menuItemData m_yesItem;
    Util::t_menuItemData m_noItem;
    int32_t m_confirmMode = 0;
    platform::SpriteSheet* m_stringSheet = nullptr;
    platform::Sprite* m_scoreCaption = nullptr;
    platform::Sprite* m_babiesCaption = nullptr;
    platform::Sprite* m_zoneCaption = nullptr;
    SimpleLabel* m_checkpointLabel = nullptr;
    float m_fadeTimer = 0;
    // Whether the last opening beat a record (the badge shows).
    bool m_recordBeaten = false;

private:
    Util::t_menuItemData* mainItems(int index);
    void setMainEnabled(bool enabled);
};
