/*
 * Moves monsters that have no physics body by adding steering to a per-frame velocity. update
 * calls preUpdate, lets decideSeek renew m_frameSteer when due, checks the avatar, explosion
 * pieces and darts, and then works out heading, velocity and position. m_frameSteer carries over
 * between decisions, while m_knockbackImpulse lasts one frame. initAnimation must run before the
 * first update, since it supplies the pictures and resets the motion.
 */
#include "src/enemies/EnemyFrameAnimation.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/UtilMath.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyManager.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "src/world/Player.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEpsilon = 1.1920929e-7f;

// A vector too short to divide by is returned as it is, so a zero velocity stays zero instead of
// becoming NaN.
b2Vec2 normalised(const b2Vec2& v) {
    const float length = v.Length();
    return length < kEpsilon ? v : (1.0f / length) * v;
}

// Turns h by 90 degrees, with calculateSide choosing the way: (1, 0) becomes (0, −1) or (0, 1).
b2Vec2 quarterTurn(const b2Vec2& h, const b2Vec2& towards) {
    return Util::calculateSide(h, towards) ? b2Vec2(h.y, -h.x) : b2Vec2(-h.y, h.x);
}

}  // namespace

void EnemyFrameAnimation::initAnimation(platform::Node* parent, float x, float y,
                                        platform::SpriteFrame* const* frames) {
    // The array is kept by pointer, not copied, so it must hold kFrameCount entries and outlive
    // the monster. With null, update leaves the picture alone.
    m_frames = frames;
    m_frameCount = kFrameCount;
    m_frameIndex = int(lrand48() % kFrameCount);
    m_headFrame = frames != nullptr ? frames[m_frameIndex] : nullptr;
    if (m_headFrame != nullptr) m_headFrame->retain();
    commonInit(parent, x, y);
    m_hidden = false;
    if (m_sprite != nullptr) m_sprite->setVisible(true);
    m_position.Set(x, y);
    m_velocity.SetZero();
    m_frameSteer.SetZero();
    m_smoothedHeading.SetZero();
    m_releaseTimer = 0;
    m_stopped = false;
}

// A heading of (−1, 0) gives 0 degrees, (0, 1) gives 90 and (1, 0) gives 180.
float EnemyFrameAnimation::headRotation(const b2Vec2& heading) {
    return -57.29578f * std::atan2(heading.y, heading.x) + 180.0f;
}

void EnemyFrameAnimation::setReleaseVelocity(const b2Vec2& v) {
    m_releaseTimer = 120;
    m_velocity = v;
    // update goes on adding this steer during the flight, so the monster gains up to 1% of v per
    // frame along its launch direction.
    m_frameSteer = m_smoothedHeading = 0.01f * v;
}

void EnemyFrameAnimation::bubble(platform::ParticleSystem* emitter) {
    if (emitter == nullptr || m_sprite == nullptr) return;
    const platform::Vec2& at = m_sprite->getPosition();
    emitter->setPosition(at.x, at.y);
    emitter->emitOne();
}

void EnemyFrameAnimation::net() {
    if (m_netted) return;
    if (m_netSprite == nullptr) {
        m_netSprite = makeOverlay("power_net.png", ZoruGlobal::m_batchNode02);
        // Starts tiny; update eases the scale towards 1: 0.05, then 0.19, then 0.31.
        m_netSprite->setScale(0.05f);
    }
    m_netted = true;
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_NET_SPAWN);
}

void EnemyFrameAnimation::onHit(int damage) {
    // One hit kills; a second one in the same frame finds it dead already.
    if (isDead()) return;
    m_life -= damage;
    if (m_life <= 0) commonOnDead();
}

