/*
 * Runs one monster: its steering, its contacts with the avatar, the damage it takes, ice, net and
 * lightning, and the drawing of its head and tail ribbon. update() first settles whether the
 * monster holds a physics body, then handles ice, lightning and hits, then steers. Decisions are
 * made every few frames and leave their result in m_steer, which keeps pushing the velocity until
 * the next one. Damage passes through directHit() or commonHit(), and a dead monster stays until
 * the manager removes it. m_struck is the immunity flag they share: m_struckCountdown normally
 * ends it, but a lightning chain ends it by its own discharge.
 */
#include "src/enemies/Enemy.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>

#include "platform/core/Camera.h"
#include "platform/core/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilMath.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/ParticleMgr.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmDarts.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "src/world/Player.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Degrees per radian, negated because physics angles and sprite rotation count in opposite
// directions: a head angle of π/2 becomes -90.
constexpr float kRadToSprite = -57.29578f;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr int kIceBreakParticle = 15;

// Scales lrand48(), which yields 0 to 2^31 - 1, by about 1/2^31. The largest values round up in
// float, so 1.0 itself can come out.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

// A vector too short to divide by comes back unchanged, so a resting monster has a heading of
// nearly zero length rather than a unit one.
b2Vec2 normalised(const b2Vec2& v) {
    const float length = v.Length();
    return length < kEpsilon ? v : (1.0f / length) * v;
}

b2Vec2 rotated(const b2Vec2& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// h turned by `limit` radians towards `target`: counter-clockwise when the target lies
// counter-clockwise of h.
b2Vec2 turnedTowards(const b2Vec2& h, const b2Vec2& target, float limit) {
    // Turns by the full limit without stopping at the target, so callers first check that the
    // angle between the two is larger than the limit.
    return rotated(h, Util::calculateSide(h, target) ? -limit : limit);
}

void playSound(SFX_TYPE id) {
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(id);
}

// The exact comparison works because an avoidance sum starts at zero and stays exactly zero when
// nothing is added to it.
bool isZero(const b2Vec2& v) {
    return v.x == 0.0f && v.y == 0.0f;
}

}  // namespace

// Room for every dart there is, taken with the monster: the chasing list never grows in a
// later frame.
Enemy::Enemy() {
    m_chasingDarts.reserve(SwarmPool::kDarts);
}

Enemy::~Enemy() {
    // Darts that still aim here must drop their target before this object goes away.
    releaseChasingDarts();
    // A lightning chain still running elsewhere must not discharge into a destroyed monster.
    auto forget = [this](EnemyManager::EnemyList& list) {
        for (Enemy* other : list) {
            if (other == this) continue;
            for (Enemy*& target : other->m_strikeTargets) {
                // The slot is emptied rather than removed, so the other monster's m_strikeCount
                // still fits; lightingCheck() skips null targets.
                if (target == this) target = nullptr;
            }
        }
    };
    forget(EnemyManager::m_enemyList);
    forget(EnemyManager::m_dyingEnemyList);
    // Removal ends the parent's hold on a sprite; release() gives up the reference taken by
    // retain() when it was made.
    for (platform::Sprite** sprite : {&m_sprite, &m_iceSprite, &m_netSprite}) {
        if (*sprite == nullptr) continue;
        (*sprite)->removeFromParentAndCleanup(true);
        (*sprite)->release();
        *sprite = nullptr;
    }
    if (m_headFrame != nullptr) m_headFrame->release();
    if (m_tailFrame != nullptr) m_tailFrame->release();
    returnBodyToPool();
}

// --- set-up -------------------------------------------------------------------------------------

void Enemy::commonInit(platform::Node* parent, float x, float y) {
    // The tuning values, the head frame and the anchor must be set before this runs: it copies
    // m_wanderSpeed and m_speedCap into the working values and builds the sprite from m_headFrame.
    m_home = m_wanderTarget = m_hiddenPosition = b2Vec2(x, y);
    m_steer.SetZero();
    m_state = STATE_WANDER;
    m_lunging = m_frozen = m_netted = m_struck = m_slowed = m_dying = m_finished = m_targetsBaby = false;
    m_freezePhase = 0;
    m_speed = m_wanderSpeed;
    // A random start of 0 to 6 spreads the decisions of monsters created together over different
    // frames.
    m_decisionCountdown = int(lrand48() % 7);
    m_wiggleCountdown = m_wiggleSide = m_fleeCountdown = m_struckCountdown = m_strikeCount = m_strikeTimer =
        0;
    // Well above the 49-frame limit in runContacts(), so the first tail touch counts at once.
    m_tailContactFrames = 600;
    m_speedCapBase = m_speedCap;
    m_knockbackImpulse.SetZero();
    m_bubbleMeter = 0;
    m_ribbonColour = platform::Color4B{255, 255, 255, 255};
    m_sprite = m_headFrame != nullptr ? platform::Sprite::createWithSpriteFrame(m_headFrame)
                                      : platform::Sprite::create();
    m_sprite->retain();
    m_sprite->setAnchorPoint(platform::Vec2(m_headAnchorX, 0.5f));
    // A sheet draws only sprites of its own texture; a missing picture stays out of it.
    if (parent != nullptr && m_headFrame != nullptr) parent->addChild(m_sprite);
    const b2Vec2 display = toDisplay(m_home);
    m_sprite->setPosition(display.x, display.y);
}

