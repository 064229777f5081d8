// The options screen: on the menu's tiled sea with pulsing jellies, five drifting round buttons
// (home, credits, control type, music, sound effects); each toggle writes the profile at once and
// swaps its icon. Does not keep the options itself (the profile does) or decide the volumes the
// mixer gets (the sound manager does).
#pragma once

#include <vector>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"
#include "src/scenes/FrontEndBackdrop.h"

namespace platform {
class Scene;
class Sprite;
class SpriteSheet;
}  // namespace platform

class OptionScene : public platform::Layer {
public:
    static constexpr int kJellyCount = 10;
    // The sheet this screen loads and drops again, without the device suffix.
    static constexpr const char* kSheetBase = "UIPack004_option";

    using t_mpJellyData = FrontEndBackdrop::t_mpJellyData;

    // A scene holding a new options layer.
    static platform::Scene* scene();
    // Null when the layer could not be built.
    static OptionScene* node();
    ~OptionScene() override;

    bool init() override;
    // Children go with cleanup and the screen's sheet picture leaves the texture cache.
    void onExit() override;
    void updateScene(float dt);

    void menuReturnToMainCallback(platform::Ref* sender);
    void menuCreditsCallback(platform::Ref* sender);
    void menuChangeControlType(platform::Ref* sender);
    void menuChangeMusicVol(platform::Ref* sender);
    void menuChangeEffectVol(platform::Ref* sender);

    // --- state, for tests ------------------------------------------------------------------------
    const Util::t_menuItemData& getHomeItem() const { return m_homeItem; }
    const Util::t_menuItemData& getCreditsItem() const { return m_creditsItem; }
    const Util::t_menuItemData& getControlItem() const { return m_controlItem; }
    const Util::t_menuItemData& getMusicItem() const { return m_musicItem; }
    const Util::t_menuItemData& getSoundItem() const { return m_soundItem; }
    const std::vector<t_mpJellyData>& getJellies() const { return m_jellies; }
    platform::Sprite* getControlIcon() const { return m_controlIcon; }
    platform::Sprite* getMusicIcon() const { return m_musicIcon; }
    platform::Sprite* getSoundIcon() const { return m_soundIcon; }

    // The icon frame names for a state.
    static const char* controlIconName(int controlType);
    static const char* musicIconName(unsigned volume);
    static const char* soundIconName(unsigned volume);

protected:
    OptionScene() = default;

private:
    void buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet);
    void buildButtons();
    // Shows a resident frame on an overlay; a missing frame leaves the overlay as it was.
    static void showIcon(platform::Sprite* icon, const char* frameName);

    Util::t_menuItemData m_homeItem;
    Util::t_menuItemData m_creditsItem;
    Util::t_menuItemData m_controlItem;
    Util::t_menuItemData m_musicItem;
    Util::t_menuItemData m_soundItem;
    std::vector<t_mpJellyData> m_jellies;
    platform::Sprite* m_controlIcon = nullptr;
    platform::Sprite* m_musicIcon = nullptr;
    platform::Sprite* m_soundIcon = nullptr;
};
