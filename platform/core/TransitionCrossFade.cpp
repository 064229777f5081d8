/*
 * Draws the outgoing scene directly, then the incoming one over it through off-screen slot 0,
 * composited at an opacity taken from the transition's progress.
 */
#include "platform/core/TransitionCrossFade.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {

namespace {
constexpr int kIncomingSlot = 0;
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* t = new TransitionCrossFade();
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

uint8_t TransitionCrossFade::incomingOpacity() const {
    // Rounds to nearest: progress 0.5 gives 127.5, hence 128.
    return static_cast<uint8_t>(std::lround(getProgress() * 255));
}

void TransitionCrossFade::drawScenes(Renderer& renderer, const AffineTransform& world) {
    // Visited first so that the incoming scene lands on top; without an incoming scene this is all
    // that is drawn.
    if (m_outScene) m_outScene->visit(renderer, world);
    if (!m_inScene) return;
    if (renderer.beginOffscreen(kIncomingSlot)) {
        m_inScene->visit(renderer, world);
        renderer.endOffscreen();
        renderer.compositeOffscreen(kIncomingSlot, incomingOpacity());
        return;
    }
    m_inScene->visit(renderer, world);
}

}  // namespace platform
