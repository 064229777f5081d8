// The credits: one full-screen picture in the player's language, turned upright for a phone held
// in portrait, and a drifting back button that returns to the options.
// Loads no frame list: its button pictures are resident. Keeps nothing across visits.
#pragma once

#include <string>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"

namespace platform {
class Scene;
class Texture;
}  // namespace platform

class CreditsScene : public platform::Layer {
public:
    // A scene holding a new credits layer.
    static platform::Scene* scene();
    // Null when the layer could not be built.
    static CreditsScene* node();
    ~CreditsScene() override;

    bool init() override;
    // Stops the drift, removes the children with cleanup and drops the picture from the cache.
    void onExit() override;
    void updateScene(float dt);

    // The back button (named like the other screens' home buttons): to the options.
    virtual void menuReturnToMainCallback(platform::Ref* sender);

    // "credit-<code>.png", with "-hd" before the extension on a tablet.
    static std::string pictureName();

    // --- state, for tests ------------------------------------------------------------------------
    const Util::t_menuItemData& getBackItem() const { return m_backItem; }
    platform::Texture* getCreditTexture() const { return m_creditTexture; }

protected:
    CreditsScene() = default;

private:
    Util::t_menuItemData m_backItem;
    platform::Texture* m_creditTexture = nullptr;  // retained while the layer shows it
};
