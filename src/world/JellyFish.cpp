/*
 * Simulates and draws the avatar: a head driven by velocity that drags three jointed tails through
 * a physics world. localInit() has to come before the first update(), since it builds the bodies,
 * sets the life and makes most of the sprites. Each update() first draws the bodies as the last
 * physics step left them, then turns the target or force into a new head velocity for the next
 * step. Positions are kept in game units, converted by m_scale on the way to Box2D and by
 * drawScale() on the way to the sprites. Hits lower the life, and at zero update() switches to a
 * fade that ends by reporting game over.
 */
#include "src/world/JellyFish.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/fx/SwarmRibbons.h"
#include "src/swarm/SwarmConsumable.h"
#include "src/world/JellyFishLinks.h"
#include "src/world/JellyTailKeeper.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Single-precision machine epsilon; setForce() takes anything shorter as no force, so it never
// divides by nearly zero.
constexpr float kEpsilon = 1.1920929e-7f;
// Angle beyond which a wanted direction counts as behind the motion.
constexpr float kSharpTurn = 2.1362832f;
// The arc of a sharp turn: 1.0053 rad.
constexpr float kArcCos = 0.53582686f;
// Has to change together with the cosine: their squares add up to 1, otherwise the arc would also
// stretch or shrink the thrust.
constexpr float kArcSin = 0.84432787f;
// Enters only the mass and inertia sums, since the bodies get no shape.
constexpr float kCircleRadius = 2.0f;
// Outer tails' root y, spacing of the outer and middle segments, game units.
constexpr float kOuterRootX = 5.0f;
constexpr float kOuterRootY = 5.5f;
constexpr float kMiddleRootX = 6.0f;
constexpr float kOuterSpacing = 6.2f;
constexpr float kMiddleSpacing = 2.6f;
constexpr float kDensity = 10.0f;

// Display units per game unit; goHere() applies the inverse to the points it is given.
float drawScale() {
    return isiPad() ? 2.0f : 1.0f;
}

// lrand48() yields 0 to 2^31 - 1 and the factor is about 1 / 2^31, so the result runs from 0 to
// about 1.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

// Into (-pi, pi]: the Box2D angle of a body grows without bound as it keeps turning one way.
float wrapAngle(float a) {
    // fmod leaves less than one full turn with the sign of a, so one correction is enough: 3.5 pi
    // becomes 1.5 pi and then -0.5 pi.
    a = std::fmod(a, 2.0f * kPi);
    if (a <= -kPi) a += 2.0f * kPi;
    if (a > kPi) a -= 2.0f * kPi;
    return a;
}

bool isOuterTail(int tail) {
    return tail != 1;
}

}  // namespace

JellyFish::JellyFish() : JellyFish(ZoruGlobal::m_physicsWorld) {}

// Prepares only the power frames and the two jump signs; bodies, tail frames and the other sprites
// come with localInit().
JellyFish::JellyFish(b2World* world, PhysicsScale scale) : m_world(world), m_scale(scale) {
    auto& cache = platform::FrameCache::instance();
    // Looked up once, and again when the frame cache has since been emptied and reloaded (a
    // later game scene), so a power sign never shows a frame of a texture that is gone.
    if (m_powerFramesInitialized && cache.spriteFrameByName("freeze_sign.png") != m_powerSignframes[14])
        m_powerFramesInitialized = false;
    if (!m_powerFramesInitialized) {
        char name[32];
        bool complete = true;
        for (int i = 0; i < 15; ++i) {
            // Slots 0 to 5 hold the angel signs 01 to 06, slots 6 to 13 the light signs 01 to 08,
            // and slot 14 the freeze sign. The ranges in triggerPower() depend on this layout.
            if (i < 6) {
                std::snprintf(name, sizeof name, "angel_sign_%02d.png", i + 1);
            } else if (i < 14) {
                std::snprintf(name, sizeof name, "light_sign_%02d.png", i - 5);
            } else {
                std::snprintf(name, sizeof name, "freeze_sign.png");
            }
            platform::SpriteFrame* frame = cache.spriteFrameByName(name);
            // Retained before the old frame is released, so it survives even when both are the
            // same object.
            if (frame != nullptr) frame->retain();
            if (m_powerSignframes[i] != nullptr) m_powerSignframes[i]->release();
            m_powerSignframes[i] = frame;
            complete = complete && frame != nullptr;
        }
        // Frames missing (the sheet not loaded yet) are looked up again by the next avatar.
        m_powerFramesInitialized = complete;
    }
    m_jumpSignA = makeSprite("jumping_sign.png", true, 0);
    m_jumpSignB = makeSprite("jumping_sign.png", true, 0);
    for (platform::Sprite* sign : {m_jumpSignA, m_jumpSignB}) {
        if (sign == nullptr) continue;
        // The anchor lies near the left edge and just past the top, so a rotation swings the sign
        // around the head instead of around its own middle.
        sign->setAnchorPoint(platform::Vec2(0.1f, 1.05f));
        sign->setVisible(false);
    }
    // The second sign is the mirror image of the first; jumpingSignUpdate() has to keep its x
    // scale negative.
    if (m_jumpSignB != nullptr) m_jumpSignB->setScaleX(-1.0f);
}

JellyFish::~JellyFish() {
    removePhysicsEntity();
    platform::Sprite** sprites[] = {&m_headSprite, &m_glowA,     &m_glowB,     &m_powerSign,
                                    &m_shieldSign, &m_jumpSignA, &m_jumpSignB, &m_maceGlowA,
                                    &m_maceGlowB,  &m_maceA,     &m_maceB};
    for (platform::Sprite** s : sprites) releaseSprite(*s);
    for (platform::SpriteFrame*& f : m_tailFrames) {
        if (f != nullptr) f->release();
        f = nullptr;
    }
    if (m_tailKeeper != nullptr) {
        // The keeper was created with a pointer to this avatar and may outlive our release, so the
        // link is cut first.
        m_tailKeeper->detach();
        m_tailKeeper->removeFromParentAndCleanup(true);
        m_tailKeeper->release();
        m_tailKeeper = nullptr;
    }
}