// Passing null clears the head, tail and joint pointers together, after which the accessors below
// fall back to zero or to m_hiddenPosition.
void Enemy::attachBody(EnemyPhysicsEntity* body) {
    m_physicsEntity = body;
    m_headBody = body != nullptr ? body->m_head : nullptr;
    for (int k = 0; k < kTailCount; ++k) {
        m_tailBodies[k] = body != nullptr ? body->m_tail[k] : nullptr;
        m_joints[k] = body != nullptr ? body->m_joints[k] : nullptr;
    }
}

void Enemy::returnBodyToPool() {
    EnemyPhysicsEntity* body = m_physicsEntity;
    if (body == nullptr) return;
    // The pointers are dropped before the body is handed over, since the pool may give it to
    // another monster.
    attachBody(nullptr);
    if (m_kind == KIND_WARRIOR) {
        EnemyManager::reclaimWarriorBody(body);
    } else if (m_kind == KIND_SENTINEL) {
        EnemyManager::reclaimSentinelBody(body);
    }
}

// --- body access --------------------------------------------------------------------------------

b2Vec2 Enemy::toDisplay(const b2Vec2& p) {
    // Display coordinates are twice the game's on iPad: (100, 50) is drawn at (200, 100). Game
    // logic stays in the undoubled units.
    return isiPad() ? 2.0f * p : p;
}

b2Vec2 Enemy::headVelocity() const {
    if (m_headBody == nullptr) return b2Vec2(0, 0);
    return m_physicsEntity->getPhysicsScale().toGame(m_headBody->GetLinearVelocity());
}

void Enemy::setHeadVelocity(const b2Vec2& v) {
    if (m_headBody == nullptr) return;
    m_headBody->SetLinearVelocity(m_physicsEntity->getPhysicsScale().toPhysics(v));
    // A sleeping body is not simulated, so a non-zero velocity comes with a wake-up, while a zero
    // one lets the body rest.
    if (!isZero(v)) m_headBody->SetAwake(true);
}

float Enemy::headAngle() const {
    return m_headBody != nullptr ? m_headBody->GetAngle() : 0.0f;
}

float Enemy::headAngularVelocity() const {
    return m_headBody != nullptr ? m_headBody->GetAngularVelocity() : 0.0f;
}

void Enemy::setHeadAngularVelocity(float w) {
    if (m_headBody == nullptr) return;
    m_headBody->SetAngularVelocity(w);
    if (w != 0.0f) m_headBody->SetAwake(true);
}

b2Vec2 Enemy::tailPosition(int i) const {
    // A missing segment is taken to sit at the head, so callers need no null test; i must be below
    // kTailCount.
    if (m_tailBodies[i] == nullptr) return getPosition();
    return m_physicsEntity->getPhysicsScale().toGame(m_tailBodies[i]->GetPosition());
}

void Enemy::stopBodies() {
    if (m_headBody == nullptr) return;
    m_headBody->SetLinearVelocity(b2Vec2(0, 0));
    m_headBody->SetAngularVelocity(0);
    for (b2Body* tail : m_tailBodies) {
        if (tail == nullptr) continue;
        tail->SetLinearVelocity(b2Vec2(0, 0));
        tail->SetAngularVelocity(0);
    }
}

void Enemy::teleport(const b2Vec2& position) {
    if (m_headBody == nullptr) return;
    const PhysicsScale& scale = m_physicsEntity->getPhysicsScale();
    const b2Vec2 target = scale.toPhysics(position);
    // The tail moves by the same offset as the head, which keeps the joints from being stretched:
    // a head going from (2, 3) to (5, 3) moves the segments by (3, 0), in physics units.
    const b2Vec2 shift = target - m_headBody->GetPosition();
    m_headBody->SetTransform(target, 0);
    for (b2Body* tail : m_tailBodies) {
        if (tail != nullptr) tail->SetTransform(tail->GetPosition() + shift, 0);
    }
}

b2Vec2 Enemy::getPosition() const {
    // A hidden monster has no body, so its place is the slowly drifting m_hiddenPosition.
    if (m_hidden || m_headBody == nullptr) return m_hiddenPosition;
    return m_physicsEntity->getPhysicsScale().toGame(m_headBody->GetPosition());
}

// --- steering helpers ---------------------------------------------------------------------------

float Enemy::angleBetween(const b2Vec2& a, const b2Vec2& b) {
    // Expects unit vectors. Rounding can push their dot product slightly past 1, where acos gives
    // NaN, hence the clamp. A zero heading gives π/2, so a resting monster counts as facing
    // sideways.
    return std::acos(std::clamp(b2Dot(a, b), -1.0f, 1.0f));
}

float Enemy::getSpeedMultiplier() {
    const float s = EnemyManager::m_stageEnemySpeedMultiplier;
    const float n = float(std::min(100, EnemyManager::babiesCount()));
    // Blends two straight lines by the stage factor s, with n capped at 100. At s = 1 the result
    // runs from 0.8 without babies to 1.25 with 100 of them; at s = 0, from 0.7 to 1.1.
    return 0.8f * s + 0.7f * (1.0f - s) + 0.0045f * n * s + 0.004f * n * (1.0f - s);
}

float Enemy::calculateFollowAngularVel(const b2Vec2& direction) const {
    // The added π means the head's zero angle faces along -x. For a direction of +x the target is
    // π; a head at 3π + 0.1 then needs a turn of -0.1, not more than a whole turn back.
    const float target = std::atan2(direction.y, direction.x) + kPi;
    // The head's angle keeps growing while a monster circles one way: the turn is taken in
    // (-π, π] whatever the number of whole turns behind it, so it never spins round.
    return std::remainder(target - headAngle(), 2.0f * kPi);
}

