/*
 * Runs a boss that seizes a baby or the avatar with lightning from its mouth, may chain the bolt
 * to one more target, and hurts whatever it holds when the grab ends. preUpdate is a two-state
 * machine on m_grabState: in state 0 it looks for a target and calls seize, in state 1 it calls
 * hold each frame until that releases everyone and returns to 0. In the held list a null entry
 * stands for the avatar, so m_heldCount, not the pointers, tells how many entries are in use. The
 * body is drawn from separate segments.
 */
#include "src/enemies/EnemyBoss3.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyTuning.h"
#include "src/fx/LightingEffect.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"

namespace {

// A vector too short to normalise comes back unchanged, which avoids dividing by zero; its dot
// products stay near 0 and fail the 0.1 direction tests below.
b2Vec2 unit(const b2Vec2& v) {
    const float length = v.Length();
    return length < 1.1920929e-7f ? v : (1.0f / length) * v;
}

}  // namespace

EnemyBoss3::EnemyBoss3(platform::Node* parent, float x, float y, int strength) {
    m_kind = KIND_BOSS3;
    EnemyBossParts::tune(*this, strength, 0.8f);
    m_targetsBaby = true;
    static const char* const kNames[EnemySegments::kCount] = {
        "bos_c_body1.png", "bos_c_body2.png", "bos_c_body3.png", "bos_c_body4.png", "bos_c_body5.png"};
    static const float kAnchors[EnemySegments::kCount] = {0.11f, 0.15f, 0.27f, 0.6f, 0.4f};
    m_segments.create(parent, kNames, kAnchors);
    m_segments.placeAt(toDisplay(b2Vec2(x, y)));
    m_parts.finishConstruction(*this, parent, x, y, "bos_c_head.png", nullptr, nullptr);
    m_targetsBaby = true;
    char name[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof name, "bos_c_light_%02d.png", i + 1);
        m_lightFrames[i] = EnemyTuning::lookUpFrame(name);
    }
    if (m_lightFrames[0] != nullptr) {
        m_light = platform::Sprite::createWithSpriteFrame(m_lightFrames[0]);
        m_light->retain();
        m_light->setAnchorPoint(platform::Vec2(0.5f, 0.4f));
        const b2Vec2 at = toDisplay(b2Vec2(x, y));
        m_light->setPosition(at.x, at.y);
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(m_light);
    }
    const int zone = ScoreKeeper::m_instance != nullptr ? ScoreKeeper::m_instance->m_zone : 1;
    // Later zones shorten the wait between grabs: zone 10 gives 170 frames, and from zone 34 on
    // the floor of 100 applies.
    m_grabCooldownReset = std::max(100, 200 - 3 * zone);
}

EnemyBoss3::~EnemyBoss3() {
    // Babies still held would otherwise keep their held flag after the boss is gone; nobody is
    // hurt here.
    releaseHeld(nullptr, false);
    if (m_light != nullptr) {
        m_light->removeFromParentAndCleanup(true);
        m_light->release();
        m_light = nullptr;
    }
    for (platform::SpriteFrame*& frame : m_lightFrames) {
        if (frame != nullptr) frame->release();
        frame = nullptr;
    }
    m_parts.freeBody(*this);
}

// Longer bolts get more subdivision and wider jags. A distance of 150 gives e = 100, hence depth 5
// (4.6 rounded) and displacement 25; the clamp keeps depth within 4 to 6 and displacement within
// 10 to 62.5.
void EnemyBoss3::calculateDepthMag(const b2Vec2& from, const b2Vec2& to, int& depth, float& displacement) {
    const float d = std::clamp((to - from).Length(), 50.0f, 400.0f);
    const float e = d - 50.0f;
    depth = int(std::lround(4.0f + 0.006f * e));
    displacement = 10.0f + 0.15f * e;
}

b2Vec2 EnemyBoss3::targetPosition(int i) const {
    return m_held[i] != nullptr ? m_held[i]->position : m_avatarPosition;
}

