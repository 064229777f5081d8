// The congratulation screen at the end of the tutorial zone: the menu's sea with pulsing
// jellies, a caption in the player's language and a drifting home button. Building it marks the
// tutorial zone as played in the profile, so leaving at once still counts.
// Does not decide when the tutorial ends (the player journey does).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"
#include "src/scenes/FrontEndBackdrop.h"

namespace platform {
class Scene;
class Sprite;
}  // namespace platform

class TutorialFinScene : public platform::Layer {
public:
    static constexpr int kJellyCount = 10;
    // The sheet this screen loads and drops again, without the device suffix.
    static constexpr const char* kSheetBase = "UIPack005_tutorialfin";

    using t_mpJellyData = FrontEndBackdrop::t_mpJellyData;

    // A scene holding a new layer; null when the layer cannot be built, so the change to it is
    // a logged no-op instead of an empty screen with no way out.
    static platform::Scene* scene();
    // Null when the layer could not be built.
    static TutorialFinScene* node();
    ~TutorialFinScene() override;

    bool init() override;
    // Children go with cleanup and the screen's sheet picture leaves the texture cache.
    void onExit() override;
    void updateScene(float dt);

    // Home: to the main menu.
    virtual void menuReturnToMainCallback(platform::Ref* sender);

    // "congratulation-<code>.png".
    static std::string captionName();

    // --- state, for tests ------------------------------------------------------------------------
    const Util::t_menuItemData& getHomeItem() const { return m_homeItem; }
    const std::vector<t_mpJellyData>& getJellies() const { return m_jellies; }
    platform::Sprite* getCaption() const { return m_caption; }

protected:
    TutorialFinScene() = default;

private:
    Util::t_menuItemData m_homeItem;
    std::vector<t_mpJellyData> m_jellies;
    platform::Sprite* m_caption = nullptr;  // in the plain sheet
};
