// The splash: the title picture at the window's centre while the shared sprite-frame lists load,
// then the main menu after 2.0 s or at the first finished touch, whichever comes first (once).
// Does not build the menu itself (MainMenuScene does) and keeps no state beyond its picture.
#pragma once

#include "platform/core/Layer.h"

namespace platform {
class Scene;
class Texture;
}  // namespace platform

class HelloWorld : public platform::Layer {
public:
    static constexpr int kLayerTag = 100;
    static constexpr float kSplashTime = 2.0f;

    // A scene holding a new splash layer (z 0, tag 100).
    static platform::Scene* scene();
    // Null when the layer could not be built.
    static HelloWorld* node();
    ~HelloWorld() override;

    bool init() override;
    // The timer's end: the same change as a finished touch.
    void onChangeScene(float dt);
    void ccTouchesEnded(const platform::TouchSet& touches) override;

    platform::Texture* getSplashTexture() const { return m_splashTexture; }

protected:
    HelloWorld() = default;

private:
    // Stops both ways of leaving first, so the menu is entered once.
    void changeScene();

    platform::Texture* m_splashTexture = nullptr;  // retained until the layer goes
};
