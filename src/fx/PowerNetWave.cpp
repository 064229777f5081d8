/*
 * Drives a ring of strand sprites from one size and one opacity. The constructor creates and
 * retains the strands; update grows the ring, redraws it through place and traps enemies; the
 * destructor releases the strands. The centre is kept in display units, while the enemy code is
 * given world units.
 */
#include "src/fx/PowerNetWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyManager.h"

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}
}  // namespace

PowerNetWave::PowerNetWave(float x, float y) : AnimatedQuad(std::string_view(), nullptr), m_centre(x, y) {
    m_life = kLife;
    for (int i = 0; i < kStrands; ++i) {
        platform::Sprite* strand = platform::Sprite::createWithSpriteFrameName("power_net_wave.png");
        // A strand that could not be made leaves a null slot, which place and the destructor skip.
        if (!strand) continue;
        strand->retain();
        strand->setAnchorPoint({0.5f, 1.0f});
        if (ZoruGlobal::m_batchNode02) ZoruGlobal::m_batchNode02->addChild(strand, 0);
        m_strands[i] = strand;
    }
    place();
}

PowerNetWave::~PowerNetWave() {
    for (platform::Sprite*& strand : m_strands) {
        if (!strand) continue;
        if (strand->getParent()) strand->removeFromParentAndCleanup(true);
        strand->release();
        strand = nullptr;
    }
}

void PowerNetWave::place() {
    const float r = kRadius * tabletFactor();
    for (int i = 0; i < kStrands; ++i) {
        platform::Sprite* strand = m_strands[i];
        if (!strand) continue;
        // Measured from +y towards +x: strand 0 sits at (0, r), strand 3, at 90 degrees, at (r,
        // 0).
        const float angle = 30.0f * float(i);
        strand->setPosition(m_centre.x + r * m_size * std::sin(angle * kDegToRad),
                            m_centre.y + r * m_size * std::cos(angle * kDegToRad));
        strand->setRotation(angle);
        strand->setScale(m_size);
        strand->setOpacity(uint8_t(std::clamp(m_opacity, 0, 255)));
    }
}

void PowerNetWave::update() {
    // Growth shrinks by 3% per update, so the size reaches about 1.59 after 100 updates, a radius
    // of about 310 world units.
    m_size += m_growth;
    place();
    m_growth *= 0.97f;
    m_life -= 1;
    m_opacity = int(float(m_life) / float(kLife) * 255.0f);
    // True down to life 40 (opacity 102) and false from 39 (99), so the first 60 updates trap, out
    // to about 273 world units.
    if (m_opacity > kTrapOpacity) {
        const float k = tabletFactor();
        EnemyManager::netTrapEnemies(b2Vec2(m_centre.x / k, m_centre.y / k), kRadius * m_size);
    }
}
