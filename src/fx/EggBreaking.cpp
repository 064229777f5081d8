#include "src/fx/EggBreaking.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"

EggBreaking::EggBreaking(float x, float y) : AnimatedQuad("egg_a_break.png", ZoruGlobal::m_batchNode02) {
    m_life = kLife;
    if (m_sprite) {
        m_sprite->setPosition(x, y);
        m_sprite->setScale(m_scale);
        m_sprite->setOpacity(uint8_t(m_opacity));
    }
}

void EggBreaking::update() {
    m_scale += 0.18f;
    // The fade steps before it is shown, so the shell is full for four updates and fades over
    // the last four (205, 155, 105, 55) rather than holding full for five.
    if (m_life <= 4) m_opacity -= 50;
    if (m_sprite) {
        m_sprite->setScale(m_scale);
        m_sprite->setOpacity(uint8_t(std::clamp(m_opacity, 0, 255)));
    }
    m_life -= 1;
}