// A null baby means the avatar is the one seized. The direction is stored because hold lets the
// chain continue only roughly the same way.
void EnemyBoss3::seize(SwarmEntity* baby, const b2Vec2& direction, JellyFish* avatar) {
    if (baby != nullptr) {
        baby->held = true;
    } else if (avatar != nullptr) {
        avatar->zeroHit();
    }
    m_held[0] = baby;
    m_heldCount = 1;
    m_grabState = 1;
    m_grabCooldown = m_grabCooldownReset;
    m_strikeFrames = 0;
    m_boltDirection = direction;
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_SHOOT_LIGHTNING);
}

void EnemyBoss3::releaseHeld(JellyFish* avatar, bool hurt) {
    for (int i = 0; i < m_heldCount; ++i) {
        SwarmEntity* baby = m_held[i];
        if (baby != nullptr) {
            // The flag is cleared before the hit, so the baby is not touched again after baby_hit.
            baby->held = false;
            if (hurt) SwarmPool::baby_hit(*baby, 1);
        } else if (hurt && avatar != nullptr) {
            avatar->forceHit();
        }
        m_held[i] = nullptr;
    }
    m_heldCount = 0;
}

void EnemyBoss3::hold(JellyFish* avatar, const b2Vec2& mouth) {
    // Renewed on every held frame, so the boss stays slow for 10 frames after the grab ends.
    m_slowCountdown = 10;
    // The chain is tried once per grab, on the first held frame. It takes the first free baby in
    // list order that lies 10 to 100 units from the first target and within about 84 degrees of
    // the bolt; only if there is none, and the avatar is not already held, is the avatar tested
    // the same way. So at most two targets are held.
    if (!m_chainExtended) {
        const b2Vec2 from = targetPosition(0);
        bool avatarHeld = false;
        for (int i = 0; i < m_heldCount; ++i) avatarHeld |= m_held[i] == nullptr;
        bool chained = false;
        for (SwarmEntity* baby : SwarmPool::getZoruList()) {
            if (baby->held) continue;
            const b2Vec2 v = baby->position - from;
            const float d2 = v.LengthSquared();
            if (d2 < 100.0f || d2 > 10000.0f || b2Dot(unit(v), m_boltDirection) < 0.1f) continue;
            baby->held = true;
            m_held[m_heldCount++] = baby;
            m_boltDirection = unit(v);
            chained = true;
            break;
        }
        if (!chained && !avatarHeld && avatar != nullptr) {
            const b2Vec2 v = m_avatarPosition - from;
            const float d2 = v.LengthSquared();
            if (d2 >= 100.0f && d2 <= 10000.0f && b2Dot(unit(v), m_boltDirection) >= 0.1f) {
                avatar->zeroHit();
                m_held[m_heldCount++] = nullptr;
            }
        }
        m_chainExtended = true;
    }
    b2Vec2 from = mouth;
    for (int k = 0; k < m_heldCount; ++k) {
        const b2Vec2 to = targetPosition(k);
        int depth = 4;
        float displacement = 10.0f;
        calculateDepthMag(from, to, depth, displacement);
        // Each link has two records used on alternate frames, so the previous bolt can fade while
        // the new one is drawn: link 1 switches between records 2 and 3.
        const int record = 2 * k + m_boltToggle;
        LightingEffect::generateLighting(from, to, depth, displacement, &m_bolts[record]);
        m_boltAlphas[record] = 255;
        from = to;
    }
    m_boltToggle = 1 - m_boltToggle;
    // seize zeroes the count, so the 16th held frame ends the grab and deals the damage.
    if (++m_strikeFrames > 15) {
        m_grabState = 0;
        m_chainExtended = false;
        releaseHeld(avatar, true);
    }
}

