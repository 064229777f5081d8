/*
 * Keeps lava blobs in a fixed ring of slots, with sprite and state sharing an index; a slot whose
 * life is below 1 is free. preUpdate first moves and tests the live blobs, then may launch one
 * from the last tail body, and last refreshes the glows, tip and bubbles. Hits, the death fade and
 * the freeing of the body are handed to m_parts.
 */
#include "src/enemies/EnemyBoss4.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/enemies/EnemyTuning.h"
#include "src/fx/ParticleMgr.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"

namespace {

// lrand48 stays below 2^31 and the factor is 2^-31, but the conversion to float can round up, so
// 1.0 itself is possible.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

}  // namespace

EnemyBoss4::EnemyBoss4(platform::Node* parent, float x, float y, int strength) {
    m_kind = KIND_BOSS4;
    EnemyBossParts::tune(*this, strength, 1.0f);
    m_parts.finishConstruction(*this, parent, x, y, "bos_d_head.png", "bos_d_tail.png", "bos_d_tip.png");
    char name[32];
    for (int i = 0; i < kLava; ++i) {
        std::snprintf(name, sizeof name, "bos_d_lava_%02d.png", i + 1);
        m_lavaFrames[i] = EnemyTuning::lookUpFrame(name);
    }
    for (int k = 0; k < kLava; ++k) {
        m_lava[k].life = 0;
        // A random start keeps the blobs' picture loops out of step; a launch does not reset it.
        m_lava[k].framePhase = 16.0f * uniform01();
        platform::Sprite* sprite =
            m_lavaFrames[0] != nullptr ? platform::Sprite::createWithSpriteFrame(m_lavaFrames[0]) : nullptr;
        if (sprite == nullptr) continue;
        sprite->retain();
        sprite->setVisible(false);
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(sprite, -1);
        m_lavaSprites[k] = sprite;
    }
    m_lavaCooldown = 0;
    m_lastLavaSlot = -1;
}

EnemyBoss4::~EnemyBoss4() {
    for (platform::Sprite*& sprite : m_lavaSprites) {
        if (sprite == nullptr) continue;
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
    for (platform::SpriteFrame*& frame : m_lavaFrames) {
        if (frame != nullptr) frame->release();
        frame = nullptr;
    }
    m_parts.freeBody(*this);
}

// Ends a blob at once, without the fade: life 0 makes preUpdate skip the slot, and the particle
// marks the last position.
void EnemyBoss4::endLava(int k) {
    m_lava[k].life = 0;
    if (m_lavaSprites[k] != nullptr) m_lavaSprites[k]->setVisible(false);
    if (ParticleMgr::m_instance != nullptr)
        ParticleMgr::m_instance->triggerParticle(16, toDisplay(m_lava[k].position), true);
}

void EnemyBoss4::preUpdate(JellyFish* avatar) {
    const b2Vec2 a = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);
    for (int k = 0; k < kLava; ++k) {
        t_lava& lava = m_lava[k];
        if (lava.life < 1) continue;
        platform::Sprite* sprite = m_lavaSprites[k];
        lava.velocity *= 0.996f;
        lava.position += lava.velocity;
        const b2Vec2 display = toDisplay(lava.position);
        if (sprite != nullptr) sprite->setPosition(display.x, display.y);
        if (uniform01() < 0.5f && ZoruGlobal::m_fireParticle1 != nullptr) {
            ZoruGlobal::m_fireParticle1->setPosition(display.x, display.y);
            ZoruGlobal::m_fireParticle1->emitOne();
        }
        lava.framePhase += 0.5f;
        if (lava.framePhase >= 16.0f) lava.framePhase -= 16.0f;
        platform::SpriteFrame* frame = m_lavaFrames[int(lava.framePhase) % kLava];
        if (sprite != nullptr && frame != nullptr) sprite->setDisplayFrame(frame);
        --lava.life;
        // Life has already dropped by one here, so a blob launched at 400 can hit from 399 down to
        // 31. From 30 on it is harmless and shrinks: at 15 it has opacity 127 and scale 0.5.
        if (lava.life > 30) {
            // The limits are squared distances: 15 units to the head, 14 to a tail light, 1320
            // from the origin, 5 to a baby. The tail lights are looked at only within 100 units of
            // the head.
            const float d2 = (a - lava.position).LengthSquared();
            if (avatar != nullptr && d2 <= 225.0f) {
                avatar->hit();
                endLava(k);
            } else if (avatar != nullptr && d2 <= 10000.0f &&
                       ((avatar->getTailPosLight(0) - lava.position).LengthSquared() <= 196.0f ||
                        (avatar->getTailPosLight(2) - lava.position).LengthSquared() <= 196.0f)) {
                endLava(k);
            } else if (lava.position.LengthSquared() >= 1742400.0f) {
                endLava(k);
            } else {
                for (SwarmEntity* baby : SwarmPool::getZoruList()) {
                    if ((baby->position - lava.position).LengthSquared() > 25.0f) continue;
                    SwarmPool::baby_hit(*baby, 1);
                    if (SoundMgr::m_instance != nullptr)
                        SoundMgr::m_instance->playEffect(SFX_FIRE_BALL_CRUSH);
                    endLava(k);
                    // The blob is spent on one baby, and endLava has already freed its slot.
                    break;
                }
            }
        } else if (sprite != nullptr) {
            sprite->setOpacity(uint8_t(255 * lava.life / 30));
            sprite->setScale(float(lava.life) / 30.0f);
            if (lava.life <= 0) sprite->setVisible(false);
        }
    }
    if (avatar != nullptr && avatar->getCurrentLife() > 0) {
        // The countdown stands still while the avatar is dead or absent.
        if (m_lavaCooldown > 0) {
            --m_lavaCooldown;
        } else if (!m_dying && m_state == STATE_CHASE && m_tailBodies[4] != nullptr) {
            // Launches are at least 36 frames apart, so going round 16 slots takes 576 frames,
            // longer than a life of 400, and the slot taken is free again. A longer life or
            // shorter cooldown must keep this true.
            m_lastLavaSlot = (m_lastLavaSlot + 1) % kLava;
            t_lava& lava = m_lava[m_lastLavaSlot];
            lava.position = tailPosition(4);
            // Box2D velocity is per second but the blob moves once per frame, hence the 1/60.
            lava.velocity = (1.0f / 60.0f) *
                            m_physicsEntity->getPhysicsScale().toGame(m_tailBodies[4]->GetLinearVelocity());
            lava.life = 400;
            if (platform::Sprite* sprite = m_lavaSprites[m_lastLavaSlot]) {
                // A finished fade leaves the sprite hidden at opacity 0 and scale 0, so all three
                // are restored.
                sprite->setVisible(true);
                sprite->setOpacity(255);
                sprite->setScale(1.0f);
                const b2Vec2 d = toDisplay(lava.position);
                sprite->setPosition(d.x, d.y);
            }
            m_lavaCooldown = 35;
            if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_SHOOT_FIRE_BALL);
        }
    }
    m_parts.updateGlows(*this);
    m_parts.updateTip(*this);
    EnemyBossParts::bubbles(*this);
}

void EnemyBoss4::dyingUpdate(Player* player) {
    (void)player;
    m_parts.dyingStep(*this);
}

void EnemyBoss4::onHit(int damage) {
    m_parts.hit(*this, damage);
}

void EnemyBoss4::onDead() {
    EnemyBossParts::deathParticle(*this);
}