b2Vec2 Enemy::calculateObstacleAvoidanceVec(const b2Vec2& position, const b2Vec2& velocity,
                                            const b2Vec2& heading) const {
    b2Vec2 sum(0, 0);
    const BlockElements* blocks = BlockElements::m_instance;
    if (blocks == nullptr) return sum;
    for (const t_BlockData* block : blocks->getBlocks()) {
        if (block == nullptr || block->sprite == nullptr) continue;
        // Measures from the point half a velocity ahead of the monster, so a fast one reacts to a
        // block earlier.
        const b2Vec2 v = position - (block->position() - 0.5f * velocity);
        const float length = v.Length();
        if (length > 3.0f * block->radius || length < kEpsilon) continue;
        b2Vec2 away = (1.0f / length) * v;
        // When pushing away would mean braking, the push becomes a sideways one on the side facing
        // away from the block, so the monster rounds it instead of stopping in front.
        if (b2Dot(away, heading) <= 0.0f) {
            away = Util::calculateSide(heading, away) ? b2Vec2(heading.y, -heading.x)
                                                      : b2Vec2(-heading.y, heading.x);
        }
        // Nearer blocks weigh more: 4 at 50 units, 2 at 100. The sum is left unnormalised; callers
        // normalise after mixing it in.
        sum += (200.0f / length) * away;
    }
    return sum;
}

// --- the frame ----------------------------------------------------------------------------------

void Enemy::update(Player* player) {
    JellyFish* avatar = player != nullptr ? player->m_jelly : nullptr;
    b2Vec2 position;
    if (usesPooledBody()) {
        float cx = 0, cy = 0, cz = 0;
        if (player != nullptr && player->m_camera != nullptr) player->m_camera->getCenterXYZ(&cx, &cy, &cz);
        // The camera centre is in display units, so on iPad it is halved to compare with game
        // positions.
        if (isiPad()) {
            cx *= 0.5f;
            cy *= 0.5f;
        }
        if (m_hidden) {
            // While hidden the monster covers a thousandth of the remaining way per frame, about 1
            // unit when the target is 1000 away.
            m_hiddenPosition = 0.001f * m_wanderTarget + 0.999f * m_hiddenPosition;
            const b2Vec2 p = m_hiddenPosition;
            // The body is taken within 400 by 320 units of the camera centre but given back beyond
            // 480 by 380. The gap keeps a monster near the edge, say 450 units to the side, from
            // switching back and forth.
            if (std::fabs(cx - p.x) > 400.0f || std::fabs(cy - p.y) > 320.0f) return;
            attachBody(m_kind == KIND_WARRIOR ? EnemyManager::requestWarriorBody()
                                              : EnemyManager::requestSentinelBody());
            teleport(p);
            // A non-zero velocity wakes the body and gives the first decision a heading to work
            // from.
            setHeadVelocity(b2Vec2(1, 1));
            m_state = STATE_WANDER;
            m_hidden = false;
            unhideAt(p);
            return;
        }
        // Ice replaces the rest of the frame, so iceUpdate() has to do its own drawing, countdown
        // and dart check.
        if (m_frozen) {
            iceUpdate(avatar);
            return;
        }
        lightingCheck();
        // The lightning discharge can kill the monster that started the chain.
        if (isDead()) return;
        position = getPosition();
        // A struck or netted monster keeps its body even far from the camera, so an immunity or a
        // lightning chain in progress can run out.
        if (!m_struck && !m_netted &&
            (std::fabs(cx - position.x) > 480.0f || std::fabs(cy - position.y) > 380.0f)) {
            returnBodyToPool();
            m_hiddenPosition = position;
            m_hidden = true;
            hide();
            return;
        }
    } else {
        position = getPosition();
    }

    // A countdown already at 0 leaves m_struck alone. That is how monsters caught in a lightning
    // chain stay immune until the chain discharges.
    if (m_struckCountdown > 0 && --m_struckCountdown == 0) m_struck = false;

    preUpdate(avatar);
    b2Vec2 velocity = headVelocity();
    const float multiplier = getSpeedMultiplier();
    stabalizedDraw(position);

    if (!m_struck) {
        for (SwarmExplosionPiece* piece : SwarmPool::getSwarmExplosionPieceList()) {
            // A piece hits while its alpha is above 50 and it is within about 22 units. Setting
            // the alpha to 0 uses it up, so it cannot strike a second monster.
            if (piece->alpha <= 50 || (piece->position - position).LengthSquared() > 500.0f) continue;
            piece->alpha = 0;
            const bool killed = directHit(1);
            m_struckCountdown = 2;
            m_struck = true;
            playSound(SFX_SMALL_BULLET_HIT);
            PlayOnceSpriteManager::babyHitEffectExplosion(piece->position);
            // The death is handled once, by the manager; a dead monster does nothing more.
            if (killed) return;
            break;
        }
        // Darts wait out the immunity too, or one volley would land all at once.
        if (dartsCollisionCheck(position) && isDead()) return;
    }

    m_targetBaby = nullptr;
    // Picked anew each frame rather than kept, so the chase does not hold on to a baby that has
    // left the list.
    if (m_targetsBaby && !SwarmPool::getZoruList().empty()) m_targetBaby = SwarmPool::getZoruList().front();
    if (m_decisionCountdown < 1) {
        decide(position, velocity, multiplier, avatar);
        m_decisionCountdown = 7;
    }

    // More than 1308 units from the origin the monster is drawn back in: at 1400 units the pull is
    // 28 before damping.
    if (position.LengthSquared() > 1710864.0f) velocity = 0.96f * (velocity - 0.02f * position);
    const float drive = m_slowed ? 0.2f * multiplier : multiplier;
    // The 3% loss balances the push at about 32 times its size, so a drive of 1 with a steer of
    // length 2 would level off near 65 if the cap below allowed it.
    velocity = 0.97f * (velocity + drive * m_steer);
    const float top = multiplier * m_speedCap;
    if (velocity.LengthSquared() > top * top) velocity = (top / velocity.Length()) * velocity;

    ++m_tailContactFrames;
    const b2Vec2 avatarAt = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);
    m_toAvatar = avatarAt - position;
    // A cap raised by a contact sinks back by 1% of the excess per frame: 1.6 times the base
    // becomes 1.594, and about 1.22 after 100 frames.
    m_speedCap = 0.01f * m_speedCapBase + 0.99f * m_speedCap;

    // True means that the powered tail killed the monster, so nothing more is applied to it this
    // frame.
    if (runContacts(avatar, position)) return;

    // Grows by 2 plus the spin. Without any spin the first bubble takes 500 frames, and later ones
    // 100, because 800 is kept after emitting.
    m_bubbleMeter += std::fabs(headAngularVelocity()) + 2.0f;
    if (m_bubbleMeter >= 1000.0f) {
        if (ZoruGlobal::m_bubbleParticle != nullptr && m_sprite != nullptr) {
            const platform::Vec2& at = m_sprite->getPosition();
            ZoruGlobal::m_bubbleParticle->setPosition(at.x, at.y);
            ZoruGlobal::m_bubbleParticle->emitOne();
        }
        m_bubbleMeter -= 200.0f;
    }

    if (!m_netted) {
        // The shove is added after the speed cap, so it can exceed the top speed for a frame. A
        // netted monster gets neither the shove nor the steering velocity.
        velocity += m_knockbackImpulse;
        setHeadVelocity(velocity);
    } else if (m_netSprite != nullptr) {
        m_netSprite->setScale(0.85f * m_netSprite->getScale() + 0.15f);
    }
    // Frames that return early do not reach this line, so the gap between decisions counts
    // complete frames.
    --m_decisionCountdown;
    m_knockbackImpulse.SetZero();
}