void EnemyBoss3::preUpdate(JellyFish* avatar) {
    const float theta = headAngle();
    const b2Vec2 forward(-std::cos(theta), -std::sin(theta));
    const b2Vec2 mouth = getPosition() + 23.0f * forward;
    if (avatar != nullptr) m_avatarPosition = avatar->getPosition();
    if (m_light != nullptr) {
        const b2Vec2 d = toDisplay(mouth);
        m_light->setPosition(d.x, d.y);
        if (m_sprite != nullptr) m_light->setRotation(m_sprite->getRotation() + 90.0f);
        if (m_lightFrames[m_lightFrameIndex] != nullptr)
            m_light->setDisplayFrame(m_lightFrames[m_lightFrameIndex]);
    }
    m_lightFrameIndex = (m_lightFrameIndex + 1) % 8;
    if (m_slowCountdown < 1) {
        m_slowed = false;
    } else {
        --m_slowCountdown;
        m_slowed = true;
    }

    if (m_grabState == 0) {
        if (m_dying || m_state != STATE_CHASE || avatar == nullptr || avatar->getCurrentLife() < 1) {
            if (m_light != nullptr) m_light->setVisible(false);
        } else {
            if (m_light != nullptr) m_light->setVisible(true);
            bool noted = false, seized = false;
            // The first baby in list order 30 to 200 units from the mouth and ahead of it is
            // taken, not the nearest. While the cooldown runs it is only noted.
            for (SwarmEntity* baby : SwarmPool::getZoruList()) {
                const b2Vec2 v = baby->position - mouth;
                const float d2 = v.LengthSquared();
                if (d2 < 900.0f || d2 > 40000.0f || b2Dot(unit(v), forward) < 0.1f) continue;
                if (m_grabCooldown > 0) {
                    noted = true;
                } else {
                    seize(baby, unit(v), avatar);
                    seized = true;
                }
                break;
            }
            // The avatar is the second choice, with a shorter reach of about 122 units. The
            // cooldown drops by at most one a frame, and only while the avatar or a baby is within
            // reach.
            if (!seized) {
                const b2Vec2 v = m_avatarPosition - mouth;
                const float d2 = v.LengthSquared();
                if (d2 >= 900.0f && d2 <= 15000.0f && b2Dot(unit(v), forward) >= 0.1f) {
                    if (m_grabCooldown > 0) {
                        --m_grabCooldown;
                    } else {
                        seize(nullptr, unit(v), avatar);
                    }
                } else if (noted) {
                    --m_grabCooldown;
                }
            }
        }
    } else {
        hold(avatar, mouth);
    }

    // A bolt shows for two frames: drawn at alpha 255, then at 100, after which the value falls to
    // -55 and it is skipped.
    for (int i = 0; i < kBolts; ++i) {
        if (m_boltAlphas[i] <= 0) continue;
        LightingEffect::draw(ZoruGlobal::m_lighting, m_boltAlphas[i], &m_bolts[i]);
        m_boltAlphas[i] -= 155;
    }
    m_parts.updateGlows(*this);
    EnemyBossParts::bubbles(*this);
}

void EnemyBoss3::stabalizedDraw(const b2Vec2& position) {
    if (m_sprite != nullptr) {
        const b2Vec2 display = toDisplay(position);
        m_sprite->setPosition(display.x, display.y);
        m_sprite->setRotation(-57.29578f * headAngle());
    }
    for (b2Body* tail : m_tailBodies) {
        // This drawing call also acts on the physics: it brakes each tail body in proportion to
        // its velocity. Forces add up until the world steps, so a second call before the step
        // would double the drag.
        if (tail != nullptr) tail->ApplyForce(-55.0f * tail->GetLinearVelocity(), tail->GetPosition(), true);
    }
    m_segments.draw(*this);
}

void EnemyBoss3::dyingUpdate(Player* player) {
    (void)player;
    // The body pieces are kept in m_segments, so their sprites are gathered and handed to the
    // dying step explicitly.
    platform::Sprite* segments[EnemySegments::kCount];
    for (int k = 0; k < EnemySegments::kCount; ++k) segments[k] = m_segments.get(k);
    m_parts.dyingStep(*this, segments, EnemySegments::kCount);
}

void EnemyBoss3::onHit(int damage) {
    m_parts.hit(*this, damage);
}

void EnemyBoss3::onDead() {
    EnemyBossParts::deathParticle(*this);
}
