#include "src/swarm/SwarmDarts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/Enemy.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/SwarmRibbons.h"

void SwarmDarts::releaseTarget() {
    target = nullptr;
}

void SwarmDarts::leaveTarget() {
    if (target != nullptr) {
        // Left in its old target's list, a spent dart would mark that monster as chased for the
        // rest of its life, and fresh darts would pass it over for farther ones.
        auto& chasing = target->m_chasingDarts;
        chasing.erase(std::remove(chasing.begin(), chasing.end(), this), chasing.end());
    }
    target = nullptr;
}

void SwarmDarts::hitSomething() {
    leaveTarget();
    searchCounter = kSpentCounter;
    spent = true;
    velocity *= 0.1f;
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(48));
    PlayOnceSpriteManager::dartsExplosion(position);
}

void SwarmDarts::drawTrail() {
    const int opacity = sprite != nullptr ? sprite->getOpacity() : 255;
    const int n = int(trail.size());
    const float step = n >= 2 ? 253.0f / float(n - 1) : 0.0f;
    const float k = isiPad() ? 2.0f : 1.0f;
    // Room for the longest trail, on the stack: the trail is drawn every frame.
    b2Vec2 points[kTrailLength];
    platform::Color4B colours[kTrailLength];
    for (int i = 0; i < n && i < kTrailLength; ++i) {
        points[i] = k * trail[size_t(i)];
        float alpha = (255.0f - float(i) * step) * float(opacity) / 255.0f;
        if (i < 3) alpha *= float(i + 1) / 3.0f;
        colours[i] = platform::Color4B{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 255.0f))};
    }
    // A strip needs two points: a new dart's single recorded point makes no ribbon yet.
    if (ZoruGlobal::m_torpedoTrail != nullptr && n >= 2) {
        const float f = ZoruGlobal::m_contentScaleFactor * k;
        ZoruGlobal::m_torpedoTrail->add(platform::Rect(0, 0, 16.0f * f, 8.0f * f), points, colours,
                                        std::min(n, int(kTrailLength)));
    }
    ++bubbleCounter;
    if (bubbleCounter > 2) {
        platform::ParticleSystem* bubbles =
            (lrand48() % 2 == 1) ? ZoruGlobal::m_bubbleParticle : ZoruGlobal::m_bubbleParticleSmall;
        if (bubbles != nullptr && sprite != nullptr) {
            bubbles->setPosition(sprite->getPosition());
            bubbles->emitOne();
        }
        bubbleCounter = 0;
    }
}
