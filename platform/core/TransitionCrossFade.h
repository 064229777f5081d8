// Cross-fade: the outgoing scene stays drawn while the incoming one is laid over it with an
// opacity rising from 0 to 255, through an off-screen picture. A renderer without off-screen
// pictures shows the incoming scene over the outgoing one unblended.
#pragma once

#include "platform/core/TransitionScene.h"

namespace platform {

class TransitionCrossFade : public TransitionScene {
public:
    // Null (with a logged line) when the scene is null.
    static TransitionCrossFade* create(float duration, Scene* scene);

    // Opacity of the incoming scene at the current progress.
    uint8_t incomingOpacity() const;

protected:
    TransitionCrossFade() = default;
    void drawScenes(Renderer& renderer, const AffineTransform& world) override;
};

}  // namespace platform
