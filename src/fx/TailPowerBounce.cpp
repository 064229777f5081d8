#include "src/fx/TailPowerBounce.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/ScoreKeeper.h"

namespace {
void tellTutorial() {
    if (ZoruGlobal::m_isTutorialZoneMode && ScoreKeeper::m_instance)
        ScoreKeeper::m_instance->interactiveTutorial_hitWithTail();
}
}  // namespace

TailPowerBounce::TailPowerBounce(float x, float y) : TailPowerBounce("tail_bounce_effect.png", x, y) {
    SoundMgr::Instance()->playEffect(SFX_BLIP_094);
    tellTutorial();
}

TailPowerBounce::TailPowerBounce(std::string_view frameName, float x, float y)
    : AnimatedQuad(frameName, ZoruGlobal::m_batchNode02) {
    start(x, y);
}

void TailPowerBounce::start(float x, float y) {
    m_life = kLife;
    if (m_sprite) {
        m_sprite->setPosition(x, y);
        m_sprite->setScale(m_scale);
        m_sprite->setOpacity(uint8_t(m_opacity));
    }
}

void TailPowerBounce::update() {
    m_life -= 1;
    m_scale += m_growth;
    m_growth *= 0.96f;
    if (m_life <= 15) m_opacity -= 15;
    m_scale -= 0.8f;
    if (m_sprite) {
        m_sprite->setOpacity(uint8_t(std::clamp(m_opacity, 0, 255)));
        // The growth dies away faster than the shrink: over its last frames the scale falls
        // below 0, which would show the flash mirrored and growing again. It ends at nothing.
        m_sprite->setScale(std::max(m_scale, 0.0f));
    }
}

TailPowerBounce2::TailPowerBounce2(float x, float y) : TailPowerBounce("tail_mace_effect.png", x, y) {
    SoundMgr::Instance()->playEffect(SFX_POWERTAIL_HIT);
    tellTutorial();
}