bool Enemy::runContacts(JellyFish* avatar, const b2Vec2& position) {
    // Contacts need a living avatar within 150 units. The cheap distance test comes before the
    // separate head and tail tests.
    if (avatar == nullptr || m_toAvatar.LengthSquared() > 22500.0f || avatar->getCurrentLife() <= 0)
        return false;
    const b2Vec2 away = normalised(-m_toAvatar);
    if (m_toAvatar.LengthSquared() <= m_headHitRangeSq) {
        const int k = avatar->hit();
        // hit() decides whether the touch counts, and its result scales the shove. A touch of the
        // head does not hurt the monster, and it skips the tail test for this frame.
        if (k > 0) {
            m_knockbackImpulse = (m_knockback * 0.8f * float(k)) * away;
            m_speedCap = 1.6f * m_speedCapBase;
        }
        return false;
    }
    // Tail touches are at least 50 frames apart, so resting against the tail does not hurt on
    // every frame.
    if (m_tailContactFrames <= 49) return false;
    const b2Vec2 light0 = avatar->getTailPosLight(0);
    const b2Vec2 light2 = avatar->getTailPosLight(2);
    const b2Vec2* light = nullptr;
    if ((light0 - position).LengthSquared() <= m_tailHitRangeSq) {
        light = &light0;
    } else if ((light2 - position).LengthSquared() <= m_tailHitRangeSq) {
        light = &light2;
    }
    if (light == nullptr) return false;
    m_knockbackImpulse = m_knockback * away;
    m_tailContactFrames = 0;
    m_speedCap = 1.6f * m_speedCapBase;
    const b2Vec2 point = toDisplay(0.5f * (*light + position));
    // The tail hurts only when powered and outside bonus mode, and then only a monster that is not
    // immune. Otherwise the touch just bounces.
    if (avatar->hasPoweredTail() && !ZoruGlobal::m_bonusPlanetMode) {
        avatar->addBounceEffect2(point.x, point.y);
        if (!m_struck && directHit(1)) return true;
    } else {
        avatar->addBounceEffect(point.x, point.y);
    }
    return false;
}

// --- decisions ----------------------------------------------------------------------------------

void Enemy::decide(const b2Vec2& position, b2Vec2& velocity, float multiplier, JellyFish* avatar) {
    // Starting from zero matters: the steering methods return early when they switch between
    // wandering and chasing, so the monster coasts until its next decision.
    m_steer.SetZero();
    const b2Vec2 avatarAt = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);
    const b2Vec2 d = avatarAt - position;
    const float distance = d.Length();
    const b2Vec2 toward = normalised(d);
    const b2Vec2 heading = normalised(velocity);
    // A missing or fully dead avatar makes the monster steer as a wanderer, but m_state is kept,
    // so it can resume a chase when the avatar is back.
    const bool gone = avatar == nullptr || (avatar->getCurrentLife() < 1 && avatar->getDying() == 0);

    if (m_state == STATE_WANDER || gone) {
        steerWander(position, heading, avatarAt, distance, toward, gone);
    } else if (m_state == STATE_CHASE) {
        steerChase(position, heading, toward, distance, multiplier, avatar);
    } else {
        steerFlee(position, velocity, heading, toward);
    }

    // A netted monster keeps struggling even without steering; any other one loses a tenth of its
    // spin per decision when it has nowhere to go.
    if (m_netted || m_steer.LengthSquared() > 0.1f) {
        wiggle(toward);
    } else {
        setHeadAngularVelocity(0.9f * headAngularVelocity());
    }
}

