/*
 * Shows one scene at a time under a coloured quad whose opacity climbs until half progress and
 * then falls back, so the change of scene happens while the veil is opaque.
 */
#include "platform/core/TransitionFade.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->m_fadeColor = color;
    t->autorelease();
    return t;
}

uint8_t TransitionFade::veilOpacity() const {
    float p = getProgress();
    // Both slopes meet at 1 at the half: progress 0.25 gives 0.5 and opacity 128, 0.5 gives 255,
    // 0.75 gives 128 again.
    float a = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(a * 255));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& world) {
    // The swap happens at the half: before it only the outgoing scene shows, after it the incoming.
    Scene* shown = getProgress() < 0.5f ? m_outScene : m_inScene;
    if (shown) shown->visit(renderer, world);
    uint8_t alpha = veilOpacity();
    if (alpha == 0) return;
    const Size& s = getContentSize();
    Color4B c{m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, alpha};
    Quad veil{{0, 0, c, 0, 0}, {s.width, 0, c, 0, 0}, {0, s.height, c, 0, 0}, {s.width, s.height, c, 0, 0}};
    // The corners span the node's own space, from 0,0 to its content size, and are moved through
    // its world transform here.
    for (Vertex* v : {&veil.bl, &veil.br, &veil.tl, &veil.tr}) {
        Vec2 p = world.apply({v->x, v->y});
        v->x = p.x;
        v->y = p.y;
    }
    renderer.drawQuads(nullptr, BlendFunc::normal(), &veil, 1);
}

}  // namespace platform
