/*
 * Grows and fades a single sprite by a fixed rule per update.
 */
#include "src/fx/PowerWave.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"

PowerWave::PowerWave(float x, float y) : AnimatedQuad("power_wave.png", ZoruGlobal::m_batchNode02) {
    m_life = kLife;
    if (m_sprite) {
        m_sprite->setPosition(x, y);
        m_sprite->setScale(m_scale);
        m_sprite->setOpacity(uint8_t(m_opacity));
    }
}

void PowerWave::update() {
    m_scale += m_growth;
    if (m_sprite) {
        m_sprite->setScale(m_scale);
        // Uses the opacity worked out by the previous update, so the first update draws at 255 and
        // the 76th at 3.
        m_sprite->setOpacity(uint8_t(std::clamp(m_opacity, 0, 255)));
    }
    // Steps of 0.25, 0.24, 0.2304 and so on add up to about 5.97 over 76 updates.
    m_growth *= 0.96f;
    m_life -= 1;
    m_opacity = int(float(m_life) / float(kLife) * 255.0f);
}