void Enemy::steerWander(const b2Vec2& position, const b2Vec2& heading, const b2Vec2& avatarAt, float distance,
                        const b2Vec2& toward, bool avatarGone) {
    (void)avatarAt;
    // Inside the near range the avatar is noticed from any side; out to the detection range it
    // must also lie within the cone around the heading set by m_viewCosine.
    if (!avatarGone &&
        (distance <= m_nearRange || (distance <= m_detectRange && b2Dot(heading, toward) > m_viewCosine))) {
        m_state = STATE_CHASE;
        m_speed = m_chaseStartSpeed;
        return;
    }
    const b2Vec2 g = m_wanderTarget - position;
    if (g.Length() < 30.0f) {
        const float rx = uniform01(), ry = uniform01();
        // The new goal lies in a square reaching 250 units each way from home: rx = 0.75 gives
        // +125. This decision still steers by the old goal, since g is already computed.
        m_wanderTarget = m_home + b2Vec2((2.0f * rx - 1.0f) * 250.0f, (2.0f * ry - 1.0f) * 250.0f);
    }
    const b2Vec2 goal = normalised(g);
    // Limits a wandering turn to 0.4 radians, about 23 degrees, per decision.
    m_steer = angleBetween(heading, goal) <= 0.4f ? goal : turnedTowards(heading, goal, 0.4f);
    const b2Vec2 a = EnemyManager::calculateAvoidVec(this);
    m_steer = 0.4f * a + 0.6f * m_steer;
    const b2Vec2 o = calculateObstacleAvoidanceVec(position, headVelocity(), heading);
    if (!isZero(o)) m_steer = normalised(0.3f * o + 0.7f * m_steer);
    m_speed = m_wanderSpeed;
    // The speed comes last because the blends above weigh directions of about unit length.
    m_steer *= m_speed;
}

void Enemy::steerChase(const b2Vec2& position, const b2Vec2& heading, const b2Vec2& toward, float distance,
                       float multiplier, JellyFish* avatar) {
    if (distance > m_giveUpRange) {
        m_state = STATE_WANDER;
        return;
    }
    const b2Vec2 o = calculateObstacleAvoidanceVec(position, headVelocity(), heading);
    const b2Vec2 avatarAt = avatar->getPosition();
    const b2Vec2 avatarVelocity = avatar->getVelocity();
    b2Vec2 aim;
    // A baby is preferred as prey. Otherwise the monster aims straight at the avatar when close or
    // when blocks are near, and from further off at a point 50 units to its side. Dividing the
    // lead by the multiplier makes a slower monster aim further ahead: 1.25 times as far at 0.8.
    if (m_targetBaby != nullptr) {
        aim = m_targetBaby->position + (m_chaseLead / multiplier) * m_targetBaby->velocity;
    } else if (distance <= 55.0f || !isZero(o)) {
        aim = avatarAt + (m_chaseLead / multiplier) * avatarVelocity;
    } else {
        const b2Vec2 flank = 50.0f * b2Vec2(heading.y, -heading.x);
        const b2Vec2 side = Util::calculateSide(avatarVelocity, toward) ? avatarAt - flank : avatarAt + flank;
        aim = side + (m_flankLead / multiplier) * avatarVelocity;
    }
    const b2Vec2 t = normalised(aim - position);
    const float theta = angleBetween(heading, t);
    // A lunge starts below 0.3 radians but lasts until the angle passes 1.0, so small swerves of
    // the prey do not break it. In between, a monster not yet lunging keeps slowing down.
    if (theta < 0.3f) {
        m_lunging = true;
        m_speed = m_lungeSpeed;
    } else if (theta <= 1.0f && m_lunging) {
        m_speed = m_lungeSpeed;
    } else {
        if (theta > 1.0f) m_lunging = false;
        m_speed = std::max(m_chaseMinSpeed, m_speed - m_chaseSpeedDecay);
    }
    // A lunge turns little from afar, 0.2 radians, but up to 0.8 within 55 units so that it does
    // not overshoot.
    const float limit = m_lunging ? (distance <= 55.0f ? 0.8f : 0.2f) : m_maxTurn;
    m_steer = theta > limit ? turnedTowards(heading, t, limit) : t;
    const b2Vec2 a = EnemyManager::calculateAvoidVec(this);
    // From 1290 units out the way back to the origin replaces the pursuit, just before the pull in
    // update() sets in at 1308.
    if (position.LengthSquared() >= 1664100.0f) {
        const b2Vec2 w = normalised(-position);
        m_steer = isZero(a) ? w : 0.7f * w + 0.3f * a;
    } else if (a.x != 0.0f) {
        m_steer = m_lunging ? 0.2f * a + 0.8f * m_steer : 0.4f * a + 0.6f * m_steer;
    }
    if (!isZero(o)) m_steer = normalised(0.3f * o + 0.7f * m_steer);
    m_steer *= m_speed;
}