// Returns null for a missing frame, so users of the sprite fields have to test them. The retain
// taken here is given back by releaseSprite().
platform::Sprite* JellyFish::makeSprite(const char* frame, bool additive, int z) {
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
    // The sprite layer has logged the missing frame.
    if (sprite == nullptr) return nullptr;
    sprite->retain();
    platform::SpriteSheet* sheet = additive ? ZoruGlobal::m_batchNode02 : ZoruGlobal::m_batchNode01;
    if (sheet != nullptr) sheet->addChild(sprite, z);
    return sprite;
}

// Nulls the caller's pointer, so a second call does nothing and localInit() can see that the
// sprite has to be made again.
void JellyFish::releaseSprite(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

// --- body ---------------------------------------------------------------------------------------

b2Vec2 JellyFish::bodyLocalPosition(int tail, int index) {
    // At angle 0 the tails lie along +x, the middle one on the axis and the outer ones 5.5 units
    // to either side. Body 2 of tail 0 sits at (17.4, -5.5).
    if (tail == 1) return b2Vec2(kMiddleRootX + kMiddleSpacing * float(index), 0.0f);
    const float y = tail == 0 ? -kOuterRootY : kOuterRootY;
    return b2Vec2(kOuterRootX + kOuterSpacing * float(index), y);
}

// Empties the whole world and not just the avatar's part of it, so nothing else may keep bodies or
// joints there.
void JellyFish::removePhysicsEntity() {
    if (m_world == nullptr) return;
    // Joints first: destroying a body would otherwise take its joints with it behind our back.
    while (b2Joint* joint = m_world->GetJointList()) m_world->DestroyJoint(joint);
    while (b2Body* body = m_world->GetBodyList()) m_world->DestroyBody(body);
    // With the pointers cleared, bodyPosition() and bodyVelocity() answer (0, 0) instead of
    // reading destroyed bodies.
    m_head = nullptr;
    for (auto& tail : m_tails)
        for (b2Body*& body : tail) body = nullptr;
}

// Builds the avatar at the origin with angle 0, and localInit() then moves it into place. The
// world is emptied first, so calling again replaces the old bodies.
void JellyFish::allocate() {
    removePhysicsEntity();
    if (m_world == nullptr) {
        std::printf("jellyfish : no physics world\n");
        return;
    }
    b2BodyDef head;
    // A kinematic body moves only by the velocity it is given, so the tails cannot pull the head
    // off its course.
    head.type = b2_kinematicBody;
    head.position.Set(0.0f, 0.0f);
    m_head = m_world->CreateBody(&head);

    for (int tail = 0; tail < kTailCount; ++tail) {
        const bool outer = isOuterTail(tail);
        b2Body* previous = m_head;
        for (int j = 0; j < kTailBodies; ++j) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = m_scale.toPhysics(bodyLocalPosition(tail, j));
            def.angle = 0.0f;
            def.allowSleep = true;
            def.awake = true;
            def.bullet = false;
            def.gravityScale = 1.0f;
            b2Body* body = m_world->CreateBody(&def);
            // What one circle fixture of radius 2 would give: nothing in this world collides
            // (every game contact is a distance test), so the mass is set without a shape.
            const float density = j == 0 ? kDensity : kDensity * std::pow(outer ? 0.75f : 0.65f, float(j));
            // Segments get lighter towards the tip: body 2 of an outer tail has density 10 * 0.75
            // * 0.75 = 5.625 and so a mass of about 70.7.
            const float mass = density * kPi * kCircleRadius * kCircleRadius;
            b2MassData data;
            data.mass = m_scale.massToPhysics(mass);
            data.center.SetZero();
            // The inertia of a solid disc, half the mass times the radius squared. The mass centre
            // is the body's origin, so no offset term is needed.
            data.I = m_scale.inertiaToPhysics(0.5f * mass * kCircleRadius * kCircleRadius);
            body->SetMassData(&data);
            m_tails[tail][j] = body;

            b2RevoluteJointDef joint;
            // A joint sits on the previous segment, except at the root, where it sits on the root
            // body itself so that the tail hangs at its offset from the head. The bodies are still
            // unrotated here, which makes a straight tail the zero of the limits.
            joint.Initialize(previous, body,
                             previous == m_head ? body->GetPosition() : previous->GetPosition());
            joint.enableLimit = true;
            float limit;
            float torque;
            if (j == 0) {
                limit = outer ? 0.3f : 0.05f;
                torque = 10000.0f;
            } else {
                // Limits widen and torque falls towards the tip: for body 5 of an outer tail they
                // are about 0.414 rad and 9700.
                limit = outer ? kPi / 10.0f + 0.02f * float(j) : 0.05f + 0.1f * float(j);
                torque = 9940.0f - 60.0f * float(j - 1);
            }
            joint.lowerAngle = -limit;
            joint.upperAngle = limit;
            joint.enableMotor = true;
            // A motor with target speed 0 resists turning up to its torque, so it works as
            // friction that stiffens the tail.
            joint.motorSpeed = 0.0f;
            joint.maxMotorTorque = m_scale.torqueToPhysics(torque);
            m_world->CreateJoint(&joint);
            previous = body;
        }
    }
}

b2Vec2 JellyFish::bodyPosition(const b2Body* body) const {
    return body == nullptr ? b2Vec2(0, 0) : m_scale.toGame(body->GetPosition());
}

b2Vec2 JellyFish::bodyVelocity(const b2Body* body) const {
    return body == nullptr ? b2Vec2(0, 0) : m_scale.toGame(body->GetLinearVelocity());
}

void JellyFish::setHeadVelocity(const b2Vec2& velocity) {
    if (m_head != nullptr) m_head->SetLinearVelocity(m_scale.toPhysics(velocity));
}

