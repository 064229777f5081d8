/*
 * Steps a phase from 0 to pi and shows its sine as opacity; the phase alone decides when the life
 * ends.
 */
#include "src/fx/JumpReadyUIEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"

JumpReadyUIEffect::JumpReadyUIEffect(float x, float y)
    : AnimatedQuad("jump_ready_effect.png", ZoruGlobal::m_uiAdd001) {
    m_life = 8;
    if (m_sprite) {
        // Pixels and points agree: the content scale is 1.
        m_sprite->setPosition(x, y);
        m_sprite->setScale(kScale);
        m_sprite->setOpacity(0);
    }
}

void JumpReadyUIEffect::update() {
    m_phase += 0.05f;
    if (m_phase > std::numbers::pi_v<float>) {
        // Life stays at 8 until here rather than counting down: step 63 brings the phase to about
        // 3.15, past pi, and the manager deletes the quad on its next pass.
        m_life = 0;
        m_phase -= std::numbers::pi_v<float>;
    }
    m_opacity = int(std::sin(m_phase) * 255.0f);
    if (m_sprite) {
        m_sprite->setScale(kScale);
        m_sprite->setOpacity(uint8_t(std::clamp(m_opacity, 0, 255)));
    }
}