void Enemy::steerFlee(const b2Vec2& position, b2Vec2& velocity, const b2Vec2& heading, const b2Vec2& toward) {
    const b2Vec2 away = -toward;
    // Fleeing allows sharper turns than wandering, up to 1 radian per decision.
    m_steer = angleBetween(away, heading) <= 1.0f ? away : turnedTowards(heading, away, 1.0f);
    const b2Vec2 a = EnemyManager::calculateAvoidVec(this);
    if (a.x != 0.0f) m_steer = 0.2f * a + 0.8f * m_steer;
    const b2Vec2 o = calculateObstacleAvoidanceVec(position, headVelocity(), heading);
    if (!isZero(o)) m_steer = normalised(0.3f * o + 0.7f * m_steer);
    m_speed = m_lungeSpeed;
    m_steer *= m_speed;
    if (--m_fleeCountdown <= 0) m_state = STATE_WANDER;
    // velocity is the caller's variable, so this inward pull goes straight into the rest of
    // update(); at 1300 units it amounts to 65.
    if (position.Length() > 1270.0f) velocity = 0.92f * velocity - 0.05f * position;
}

void Enemy::wiggle(const b2Vec2& toward) {
    // The countdown runs in decisions and flips the side when it ends. The swing widens as it
    // falls: an amplitude of 0.2 gives 0.25 at 4 and 0.4 at 1.
    if (--m_wiggleCountdown < 1) {
        m_wiggleCountdown = m_speed > m_turnGain2   ? m_wigglePeriod3
                            : m_speed > m_turnGain1 ? m_wigglePeriod2
                                                    : m_wigglePeriod1;
        m_wiggleSide = 1 - m_wiggleSide;
    }
    // A period of 0 would divide by zero; such a table means "no extra swing".
    const float w =
        m_wiggleAmplitude + (m_wiggleCountdown > 0 ? m_wiggleAmplitude / float(m_wiggleCountdown) : 0.0f);
    if (m_netted) {
        // In the net the old direction is kept almost whole, with a trace towards the avatar.
        // About one decision in 215 brings a burst to lunge speed.
        m_steer = 0.999999f * m_steer + (1e-6f * m_speed) * toward;
        if (lrand48() < 10000001) m_speed = m_lungeSpeed;
    }
    const b2Vec2 q = rotated(m_steer, m_wiggleSide == 0 ? -w : w);
    // The m_turnGain values serve twice, as speed limits that choose the band and as the factor on
    // the remaining turn.
    const float gain = m_speed <= m_turnGain1   ? m_turnGain1
                       : m_speed <= m_turnGain2 ? m_turnGain2
                                                : m_turnGain3;
    setHeadAngularVelocity(calculateFollowAngularVel(q) * gain);
}

void Enemy::triggerRepelling() {
    // Counted in decisions, not frames: 15 of them, 7 frames apart, last about 105 frames.
    m_fleeCountdown = 15;
    m_state = STATE_FLEE;
}

// --- ice and net --------------------------------------------------------------------------------

platform::Sprite* Enemy::makeOverlay(const char* frame, platform::Node* sheet) {
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
    // An unknown frame name gives an empty sprite, so the result is not null; the untextured
    // sprite is kept out of the sheet below. The caller owns the retained reference.
    if (sprite == nullptr) sprite = platform::Sprite::create();
    sprite->retain();
    if (m_sprite != nullptr) sprite->setPosition(m_sprite->getPosition());
    sprite->setRotation((2.0f * uniform01() - 1.0f) * 360.0f);
    if (sheet != nullptr && sprite->getTexture() != nullptr) sheet->addChild(sprite);
    return sprite;
}

void Enemy::freeze() {
    if (m_frozen) {
        // A second freeze only renews the immunity; the ice keeps its phase and its frame count.
        m_struckCountdown = 20;
    } else {
        // Read before stopBodies() zeroes it, because thawing gives back a tenth of this velocity.
        m_frozenVelocity = headVelocity();
        stopBodies();
        if (m_iceSprite == nullptr) m_iceSprite = makeOverlay("power_ice.png", ZoruGlobal::m_batchNode01);
        m_iceSprite->setOpacity(10);
        // Phase 1 fades the ice in, 0 holds it and 2 melts it.
        m_freezePhase = 1;
        m_freezeFrames = 0;
        m_frozen = true;
        m_struckCountdown = 60;
    }
    m_struck = true;
}