void EnemyFrameAnimation::decideSeek(JellyFish* avatar, float multiplier) {
    const b2Vec2 aim =
        avatar != nullptr ? avatar->getPosition() + 0.9f * avatar->getVelocity() : b2Vec2(0, 0);
    b2Vec2 g;
    if (m_state == STATE_FLEE) {
        // This counts decisions, not frames, so a count of 10 lasts about 70 frames. The decision
        // that ends the flight still steers away.
        if (--m_fleeCountdown <= 0) m_state = STATE_CHASE;
        g = normalised(m_position - aim);
    } else {
        g = normalised(aim - m_position);
    }
    const b2Vec2 h = normalised(m_velocity);
    b2Vec2 o(0, 0);
    bool obstacles = false;
    if (const BlockElements* blocks = BlockElements::m_instance) {
        for (const t_BlockData* block : blocks->getBlocks()) {
            if (block == nullptr || block->sprite == nullptr) continue;
            obstacles = true;
            // Measures from where the monster would be in 20 frames. A block acts within 3 radii,
            // more strongly when nearer: with radius 40 the push is 1.5 at 120 units and 3 at 60.
            const b2Vec2 v = m_position + 20.0f * m_velocity - block->position();
            const float length = v.Length();
            if (length > 3.0f * block->radius || length < kEpsilon) continue;
            b2Vec2 away = (1.0f / length) * v;
            // A push against the heading would just brake, so it is swapped for a sideways one
            // that leads round the block.
            if (b2Dot(away, h) <= 0.0f) away = quarterTurn(h, away);
            o += (180.0f / length) * away;
        }
    }
    const b2Vec2 a = EnemyManager::calculateAvoidVec(this);
    b2Vec2 steer = (!obstacles || (o.x == 0.0f && o.y == 0.0f)) ? g + 0.2f * a
                                                                : 0.4f * h + 0.4f * g + 0.3f * a + 0.2f * o;
    steer = normalised(steer);
    // A wish to turn back is cut to a quarter turn, so the monster swings round over several
    // decisions.
    if (b2Dot(steer, h) < 0.0f) steer = quarterTurn(h, steer);
    m_frameSteer = (multiplier * m_chaseStartSpeed) * steer;
    m_decisionCountdown = 6;
}

bool EnemyFrameAnimation::avatarContacts(JellyFish* avatar) {
    if (avatar == nullptr) return false;
    const b2Vec2 d = avatar->getPosition() - m_position;
    if (d.LengthSquared() > 22500.0f || avatar->getCurrentLife() <= 0) return false;
    const b2Vec2 n = normalised(-d);
    // Head contact takes precedence: it ends the check without a kill, and the tail lights are
    // then not tested.
    if (d.LengthSquared() <= m_headHitRangeSq) {
        const int k = avatar->hit();
        if (k > 0) {
            m_frameSteer += (0.1f * float(k)) * n;
            m_knockbackImpulse = m_knockback * n;
        }
        return false;
    }
    // update raises this counter each frame and a tail knock zeroes it, so tail knocks come at
    // least 50 frames apart.
    if (m_tailContactFrames < 50) return false;
    const b2Vec2 light0 = avatar->getTailPosLight(0), light2 = avatar->getTailPosLight(2);
    const b2Vec2* light = nullptr;
    if ((light0 - m_position).LengthSquared() <= m_tailHitRangeSq) {
        light = &light0;
    } else if ((light2 - m_position).LengthSquared() <= m_tailHitRangeSq) {
        light = &light2;
    }
    if (light == nullptr) return false;
    m_frameSteer += 0.2f * n;
    m_knockbackImpulse = m_knockback * n;
    m_tailContactFrames = 0;
    const b2Vec2 point = toDisplay(0.5f * (*light + m_position));
    bool killed = false;
    // A powered tail also hurts, except in bonus planet mode or while m_struck; the knock applies
    // either way.
    if (avatar->hasPoweredTail() && !ZoruGlobal::m_bonusPlanetMode) {
        avatar->addBounceEffect2(point.x, point.y);
        if (!m_struck) killed = directHit(1);
    } else {
        avatar->addBounceEffect(point.x, point.y);
    }
    onBounce();
    return killed;
}