// Starts a life, or starts one over: the state is reset and the bodies are rebuilt, but only
// sprites still missing are made.
void JellyFish::localInit(platform::Node* parent, const b2Vec2& position, float angle, int life) {
    m_life = life;
    // hit() is refused until kHitPause updates have passed, so a new avatar starts with a short
    // spell of protection.
    m_framesSinceHit = 0;
    m_blinkState = 1;
    m_blinkCountdown = 0;
    m_bubbleMeter = 0;
    m_tailColor = platform::Color4B{255, 255, 255, 255};
    m_shield = false;
    m_power = JP_NONE;
    m_powerTimer = 0;
    m_poweredTail = false;
    // 1 means not yet faded out, even for a living avatar; dyingUpdate() sets 0 once the fade has
    // ended.
    m_dying = 1;

    allocate();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rotates a body about the origin and then shifts it: with an angle of 90 degrees, (6, 0) goes
    // to position + (0, 6). Giving all bodies the same angle keeps the joints unbent.
    auto place = [&](b2Body* body) {
        if (body == nullptr) return;
        const b2Vec2 local = m_scale.toGame(body->GetPosition());
        const b2Vec2 world(c * local.x - s * local.y + position.x, s * local.x + c * local.y + position.y);
        body->SetTransform(m_scale.toPhysics(world), angle);
    };
    place(m_head);
    for (auto& tail : m_tails)
        for (b2Body* body : tail) place(body);

    // The order follows the strips of submitTails() and not the tail numbers: slot 0 is drawn
    // along tail 2 and slot 1 along tail 0.
    static const char* const kTailFrameNames[kTailCount] = {"main_tail_r.png", "main_tail_l.png",
                                                            "main_tail.png"};
    auto& cache = platform::FrameCache::instance();
    for (int i = 0; i < kTailCount; ++i) {
        platform::SpriteFrame* frame = cache.spriteFrameByName(kTailFrameNames[i]);
        if (frame != nullptr) frame->retain();
        if (m_tailFrames[i] != nullptr) m_tailFrames[i]->release();
        m_tailFrames[i] = frame;
    }

    if (m_headSprite == nullptr) m_headSprite = makeSprite("main_head.png", false, 2);
    if (m_glowA == nullptr) m_glowA = makeSprite("tail_glow.png", true, 0);
    if (m_glowB == nullptr) m_glowB = makeSprite("tail_glow.png", true, 0);
    if (m_powerSign == nullptr) m_powerSign = makeSprite("angel_sign_01.png", true, 0);
    if (m_shieldSign == nullptr) m_shieldSign = makeSprite("shield_sign.png", true, 0);
    if (m_maceGlowA == nullptr) m_maceGlowA = makeSprite("tail_mace_glow.png", true, 0);
    if (m_maceGlowB == nullptr) m_maceGlowB = makeSprite("tail_mace_glow.png", true, 0);
    if (m_maceA == nullptr) m_maceA = makeSprite("tail_mace.png", true, 0);
    if (m_maceB == nullptr) m_maceB = makeSprite("tail_mace.png", true, 0);
    // An earlier life may have left the glows hidden by the blink or faded out by the maces.
    for (platform::Sprite* glow : {m_glowA, m_glowB}) {
        if (glow == nullptr) continue;
        glow->setVisible(true);
        glow->setOpacity(255);
    }
    for (platform::Sprite* hidden : {m_powerSign, m_shieldSign, m_maceGlowA, m_maceGlowB, m_maceA, m_maceB}) {
        if (hidden != nullptr) hidden->setVisible(false);
    }

    // Every sprite lives in the world sheets; the parent node holds none of them.
    (void)parent;
    if (m_tailKeeper == nullptr && ZoruGlobal::m_ribbons != nullptr) {
        m_tailKeeper = JellyTailKeeper::create(this);
        m_tailKeeper->retain();
        ZoruGlobal::m_ribbons->addChild(m_tailKeeper, JellyTailKeeper::kZOrder);
    }
    // Puts the sprites in place before the first update().
    stabalizedDraw();
}

// --- steering -----------------------------------------------------------------------------------

void JellyFish::goHere(const b2Vec2& point) {
    // The point arrives in display units, so a tablet's is halved. The force is cleared because
    // update() prefers it to the target when it computes the thrust.
    m_steeringOn = true;
    m_targetMode = true;
    m_target = isiPad() ? 0.5f * point : point;
    m_force = 0.0f;
}

// Ends any homing and splits the vector into direction and length. A zero vector leaves steering
// on without thrust, so the head coasts and slows by 4 percent per update.
void JellyFish::setForce(const b2Vec2& force) {
    m_target.SetZero();
    m_steerDirection.SetZero();
    m_targetMode = false;
    m_steeringOn = true;
    const float length = force.Length();
    if (length < kEpsilon) {
        m_forceDirection = force;
        m_force = 0.0f;
    } else {
        m_forceDirection = (1.0f / length) * force;
        m_force = length;
    }
}

void JellyFish::setMaxSpeed(float v) {
    setMaxSpeed2(v, 0.5f);
}

// The limit is only a starting value: update() pulls it towards the swarm's own limit, by the
// share given as blend.
void JellyFish::setMaxSpeed2(float v, float blend) {
    m_maxSpeed = v;
    m_maxSpeedBlend = blend;
}

void JellyFish::setThrustMultiplier(float m) {
    m_thrustMultiplier = m;
}

// The cap of 100 bounds the gain in top speed to 110 and the thrust multiplier to 1.9.
int JellyFish::swarmSpeedCount() const {
    const int n = jellyLinks::swarmSpeedCount();
    return std::min(n, 100);
}

void JellyFish::updateMaxAndThrustSpeed() {
    const float n = float(swarmSpeedCount());
    setMaxSpeed2(kBaseMaxSpeed + 1.1f * n, 0.5f);
    m_thrustMultiplier = 1.0f + 0.009f * n;
}