void Enemy::net() {
    // A hidden monster has no body to stop, and a second net would add nothing.
    if (m_netted || m_hidden) return;
    if (m_headBody != nullptr) {
        m_headBody->SetLinearVelocity(b2Vec2(0, 0));
        for (b2Body* tail : m_tailBodies) {
            if (tail != nullptr) tail->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    if (m_netSprite == nullptr) {
        m_netSprite = makeOverlay("power_net.png", ZoruGlobal::m_batchNode02);
        // Starts tiny and grows by 15% of the remaining distance to full size per frame: 0.05,
        // then 0.1925.
        m_netSprite->setScale(0.05f);
    }
    m_netted = true;
    playSound(SFX_NET_SPAWN);
}

void Enemy::iceUpdate(JellyFish* avatar) {
    const b2Vec2 position = getPosition();
    if (m_freezePhase == 2 && m_iceSprite != nullptr) {
        // Melting takes 17 frames from full opacity, 255 divided by 15.
        const int opacity = int(m_iceSprite->getOpacity()) - 15;
        if (opacity <= 0) {
            m_frozen = false;
            // The ice is gone for good: the next freeze makes a new one, in its sheet.
            m_iceSprite->removeFromParentAndCleanup(true);
            m_iceSprite->release();
            m_iceSprite = nullptr;
            if (!m_netted) setHeadVelocity(0.1f * m_frozenVelocity);
        } else {
            m_iceSprite->setOpacity(uint8_t(opacity));
            m_iceSprite->setScale(m_iceSprite->getScale() - 0.045f);
        }
    } else if (m_freezePhase == 1 && m_iceSprite != nullptr) {
        const int opacity = int(m_iceSprite->getOpacity()) + 10;
        m_iceSprite->setOpacity(uint8_t(std::min(255, opacity)));
        // Starting from 10, the fade-in takes 25 frames. The hold then lasts until the frame count
        // passes 360.
        if (opacity >= 255) m_freezePhase = 0;
    } else if (m_freezePhase == 0 && m_freezeFrames > 360) {
        m_freezePhase = 2;
    }
    // From frame 310 on the ice trembles by up to 5 degrees per frame, announcing that it will
    // soon melt.
    if (m_freezeFrames >= 310 && m_iceSprite != nullptr)
        m_iceSprite->setRotation(m_iceSprite->getRotation() + (2.0f * uniform01() - 1.0f) * 5.0f);
    ++m_freezeFrames;
    drawOnly();

    // The melt above may just have cleared m_frozen. While still frozen, the monster takes 100
    // damage through onHit() when the avatar's head comes within 18 units or one of two tail
    // points within 25.
    if (m_frozen && avatar != nullptr) {
        const b2Vec2 head = avatar->getPosition();
        const float d = (head - position).LengthSquared();
        if (d <= 22500.0f &&
            (d <= 324.0f || (avatar->getTailPosLight(0) - position).LengthSquared() <= 625.0f ||
             (avatar->getTailPosLight(2) - position).LengthSquared() <= 625.0f)) {
            onHit(100);
            if (isDead()) return;
        }
    }
    if (m_netted && m_netSprite != nullptr) m_netSprite->setScale(0.85f * m_netSprite->getScale() + 0.15f);
    if (m_struckCountdown > 0 && --m_struckCountdown == 0) m_struck = false;
    dartsCollisionCheck(position);
}

// --- hits ---------------------------------------------------------------------------------------

void Enemy::killedBy(int damage) {
    (void)damage;
    commonOnDead();
}

bool Enemy::directHit(int damage) {
    // A monster already dead waits for the manager to remove it: no second death.
    if (isDead()) return false;
    m_life -= damage;
    if (m_life <= 0) {
        killedBy(damage);
        return true;
    }
    // Being hit alerts a wanderer at once, even if the avatar is out of its sight.
    if (m_state == STATE_WANDER) {
        m_state = STATE_CHASE;
        m_speed = m_chaseStartSpeed;
    }
    return false;
}

bool Enemy::commonHit(int damage, enumJellyPower power) {
    if (isDead()) return false;
    // Takes the damage and tells whether it killed. The branches below return on true, so a dead
    // monster is not frozen and gets no new immunity.
    auto take = [&]() {
        m_life -= damage;
        if (m_life < 1) {
            killedBy(damage);
            return true;
        }
        return false;
    };
    switch (power) {
        case JP_ICE:
            if (take()) return true;
            freeze();
            break;
        case JP_LIGHTNING:
            // When a chain starts, no damage is taken now: lightingCheck() deals it at the
            // discharge, and m_struck holds without a countdown until then. With nobody in reach
            // it is an ordinary hit with 5 frames of immunity.
            if (m_frozen || m_struck || !lightingStrike()) {
                playSound(SFX_ELECTRIC_CHAIN);
                if (take()) return true;
                m_struckCountdown = 5;
            }
            m_struck = true;
            break;
        case JP_EXPLOSIVE:
            if (take()) return true;
            m_struckCountdown = 15;
            m_struck = true;
            break;
        default:
            if (take()) return true;
            m_struckCountdown = 5;
            m_struck = true;
            break;
    }
    if (m_state == STATE_WANDER) {
        m_state = STATE_CHASE;
        m_speed = m_chaseStartSpeed;
    }
    return false;
}

bool Enemy::lightingStrike() {
    m_strikeCount = 0;
    const b2Vec2 here = getPosition();
    for (Enemy* other : EnemyManager::getEnemyList()) {
        if (m_strikeCount >= 3) break;
        // Up to three others within about 265 units join. Frozen or already struck monsters are
        // passed over, which also keeps a monster out of two chains at once.
        if (other == this || other->m_struck || other->isDead() || other->m_frozen) continue;
        if ((other->getPosition() - here).LengthSquared() > 70000.0f) continue;
        // With the countdown at 0, update() does not clear the flag; the discharge does.
        other->m_struckCountdown = 0;
        other->m_struck = true;
        m_strikeTargets[m_strikeCount++] = other;
    }
    m_strikeTimer = m_strikeCount > 0 ? 20 : 0;
    return m_strikeCount > 0;
}

void Enemy::lightingCheck() {
    if (m_strikeTimer <= 0) return;
    const b2Vec2 here = getPosition();
    for (int i = 0; i < m_strikeCount; ++i) {
        Enemy* target = m_strikeTargets[i];
        if (target == nullptr) continue;
        const b2Vec2 there = target->getPosition();
        LightingEffect::generateLighting(here, there, 4, 10.0f + 0.12f * (there - here).Length(),
                                         &m_strikeEffects[i]);
        LightingEffect::draw(ZoruGlobal::m_lighting2, 255, &m_strikeEffects[i]);
    }
    // The bolts are redrawn between the moving monsters for 20 frames, and only then does the
    // damage fall.
    if (--m_strikeTimer > 0) return;
    for (int i = 0; i < m_strikeCount; ++i) {
        Enemy* target = m_strikeTargets[i];
        m_strikeTargets[i] = nullptr;
        if (target == nullptr) continue;
        // Immunity ends before the hit. A target that died in the meantime is left alone by
        // directHit().
        target->m_struck = false;
        target->directHit(1);
    }
    m_strikeCount = 0;
    // The monster that started the chain was immune while it ran, and only until it discharges.
    m_struck = false;
    directHit(1);
}

bool Enemy::dartsCollisionCheck(const b2Vec2& position) {
    for (SwarmDarts* dart : SwarmPool::getSwarmDartsList()) {
        // Spent darts and those faded to an opacity of 79 or less do no harm; the others hit
        // within 20 units.
        if (dart->spent || dart->sprite == nullptr || dart->sprite->getOpacity() <= 79) continue;
        if ((dart->position - position).LengthSquared() > 400.0f) continue;
        dart->hitSomething();
        directHit(3);
        m_struckCountdown = 2;
        m_struck = true;
        // One dart lands per call. True means a hit, not a kill, so callers ask isDead()
        // themselves.
        return true;
    }
    return false;
}

// --- death --------------------------------------------------------------------------------------

void Enemy::commonOnDead() {
    if (ScoreKeeper::m_instance != nullptr) ScoreKeeper::m_instance->addMonsterKillScore(uint32_t(m_kind));
    onDead();
    if (isBoss()) {
        playSound(SFX_BOSS_DIE);
        const int planet = EnemyManager::m_planetType;
        if (!ZoruGlobal::m_bonusPlanetMode && planet >= 10000 && planet <= 10004 &&
            SoundMgr::m_instance != nullptr)
            SoundMgr::m_instance->playMusic(MUSIC_TYPE(planet - 10000 + 1));
    } else {
        playSound(SFX_BLIP_144);
    }
    if (m_frozen) {
        if (ParticleMgr::m_instance != nullptr)
            ParticleMgr::m_instance->triggerParticle(kIceBreakParticle, toDisplay(getPosition()), true);
        playSound(SFX_BOSS_SPIKE_2);
    }
}

void Enemy::onGoToDying() {
    releaseChasingDarts();
}

void Enemy::addChasingDarts(SwarmDarts* dart) {
    if (dart == nullptr) return;
    // Drops darts that have since changed target, along with an earlier entry for this one. A dart
    // thus appears once at most, which keeps the list within the room reserved by the constructor.
    m_chasingDarts.erase(std::remove_if(m_chasingDarts.begin(), m_chasingDarts.end(),
                                        [&](SwarmDarts* d) { return d == dart || d->target != this; }),
                         m_chasingDarts.end());
    m_chasingDarts.push_back(dart);
}

int Enemy::chasingDartCount() const {
    int n = 0;
    for (const SwarmDarts* dart : m_chasingDarts) {
        // The list can hold darts that have turned elsewhere since the last addition, so it is
        // filtered here instead of trusting its size.
        if (dart->target == this) ++n;
    }
    return n;
}

void Enemy::releaseChasingDarts() {
    for (SwarmDarts* dart : m_chasingDarts) {
        // A dart that now chases another monster must keep that target, hence the comparison.
        if (dart != nullptr && dart->target == this) dart->releaseTarget();
    }
    m_chasingDarts.clear();
}

// --- drawing ------------------------------------------------------------------------------------

void Enemy::drawRibbon(bool drag) {
    if (m_tailBodies[kTailCount - 1] == nullptr) return;
    if (drag) {
        b2Body* last = m_tailBodies[kTailCount - 1];
        // A force against the last segment's own motion makes the tail trail behind the head.
        // Frames drawn through drawOnly() leave it out, so a frozen monster is not pushed.
        last->ApplyForce(-55.0f * last->GetLinearVelocity(), last->GetPosition(), true);
    }
    b2Vec2 raw[kTailCount];
    for (int k = 0; k < kTailCount; ++k) raw[k] = toDisplay(tailPosition(k));
    m_ribbonPointCount = Util::smoothenLines(raw, kTailCount, m_ribbonPoints);
    // Tested after the smoothing, so m_ribbonPoints stays current even when no ribbon can be
    // drawn.
    if (m_tailFrame == nullptr || ZoruGlobal::m_ribbons == nullptr) return;
    const platform::Color4B colour = drag ? m_ribbonColour : platform::Color4B{255, 255, 255, 255};
    ZoruGlobal::m_ribbons->add(m_tailFrame->getRectInPixels(), m_ribbonPoints, m_ribbonPointCount, colour.r,
                               colour.g, colour.b, colour.a);
}

void Enemy::stabalizedDraw(const b2Vec2& position) {
    if (m_sprite != nullptr) {
        const b2Vec2 display = toDisplay(position);
        m_sprite->setPosition(display.x, display.y);
        m_sprite->setRotation(kRadToSprite * headAngle());
    }
    drawRibbon(true);
}

void Enemy::drawOnly() {
    // Used while frozen: it reads the position afresh and passes false to drawRibbon(), which
    // means no drag and a white ribbon.
    if (m_hidden || m_headBody == nullptr) return;
    if (m_sprite != nullptr) {
        const b2Vec2 display = toDisplay(getPosition());
        m_sprite->setPosition(display.x, display.y);
        m_sprite->setRotation(kRadToSprite * headAngle());
    }
    drawRibbon(false);
}

void Enemy::hide() {
    // Just the head needs hiding; the ribbon is added anew per drawn frame, and a hidden monster
    // draws none.
    if (m_sprite != nullptr) m_sprite->setVisible(false);
}

void Enemy::unhideAt(const b2Vec2& position) {
    if (m_sprite == nullptr) return;
    const b2Vec2 display = toDisplay(position);
    // Moved before it is shown, so the head does not appear at the spot where it was hidden.
    m_sprite->setPosition(display.x, display.y);
    m_sprite->setVisible(true);
}
