// Fade through a colour: the outgoing scene fades to the colour over the first half, the incoming
// scene fades in from it over the second. A zero duration swaps on the frame it starts.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/TransitionScene.h"

namespace platform {

class TransitionFade : public TransitionScene {
public:
    // Null (with a logged line) when the scene is null.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B{0, 0, 0});

    const Color3B& getFadeColor() const { return m_fadeColor; }
    // Opacity of the colour veil at the current progress (0 clear, 255 solid).
    uint8_t veilOpacity() const;

protected:
    TransitionFade() = default;
    void drawScenes(Renderer& renderer, const AffineTransform& world) override;

private:
    Color3B m_fadeColor{0, 0, 0};
};

}  // namespace platform
