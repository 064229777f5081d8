/*
 * Keeps a countdown that trigger fills and render drains, drawing a red quad while it lasts.
 */
#include "src/fx/FlashEffect.h"

FlashEffect* FlashEffect::create() {
    auto* flash = new FlashEffect();
    flash->autorelease();
    return flash;
}

void FlashEffect::trigger() {
    m_framesLeft = kFrames;
    m_alpha = kStartAlpha;
}

void FlashEffect::render(platform::Renderer& renderer, const platform::AffineTransform& world) {
    if (m_framesLeft < 1) return;
    const platform::Color4B colour{255, 50, 0, m_alpha};
    auto corner = [&](float x, float y) {
        const platform::Vec2 p = world.apply(platform::Vec2(x, y));
        return platform::Vertex{p.x, p.y, colour, 0, 0};
    };
    const platform::Quad quad{corner(-kHalfSize, -kHalfSize), corner(kHalfSize, -kHalfSize),
                              corner(-kHalfSize, kHalfSize), corner(kHalfSize, kHalfSize)};
    renderer.drawQuads(nullptr, platform::BlendFunc::normal(), &quad, 1);
    --m_framesLeft;
    // The fifth draw leaves 20, so the sixth shows 152 and the twenty-fifth 0; the test keeps the
    // unsigned alpha from wrapping below zero.
    if (m_framesLeft <= 20) m_alpha = uint8_t(m_alpha >= 8 ? m_alpha - 8 : 0);
}
