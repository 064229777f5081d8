/*
 * Plays one swell and shrink on a single sprite, with m_phase as its clock; m_life serves as a
 * flag here, 1 until the wave ends and then 0.
 */
#include "src/fx/StarSparkling.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"

StarSparkling::StarSparkling(float x, float y, const platform::Color3B& colour)
    : AnimatedQuad("star_spark.png", ZoruGlobal::m_batchNode02) {
    m_life = 1;
    // Ranges from 0.4 to about 1.1.
    m_peak = 0.4f + 0.7f * float(double(lrand48()) / 2147483648.0);
    if (m_sprite) {
        m_sprite->setPosition(x, y);
        m_sprite->setColor(colour);
        m_sprite->setScale(m_scale);
        m_sprite->setRotation(m_rotation);
        m_sprite->setOpacity(uint8_t(m_opacity));
    }
}

void StarSparkling::update() {
    m_phase += 0.08f;
    m_scale = std::sin(m_phase) * m_peak;
    m_rotation += 2;
    // 39 steps of 0.08 make 3.12, still below pi; the 40th makes 3.2 and ends the effect.
    if (m_phase >= std::numbers::pi_v<float>) m_life = 0;
    if (m_sprite) {
        m_sprite->setScale(m_scale);
        m_sprite->setRotation(m_rotation);
    }
}