// --- per frame ----------------------------------------------------------------------------------

void JellyFish::update(bool paused) {
    // The tail strips are handed over anew for each frame, so they are needed even while the
    // bodies rest.
    if (paused) {
        submitTails();
        return;
    }
    // A dead avatar takes no steering; dyingUpdate() does its own slowing and drawing.
    if (m_life <= 0) {
        dyingUpdate();
        return;
    }
    if (m_life == 1) blinkUpdate();
    ++m_framesSinceHit;
    stabalizedDraw();
    jumpingSignUpdate();
    if (m_head == nullptr) return;

    const b2Vec2 velocity = bodyVelocity(m_head);
    if (!m_steeringOn) {
        setHeadVelocity(0.96f * velocity);
        return;
    }

    const float n = float(swarmSpeedCount());
    // With a blend of 0.5, a limit that starts 40 above the swarm's is 20 above it after one
    // update and 10 after two.
    m_maxSpeed = m_maxSpeedBlend * (kBaseMaxSpeed + 1.1f * n) + (1.0f - m_maxSpeedBlend) * m_maxSpeed;

    const b2Vec2 heading = Util::normalize(velocity);
    const b2Vec2 head = bodyPosition(m_head);
    float angle = 0.0f;
    bool side = false;
    bool endTargetMode = false;
    if (m_targetMode) {
        const b2Vec2 dir = m_target - head;
        const float dist = dir.Length();
        const float scale = dist > 100.0f ? 100.0f / dist : 1.0f;
        // Aim ahead of the current drift, by at most 65 units, so the head curves onto the point.
        const b2Vec2 aim = m_target - 0.65f * scale * dist * heading;
        m_steerDirection = Util::normalize(aim - head);
        endTargetMode = dist <= 10.0f;
        // Sharpness is judged by the true direction to the point, not by the aim shifted ahead of
        // the drift.
        angle = Util::getAngleNormalized(Util::normalize(dir), heading);
        side = Util::calculateSide(heading, dir);
    } else if (m_force > 0.0f) {
        angle = Util::getAngleNormalized(m_forceDirection, heading);
        side = Util::calculateSide(heading, m_forceDirection);
    }
    // Beyond about 122 degrees the thrust is turned back towards the motion by about 58, so the
    // head swings round in a curve instead of braking and reversing. A wanted angle of 150 degrees
    // becomes about 92.
    const bool sharp = angle > kSharpTurn;

    auto arc = [side](const b2Vec2& d) {
        // Clockwise when the wanted direction lies counter-clockwise of the motion.
        if (!side) return b2Vec2(d.x * kArcCos + d.y * kArcSin, -d.x * kArcSin + d.y * kArcCos);
        return b2Vec2(d.x * kArcCos - d.y * kArcSin, d.x * kArcSin + d.y * kArcCos);
    };
    b2Vec2 thrust;
    if (m_force > 0.0f) {
        // A force is used at the strength it was given; the swarm multiplier and the 10 percent
        // extra for sharp turns apply only to target steering.
        thrust = m_force * (sharp ? arc(m_forceDirection) : m_forceDirection);
    } else if (sharp) {
        thrust = (m_thrustMultiplier * 6.6f) * arc(m_steerDirection);
    } else {
        thrust = (m_thrustMultiplier * 6.0f) * m_steerDirection;
    }
    // Only the homing ends here. The last steer direction stays in force, so the head flies on
    // past the point until it is steered anew.
    if (endTargetMode) m_targetMode = false;

    // Each update keeps 96 percent of the speed, so a steady thrust of 6 settles at 6 / 0.04 = 150
    // unless m_maxSpeed cuts it first.
    b2Vec2 next = 0.96f * velocity + thrust;
    const float speed = next.Length();
    if (speed > m_maxSpeed && speed > 0.0f) next *= m_maxSpeed / speed;
    setHeadVelocity(next);

    // The tails point away from the thrust.
    if (thrust.LengthSquared() > 0.0f) {
        // The tails lie along +x of the head's own frame, so its angle has to be the thrust
        // direction plus pi.
        const float wanted = wrapAngle(std::atan2(thrust.y, thrust.x) + kPi);
        const float difference = wrapAngle(wanted - m_head->GetAngle());
        // The wrapped difference takes the shorter way round. Keeping 0.8 of the old spin smooths
        // the turn; under a constant difference the spin would build up to 5.5 times that
        // difference.
        const float omega = 1.1f * difference + 0.8f * m_head->GetAngularVelocity();
        m_head->SetAngularVelocity(omega);
    }

    // Fills by 0.5 per update plus the spin, so turning makes more bubbles. Without spin the first
    // one comes after 180 updates and later ones every 24, because only 12 of the 90 are taken
    // off.
    m_bubbleMeter += std::fabs(m_head->GetAngularVelocity()) + 0.5f;
    if (m_bubbleMeter >= 90.0f) {
        platform::ParticleSystem* bubbles = ZoruGlobal::m_bubbleParticle;
        const platform::Sprite* glow = (lrand48() % 2 == 0) ? m_glowA : m_glowB;
        // Ranges from -0.4 to 0.5, which places the bubble between a little beyond the tail tip
        // and halfway to the head.
        const float t = 0.9f * uniform01() - 0.4f;
        if (bubbles != nullptr && glow != nullptr && m_headSprite != nullptr) {
            const platform::Vec2& g = glow->getPosition();
            const platform::Vec2& h = m_headSprite->getPosition();
            bubbles->setPosition((1.0f - t) * g.x + t * h.x, (1.0f - t) * g.y + t * h.y);
            bubbles->emitOne();
        }
        m_bubbleMeter -= 12.0f;
    }
}