void EnemyFrameAnimation::update(Player* player) {
    JellyFish* avatar = player != nullptr ? player->m_jelly : nullptr;
    preUpdate(avatar);
    if (m_stopped) return;
    const float multiplier = getSpeedMultiplier();

    if (m_releaseTimer > 0) {
        --m_releaseTimer;
    } else if (m_decisionCountdown >= 1) {
        --m_decisionCountdown;
    } else {
        decideSeek(avatar, multiplier);
    }

    ++m_tailContactFrames;
    // Cleared before avatarContacts, which may set it for this frame; otherwise an old knock would
    // be added again.
    m_knockbackImpulse.SetZero();
    if (m_struckCountdown > 0 && --m_struckCountdown == 0) m_struck = false;
    if (avatarContacts(avatar)) return;

    if (!m_struck) {
        for (SwarmExplosionPiece* piece : SwarmPool::getSwarmExplosionPieceList()) {
            // A piece hits within 20 units while its alpha is above 50. Zeroing the alpha spends
            // it, and m_struck keeps further pieces off until the second frame after.
            if (piece->alpha <= 50 || (piece->position - m_position).LengthSquared() > 400.0f) continue;
            piece->alpha = 0;
            const bool killed = directHit(1);
            m_struckCountdown = 2;
            m_struck = true;
            if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_SMALL_BULLET_HIT);
            PlayOnceSpriteManager::babyHitEffectExplosion(piece->position);
            if (killed) return;
            break;
        }
        if (dartsCollisionCheck(m_position) && isDead()) return;
    }

    // Beyond 1300 units from the origin, speed is damped by 4% and a pull inwards is added, 0.14
    // per frame at 1400 units.
    if (m_position.LengthSquared() > 1690000.0f) m_velocity = 0.96f * m_velocity - 0.0001f * m_position;

    const float j = b2Dot(normalised(m_smoothedHeading), normalised(m_frameSteer));
    m_smoothedHeading = 0.06f * m_frameSteer + 0.94f * m_smoothedHeading;
    b2Vec2 drawn = m_smoothedHeading;
    // Wiggles while the heading is within 60 degrees of the steer: j = 0.75 gives q = 0.5 and a
    // swing of up to 0.125 radians. Just the drawn heading is turned, so the path is unaffected.
    if (j > 0.5f) {
        const float q = 2.0f * (j - 0.5f);
        m_wigglePhase += 0.5f * q;
        if (m_wigglePhase > 2.0f * kPi) m_wigglePhase -= 2.0f * kPi;
        const float turn = 0.25f * q * std::sin(m_wigglePhase);
        const float c = std::cos(turn), s = std::sin(turn);
        drawn = b2Vec2(c * drawn.x - s * drawn.y, s * drawn.x + c * drawn.y);
    }
    if (m_sprite != nullptr) {
        m_sprite->setRotation(headRotation(drawn));
        const b2Vec2 display = toDisplay(m_position);
        m_sprite->setPosition(display.x, display.y);
    }

    // Slowing cuts the steer to a fifth but leaves knockback whole. Above the cap, speed shrinks
    // by 1% a frame instead of being clamped, so a knock can exceed it for a while.
    m_velocity += m_knockbackImpulse + (m_slowed ? 0.2f : 1.0f) * m_frameSteer;
    if (m_velocity.Length() > multiplier * m_speedCap) m_velocity *= 0.99f;
    if (m_netted) {
        if (m_netSprite != nullptr) m_netSprite->setScale(0.85f * m_netSprite->getScale() + 0.15f);
    } else {
        m_position += m_velocity;
        m_velocity *= m_damping;
    }
    m_frameIndex = (m_frameIndex + 1) % m_frameCount;
    if (m_sprite != nullptr && m_frames != nullptr && m_frames[m_frameIndex] != nullptr)
        m_sprite->setDisplayFrame(m_frames[m_frameIndex]);
}
