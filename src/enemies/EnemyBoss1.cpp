/*
 * Runs a boss whose weapon is a fixed set of six spike records, each paired with the sprite of the
 * same index. preUpdate first moves and tests the flying spikes, then either counts the cooldown
 * down or starts a volley, so fresh spikes first move on the next frame. Spikes have no physics
 * bodies; their hits are found by squared distances in stage units. Tuning, damage, glows, tail
 * tip and death go through EnemyBossParts.
 */
#include "src/enemies/EnemyBoss1.h"

#include <cmath>
#include <cstdlib>

#include "platform/render/Sprite.h"
#include "src/audio/SoundMgr.h"
#include "src/fx/ParticleMgr.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// lrand48 yields 0 to 2^31 - 1 and the factor is about 1/2^31, so the result runs from 0 to 1;
// rounding to float lets it reach 1 itself.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

}  // namespace

EnemyBoss1::EnemyBoss1(platform::Node* parent, float x, float y, int strength) {
    m_kind = KIND_BOSS1;
    EnemyBossParts::tune(*this, strength, 1.0f);
    m_parts.finishConstruction(*this, parent, x, y, "bos_a_head.png", "bos_a_tail.png", "bos_a_tip.png");
    for (platform::Sprite*& sprite : m_spikeSprites) {
        sprite = platform::Sprite::createWithSpriteFrameName("bos_a_spike.png");
        if (sprite == nullptr) continue;
        sprite->retain();
        sprite->setVisible(false);
        if (parent != nullptr) parent->addChild(sprite);
    }
    m_spikeCooldown = 0;
}

EnemyBoss1::~EnemyBoss1() {
    for (platform::Sprite*& sprite : m_spikeSprites) {
        if (sprite == nullptr) continue;
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
    m_parts.freeBody(*this);
}

// The sprite is hidden rather than removed, because the next volley reuses both it and the record.
void EnemyBoss1::endSpike(int k) {
    m_spikes[k].active = 0;
    if (m_spikeSprites[k] != nullptr) m_spikeSprites[k]->setVisible(false);
    if (ParticleMgr::m_instance != nullptr)
        ParticleMgr::m_instance->triggerParticle(17, toDisplay(m_spikes[k].position), true);
}

void EnemyBoss1::preUpdate(JellyFish* avatar) {
    const b2Vec2 a = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);
    for (int k = 0; k < kSpikes; ++k) {
        t_spike& spike = m_spikes[k];
        if (spike.active == 0) continue;
        spike.position += spike.velocity;
        if (m_spikeSprites[k] != nullptr) {
            const b2Vec2 d = toDisplay(spike.position);
            m_spikeSprites[k]->setPosition(d.x, d.y);
        }
        // The order of the tests decides who takes the spike: the head within about 7 units, then
        // two tail points within 14, then the edge 1320 units from the origin, and babies last.
        // Without an avatar this distance is measured from the origin and goes unused.
        const float d2 = (a - spike.position).LengthSquared();
        if (avatar != nullptr && d2 <= 50.0f) {
            avatar->hit();
            endSpike(k);
        } else if (avatar != nullptr && d2 <= 10000.0f &&
                   ((avatar->getTailPosLight(0) - spike.position).LengthSquared() <= 196.0f ||
                    (avatar->getTailPosLight(2) - spike.position).LengthSquared() <= 196.0f)) {
            endSpike(k);
        } else if (spike.position.LengthSquared() >= 1742400.0f) {
            endSpike(k);
        } else {
            for (SwarmEntity* baby : SwarmPool::getZoruList()) {
                if ((baby->position - spike.position).LengthSquared() > 25.0f) continue;
                SwarmPool::baby_hit(*baby, 1);
                endSpike(k);
                // A spent spike must not go on to hit a second baby.
                break;
            }
        }
    }
    if (avatar != nullptr && avatar->getCurrentLife() > 0) {
        if (m_spikeCooldown >= 1) {
            --m_spikeCooldown;
            // The count has already dropped here, so 30 down to 0 set the flag, and it is cleared
            // on the frame after a volley.
            m_slowed = m_spikeCooldown < 31;
        } else if (!m_dying && m_state == STATE_CHASE) {
            const float base = (2.0f * uniform01() - 1.0f) * kPi;
            const b2Vec2 head = getPosition();
            const b2Vec2 velocity = headVelocity();
            // Spikes leave 60 degrees apart from a random base: with base 0, spike 2 flies at 120
            // degrees, about (-2, 3.46) a frame, plus a hundredth of the head's velocity. All six
            // records are overwritten, even one still in flight.
            for (int k = 0; k < kSpikes; ++k) {
                const float angle = base + float(k) * kPi / 3.0f;
                t_spike& spike = m_spikes[k];
                spike.active = 1;
                spike.position = head + 0.2f * velocity;
                spike.velocity = 4.0f * b2Vec2(std::cos(angle), std::sin(angle)) + 0.01f * velocity;
                if (m_spikeSprites[k] != nullptr) {
                    m_spikeSprites[k]->setVisible(true);
                    m_spikeSprites[k]->setRotation(-57.29578f * angle);
                    const b2Vec2 d = toDisplay(spike.position);
                    m_spikeSprites[k]->setPosition(d.x, d.y);
                }
            }
            m_spikeCooldown = 180;
            if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_BOSS_SPIKE);
        }
    }
    m_parts.updateGlows(*this);
    m_parts.updateTip(*this);
    EnemyBossParts::bubbles(*this);
}

void EnemyBoss1::dyingUpdate(Player* player) {
    (void)player;
    m_parts.dyingStep(*this);
}

void EnemyBoss1::onHit(int damage) {
    m_parts.hit(*this, damage);
}

void EnemyBoss1::onDead() {
    EnemyBossParts::deathParticle(*this);
}