// Blinks whichever glows mark the tips at present, the mace glows while the tail is powered.
void JellyFish::blinkUpdate() {
    platform::Sprite* a = m_poweredTail ? m_maceGlowA : m_glowA;
    platform::Sprite* b = m_poweredTail ? m_maceGlowB : m_glowB;
    if (m_blinkCountdown > 0) {
        --m_blinkCountdown;
        return;
    }
    m_blinkState = m_blinkState ? 0 : 1;
    // A lit spell lasts 1 to 50 updates and a dark one 1 to 8, so the tips flicker irregularly and
    // stay mostly lit.
    m_blinkCountdown = m_blinkState ? int(lrand48() % 50) : int(lrand48() % 8);
    for (platform::Sprite* glow : {a, b}) {
        if (glow != nullptr) glow->setVisible(m_blinkState != 0);
    }
}

// Besides placing the sprites this advances the power timer and the fades, so an extra call within
// a frame makes them run faster.
void JellyFish::stabalizedDraw() {
    const float k = drawScale();
    const b2Vec2 head = k * bodyPosition(m_head);
    const float headDegrees = m_head == nullptr ? 0.0f : Util::degrees(m_head->GetAngle());
    if (m_headSprite != nullptr) {
        m_headSprite->setPosition(head.x, head.y);
        // Box2D angles grow counter-clockwise and sprite rotation clockwise, hence the minus sign.
        m_headSprite->setRotation(-headDegrees);
    }
    const float signRotation = -headDegrees - 90.0f;

    if (m_power != JP_NONE) {
        --m_powerTimer;
        if (m_powerTimer <= 0) {
            m_power = JP_NONE;
            m_powerTimer = 0;
            if (m_powerSign != nullptr) m_powerSign->setVisible(false);
        } else if (m_powerSign != nullptr) {
            platform::SpriteFrame* frame = m_powerSignframes[std::clamp(int(m_signFrame), 0, 14)];
            if (frame != nullptr) m_powerSign->setDisplayFrame(frame);
            m_powerSign->setPosition(head.x, head.y);
            m_powerSign->setRotation(signRotation);
            const int opacity = m_powerSign->getOpacity();
            // Fades in by 10 per update until 25 updates are left, then out again, which takes a
            // full sign from 255 down to 5 before it is hidden.
            m_powerSign->setOpacity(
                uint8_t(m_powerTimer > 25 ? std::min(255, opacity + 10) : std::max(0, opacity - 10)));
            m_signFrame += m_signSpeed;
            // The end frame is exclusive: lightning shows frames 6 to 13 and starts over. At 0.25
            // per update each picture stays for four updates.
            if (m_signFrame >= float(m_signEndFrame)) m_signFrame = float(m_signFirstFrame);
        }
    }

    if (m_shield && m_shieldSign != nullptr) {
        m_shieldSign->setOpacity(uint8_t(std::min(255, m_shieldSign->getOpacity() + 10)));
        m_shieldSign->setPosition(head.x, head.y);
        m_shieldSign->setRotation(signRotation);
    }

    // A tip is the midpoint of bodies 9 and 10, so each outer tail needs at least eleven bodies.
    const b2Vec2 tipA = (0.5f * k) * (bodyPosition(m_tails[0][9]) + bodyPosition(m_tails[0][10]));
    const b2Vec2 tipB = (0.5f * k) * (bodyPosition(m_tails[2][9]) + bodyPosition(m_tails[2][10]));
    if (m_glowA != nullptr) m_glowA->setPosition(tipA.x, tipA.y);
    if (m_glowB != nullptr) m_glowB->setPosition(tipB.x, tipB.y);
    if (m_poweredTail) {
        const std::pair<platform::Sprite*, const b2Vec2*> tips[] = {
            {m_maceA, &tipA}, {m_maceGlowA, &tipA}, {m_maceB, &tipB}, {m_maceGlowB, &tipB}};
        for (const auto& [sprite, tip] : tips) {
            if (sprite == nullptr) continue;
            sprite->setPosition(tip->x, tip->y);
            // The maces come in at the pace at which the plain glows go out below, so the change
            // takes about 43 updates.
            sprite->setOpacity(uint8_t(std::min(255, sprite->getOpacity() + 6)));
        }
        if (m_maceA != nullptr) m_maceA->setRotation(m_maceA->getRotation() + 0.6f);
        if (m_maceB != nullptr) m_maceB->setRotation(m_maceB->getRotation() - 0.6f);
        for (platform::Sprite* glow : {m_glowA, m_glowB}) {
            if (glow != nullptr) glow->setOpacity(uint8_t(std::max(0, glow->getOpacity() - 6)));
        }
    }

    submitTails();
}

void JellyFish::submitTails() {
    if (m_head == nullptr) return;
    const float k = drawScale();
    b2Vec2 raw[kTailBodies];
    // Strip 0: tail 2 smoothed; strip 1: tail 0 smoothed; strip 2: the middle tail's first 7.
    const int sources[kTailCount] = {2, 0, 1};
    for (int strip = 0; strip < kTailCount; ++strip) {
        const int tail = sources[strip];
        // The middle tail ends after seven points and is copied as it is; the outer ones use all
        // their bodies and are smoothed.
        const int count = strip == 2 ? 7 : kTailBodies;
        for (int j = 0; j < count; ++j) raw[j] = k * bodyPosition(m_tails[tail][j]);
        if (strip == 2) {
            std::copy(raw, raw + count, m_tailStrip[strip]);
            m_tailStripCount[strip] = count;
        } else {
            // The number of points is decided by smoothenLines(), so the strip buffer must have
            // room for its output and not only for kTailBodies.
            m_tailStripCount[strip] = Util::smoothenLines(raw, count, m_tailStrip[strip]);
        }
    }
    // Set even when there are no ribbons, because it tells keepTailsDrawn() that this frame has
    // been dealt with.
    m_tailsSubmitted = true;
    SwarmRibbons* ribbons = ZoruGlobal::m_ribbons;
    if (ribbons == nullptr) return;
    for (int strip = 0; strip < kTailCount; ++strip) {
        if (m_tailFrames[strip] == nullptr) continue;
        ribbons->add(m_tailFrames[strip]->getRectInPixels(), m_tailStrip[strip], m_tailStripCount[strip],
                     m_tailColor.r, m_tailColor.g, m_tailColor.b, m_tailColor.a);
    }
}

