// The two-panel comic shown before a new run. A panel stays for a few seconds or until a touch
// ends on it; the first panel gives way to the second, the second to the run, or to the how-to
// pages for a player who has never played the tutorial zone. Each panel is a scene of its own.
// Does not build the run (the game scene does) or decide what the pages show.
#pragma once

#include <string>

#include "platform/core/Layer.h"

namespace platform {
class Scene;
class Texture;
}  // namespace platform

class StoryScene : public platform::Layer {
public:
    static constexpr int kPanelCount = 2;
    // How long each panel stays when nobody touches it.
    static constexpr float kFirstPanelTime = 6.0f;
    static constexpr float kSecondPanelTime = 5.0f;

    // A scene holding a new layer for the panel; null for a panel that does not exist.
    static platform::Scene* scene(int panel);
    // Removes its children and drops the panel picture from the texture cache.
    ~StoryScene() override;

    using Layer::init;
    // False, with one logged line, for a panel other than 0 and 1.
    virtual bool init(int panel);
    void registerWithTouchDispatcher() override;
    void ccTouchesEnded(const platform::TouchSet& touches) override;
    // The panel timer.
    void onChangeScene(float dt);

    // The panel picture for the device: tablet, high-definition phone or standard phone.
    static std::string panelFileName(int panel);

    // --- state, for tests ------------------------------------------------------------------------
    int getPanel() const { return m_panel; }
    platform::Texture* getPanelTexture() const { return m_panelTexture; }
    bool hasLeft() const { return m_left; }

protected:
    StoryScene() = default;

private:
    // Timer and touch both end here; whichever comes first wins.
    void leavePanel();

    platform::Texture* m_panelTexture = nullptr;  // retained while the layer shows it
    int m_panel = 0;
    bool m_left = false;
};