// Steps in for a frame in which nothing else submitted the tails, then clears the mark for the
// next one. It therefore belongs after update() and once per frame. Once the fade has ended it
// submits nothing.
void JellyFish::keepTailsDrawn() {
    if (!m_tailsSubmitted && m_dying != 0) submitTails();
    m_tailsSubmitted = false;
}

void JellyFish::hideJumpSigns() {
    if (m_jumpSignA != nullptr) m_jumpSignA->setVisible(false);
    if (m_jumpSignB != nullptr) m_jumpSignB->setVisible(false);
    m_signState = SIGN_IDLE;
}

// Chooses the state of the jump signs from the head's distance to the origin and then animates
// that state. The signs come up between 1056 and 1350 units while a jump is allowed, shrink when
// the head returns inwards and fade when it goes further out or may no longer jump.
void JellyFish::jumpingSignUpdate() {
    const b2Vec2 head = bodyPosition(m_head);
    const float distance = head.Length();
    const float headRotation = m_headSprite != nullptr ? m_headSprite->getRotation() : 0.0f;
    // Stays true while a sign shrinks or fades, so a head that returns to the zone gets new signs
    // only after the old ones are hidden.
    const bool shown = m_signState != SIGN_IDLE;
    const bool growing = m_signState == SIGN_APPEARING || m_signState == SIGN_PULSING;
    if (jellyLinks::isOKToJump() && m_life > 0) {
        if (distance >= 1056.0f && distance <= 1350.0f) {
            if (!shown) {
                m_signScale = 0.0f;
                for (platform::Sprite* sign : {m_jumpSignA, m_jumpSignB}) {
                    if (sign == nullptr) continue;
                    sign->setScale(0.0f);
                    sign->setVisible(true);
                    sign->setRotation(headRotation);
                }
                m_signState = SIGN_APPEARING;
                m_signOpacity = 0.0f;
                m_signSpread = -6.0f;
                if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(31));
            }
        } else if (distance > 1350.0f) {
            if (growing) {
                m_signState = SIGN_FADING;
                // A step of 2 takes up to 128 updates to fade the sign out; the 7 used when the
                // jump is withdrawn takes up to 37.
                m_signFadeStep = 2;
            }
        } else if (growing) {
            m_signState = SIGN_SHRINKING;
        }
    } else if (growing || m_signState == SIGN_SHRINKING) {
        // A sign that is already fading does not come here and keeps its pace.
        m_signState = SIGN_FADING;
        m_signFadeStep = 7;
    }

    switch (m_signState) {
        case SIGN_IDLE:
            return;
        case SIGN_APPEARING:
            m_signOpacity = std::min(255.0f, m_signOpacity + 30.0f);
            // Closes in on 4.2 by a tenth of the gap per update, so from -6 it passes 4.19 after
            // about 66 updates. The scale approaches 1.1 in the same way.
            m_signSpread = 0.42f + 0.9f * m_signSpread;
            m_signScale = 0.11f + 0.9f * m_signScale;
            if (m_signSpread >= 4.19f) {
                m_signState = SIGN_PULSING;
                // A quarter turn makes the sine 1, so the pulse starts at spread 4.2, scale 1.1
                // and opacity 255, just where the appearance ended.
                m_signPhase = kPi / 2.0f;
            }
            break;
        case SIGN_PULSING:
            m_signPhase += 0.04f;
            if (m_signPhase >= 2.0f * kPi) m_signPhase -= 2.0f * kPi;
            m_signSpread = 3.0f + 1.2f * std::sin(m_signPhase);
            m_signScale = 1.0f + 0.1f * std::sin(m_signPhase);
            m_signOpacity = 240.0f + 15.0f * std::sin(m_signPhase);
            break;
        case SIGN_SHRINKING:
            // Heads back to -6, the spread at which the signs first appeared, while the scale
            // needs about 34 updates to fall from 1.1 to 0.1.
            m_signSpread = 0.9f * m_signSpread - 0.6f;
            m_signScale *= 0.93f;
            if (m_signScale < 0.6f) m_signOpacity = std::max(0.0f, m_signOpacity - 20.0f);
            if (m_signScale <= 0.1f) {
                hideJumpSigns();
                return;
            }
            break;
        case SIGN_FADING:
            m_signOpacity -= float(m_signFadeStep);
            if (m_signOpacity <= 0.0f) {
                m_signOpacity = 0.0f;
                hideJumpSigns();
                return;
            }
            break;
    }

    const float k = drawScale();
    const uint8_t opacity = uint8_t(std::clamp(m_signOpacity, 0.0f, 255.0f));
    if (m_jumpSignA != nullptr) {
        m_jumpSignA->setScale(m_signScale);
        m_jumpSignA->setPosition(k * head.x, k * head.y);
        // Follows the head's rotation with a lag. As the spread is added at every update, the sign
        // settles at five times the spread from the head: 4.2 gives 21 degrees. The other sign
        // settles on the opposite side.
        m_jumpSignA->setRotation(0.2f * headRotation + 0.8f * m_jumpSignA->getRotation() + m_signSpread);
        m_jumpSignA->setOpacity(opacity);
    }
    if (m_jumpSignB != nullptr) {
        // The uniform setScale() would undo the mirroring, so x and y are set apart.
        m_jumpSignB->setScaleX(-m_signScale);
        m_jumpSignB->setScaleY(m_signScale);
        m_jumpSignB->setPosition(k * head.x, k * head.y);
        m_jumpSignB->setRotation(0.2f * headRotation + 0.8f * m_jumpSignB->getRotation() - m_signSpread);
        m_jumpSignB->setOpacity(opacity);
    }
}

// Fades the avatar in two stages. The colour first darkens from 255 to 110, one per update for 145
// updates, and then alpha falls by 5 per update for 51 more.
void JellyFish::dyingUpdate() {
    if (m_dying != 1) return;
    int red = m_tailColor.r;
    int alpha = m_tailColor.a;
    if (red >= 111) {
        red -= 1;
    } else if (alpha > 4) {
        // Keeps the colour from exceeding the new alpha, so it reaches black when the avatar
        // becomes invisible.
        red = std::max(0, std::min(red - 2, alpha - 5));
        alpha -= 5;
        if (alpha < 3) {
            jellyLinks::triggerGameOver();
            // Makes later calls return at once, so game over is reported a single time.
            m_dying = 0;
            if (m_head != nullptr) {
                m_head->SetLinearVelocity(b2Vec2(0, 0));
                m_head->SetAngularVelocity(0.0f);
            }
        }
    }
    m_tailColor = platform::Color4B{uint8_t(red), uint8_t(red), uint8_t(red), uint8_t(std::max(0, alpha))};
    if (m_headSprite != nullptr) {
        m_headSprite->setColor(platform::Color3B{m_tailColor.r, m_tailColor.g, m_tailColor.b});
        m_headSprite->setOpacity(m_tailColor.a);
    }

    // About red / 268 per update: the bubbles thin out as the avatar fades.
    const double chance = double(red) * 8000000.0 / 2147483648.0;
    const b2Vec2 head = drawScale() * bodyPosition(m_head);
    // The sinking bubbles stop once red is down to 100, about five updates into the second stage.
    if (red > 100 && uniform01() < chance && ZoruGlobal::m_bubbleParticleSinking != nullptr) {
        ZoruGlobal::m_bubbleParticleSinking->setPosition(head.x, head.y);
        ZoruGlobal::m_bubbleParticleSinking->emitOne();
    }
    if (uniform01() < chance && ZoruGlobal::m_bubbleParticle != nullptr) {
        ZoruGlobal::m_bubbleParticle->setPosition(head.x, head.y);
        ZoruGlobal::m_bubbleParticle->emitOne();
    }

    // m_dying is tested again because it may have become 0 above, and the head that was stopped
    // there must stay at rest.
    if (m_head != nullptr && m_dying == 1) {
        b2Vec2 velocity = 0.996f * bodyVelocity(m_head);
        // The position is a vector from the origin, so subtracting a share of it pulls inwards: at
        // 1400 units the pull is 5.6 per update.
        const b2Vec2 position = bodyPosition(m_head);
        // Drifts back inwards from beyond the stage edge.
        if (position.Length() > 1300.0f) velocity = 0.997f * velocity - 0.004f * position;
        setHeadVelocity(velocity);
        m_head->SetAngularVelocity(0.994f * m_head->GetAngularVelocity());
    }
    // update() returns right after this method, so the drawing has to happen here. With no life
    // left the jump signs can only fade out.
    stabalizedDraw();
    jumpingSignUpdate();
}

// --- accessors ----------------------------------------------------------------------------------

b2Vec2 JellyFish::getPosition() const {
    return bodyPosition(m_head);
}

b2Vec2 JellyFish::getVelocity() const {
    return bodyVelocity(m_head);
}

// An index out of range answers with the head's position.
b2Vec2 JellyFish::getTailPosLight(int i) const {
    if (i < 0 || i >= kTailCount) return getPosition();
    return bodyPosition(m_tails[i][0]);
}

b2Vec2 JellyFish::getTailPosMiddleLight() const {
    return 0.5f * (bodyPosition(m_tails[0][0]) + bodyPosition(m_tails[2][0]));
}

b2Vec2 JellyFish::getTailVel() const {
    return bodyVelocity(m_tails[0][0]);
}

// The sprite's rotation as last drawn: in degrees and with the opposite sign to the body's angle.
float JellyFish::getHeadAngle() const {
    return m_headSprite != nullptr ? m_headSprite->getRotation() : 0.0f;
}

// --- contact and effects ------------------------------------------------------------------------

bool JellyFish::checkConsumableCollision(const SwarmConsumable* item) const {
    if (item == nullptr) return false;
    return checkConsumableCollision(item->getPositionB2(), item->getRadius());
}

// Compares squared distances. Items more than 120 units from the head are dropped before the tails
// are looked at. An item of radius 10 touches the head within 17 units and an outer tail body
// within 12; the middle tail does not count.
bool JellyFish::checkConsumableCollision(const b2Vec2& itemPosition, float radius) const {
    const float headDistanceSq = (itemPosition - getPosition()).LengthSquared();
    if (headDistanceSq > 14400.0f) return false;
    if (headDistanceSq <= (radius + 7.0f) * (radius + 7.0f)) return true;
    const float reachSq = (radius + 2.0f) * (radius + 2.0f);
    for (int tail : {0, 2}) {
        // Every second body is enough, as the tested ones lie about 12.4 units apart on a straight
        // tail.
        for (int j = 1; j <= 9; j += 2) {
            if ((bodyPosition(m_tails[tail][j]) - itemPosition).LengthSquared() <= reachSq) return true;
        }
    }
    return false;
}

// A new power replaces the running one and restarts its time; JP_NONE ends it at once. The sign
// starts invisible and stabalizedDraw() fades it in and counts the time down.
void JellyFish::triggerPower(enumJellyPower power) {
    m_power = power;
    m_powerTimer = kPowerFrames;
    platform::Vec2 anchor(0.5f, 1.0f);
    switch (power) {
        case JP_ICE:
            anchor = platform::Vec2(0.5f, 1.1f);
            m_signFirstFrame = 14;
            m_signEndFrame = 15;
            // There is only one freeze picture, so the animation stands still.
            m_signSpeed = 0.0f;
            break;
        case JP_LIGHTNING:
            anchor = platform::Vec2(0.5f, 1.0f);
            m_signFirstFrame = 6;
            m_signEndFrame = 14;
            m_signSpeed = 0.25f;
            break;
        case JP_EXPLOSIVE:
            anchor = platform::Vec2(0.5f, 0.9f);
            m_signFirstFrame = 0;
            m_signEndFrame = 6;
            m_signSpeed = 0.25f;
            break;
        case JP_NONE:
            m_powerTimer = 0;
            if (m_powerSign != nullptr) m_powerSign->setVisible(false);
            return;
    }
    m_signFrame = float(m_signFirstFrame);
    if (m_powerSign != nullptr) {
        m_powerSign->setAnchorPoint(anchor);
        platform::SpriteFrame* frame = m_powerSignframes[m_signFirstFrame];
        if (frame != nullptr) m_powerSign->setDisplayFrame(frame);
        m_powerSign->setOpacity(0);
        m_powerSign->setVisible(true);
    }
}

// The shield has no timer; it holds until hit() or forceHit() uses it up or localInit() resets it.
void JellyFish::triggerShiled() {
    m_shield = true;
    if (m_shieldSign != nullptr) {
        m_shieldSign->setOpacity(0);
        m_shieldSign->setVisible(true);
    }
}

void JellyFish::triggerPoweredTail(bool on) {
    if (on) {
        // Without this test a second call would restart the fade-in of the maces.
        if (m_poweredTail) return;
        m_poweredTail = true;
        for (platform::Sprite* s : {m_maceA, m_maceB, m_maceGlowA, m_maceGlowB}) {
            if (s == nullptr) continue;
            s->setOpacity(0);
            s->setVisible(true);
        }
        return;
    }
    m_poweredTail = false;
    for (platform::Sprite* glow : {m_glowA, m_glowB}) {
        if (glow == nullptr) continue;
        glow->setVisible(true);
        glow->setOpacity(255);
    }
    for (platform::Sprite* s : {m_maceA, m_maceB, m_maceGlowA, m_maceGlowB}) {
        if (s != nullptr) s->setVisible(false);
    }
}

// Needed when the blinking stops, since it may stop in a dark spell and leave the tips hidden.
void JellyFish::showTipGlows() {
    platform::Sprite* a = m_poweredTail ? m_maceGlowA : m_glowA;
    platform::Sprite* b = m_poweredTail ? m_maceGlowB : m_glowB;
    for (platform::Sprite* glow : {a, b}) {
        if (glow != nullptr) glow->setVisible(true);
    }
    m_blinkState = 1;
    m_blinkCountdown = 0;
}

void JellyFish::addLifeFromPower() {
    if (m_life > kMaxLife - 1) return;
    ++m_life;
    jellyLinks::setLife(m_life);
    // Only an avatar that was on its last life can have been blinking.
    if (m_life <= 2) showTipGlows();
}

// The common end of hit() and forceHit(). In the tutorial zone the life stays as it is, but flash,
// particle and sound still come.
void JellyFish::loseLife() {
    if (ZoruGlobal::m_isTutorialZoneMode) {
        jellyLinks::tutorialGotHit();
    } else {
        --m_life;
    }
    jellyLinks::flash();
    jellyLinks::setLife(m_life);
    jellyLinks::markGotHit();
    if (m_life < 1) {
        imkilled();
    } else {
        triggerPoweredTail(false);
    }
    const b2Vec2 head = drawScale() * getPosition();
    jellyLinks::triggerParticle(2, head);
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(23));
    m_framesSinceHit = 0;
}

// Returns 0 when the hit is ignored, 1 when it counts and 2 when the shield takes it. The pause is
// measured in updates, so it does not run on while the game is paused.
int JellyFish::hit() {
    if (jellyLinks::isUncontrolable() || m_life <= 0 || m_framesSinceHit <= kHitPause - 1) return 0;
    // Tested before the shield, so a hit on the bonus planet costs planet life and leaves the
    // shield whole.
    if (ZoruGlobal::m_bonusPlanetMode) {
        jellyLinks::reduceBonusPlanetLife();
        m_framesSinceHit = 0;
        return 1;
    }
    if (m_shield) {
        m_shield = false;
        if (m_shieldSign != nullptr) m_shieldSign->setVisible(false);
        jellyLinks::shieldBreaking(drawScale() * getPosition());
        if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(32));
        m_framesSinceHit = 0;
        return 2;
    }
    loseLife();
    return 1;
}

// Unlike hit() this respects neither the pause after a hit nor the bonus planet, but a shield
// still absorbs it.
void JellyFish::forceHit() {
    if (jellyLinks::isUncontrolable() || ZoruGlobal::m_isTutorialZoneMode) return;
    if (m_shield) {
        m_shield = false;
        if (m_shieldSign != nullptr) m_shieldSign->setVisible(false);
        jellyLinks::shieldBreaking(drawScale() * getPosition());
        return;
    }
    if (m_life > 0) loseLife();
}

// Hides everything except the head, the tails and the jump signs, which fade on their own. The
// life is already below 1, so the next unpaused update() goes to dyingUpdate().
void JellyFish::imkilled() {
    for (platform::Sprite* s :
         {m_glowA, m_glowB, m_maceA, m_maceB, m_maceGlowA, m_maceGlowB, m_powerSign, m_shieldSign}) {
        if (s != nullptr) s->setVisible(false);
    }
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(18));
    m_power = JP_NONE;
    m_powerTimer = 0;
    m_dying = 1;
}

void JellyFish::addBounceEffect(float x, float y) {
    jellyLinks::tailBounce(b2Vec2(x, y), false);
}

// The coordinates are passed on unscaled, so the caller has to give display units, as loseLife()
// does for its particle.
void JellyFish::addBounceEffect2(float x, float y) {
    jellyLinks::tailBounce(b2Vec2(x, y), true);
    jellyLinks::triggerParticle(18, b2Vec2(x, y));
}
