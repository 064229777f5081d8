// The player's avatar inside an inner stage: a kinematic head steered by setting its velocity,
// dragging three tails of braked, limited revolute joints in the precise physics world; its
// life, hit invulnerability, shield, timed power, powered tail (maces), low-life blink, death
// fade, jump-ready sign, and all its sprites. The tails are drawn as textured strips.
// Works in game units; the bodies live in physics units (PhysicsScale) and every value crossing
// into Box2D is converted there. Does not step the world: the game layer does.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

#include "platform/core/Geometry.h"
#include "src/world/PhysicsScale.h"

class JellyTailKeeper;
class b2Body;
class b2World;
class SwarmConsumable;

namespace platform {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace platform

enum enumJellyPower : int32_t {
    JP_NONE = 0,
    JP_ICE = 1,
    JP_LIGHTNING = 2,
    JP_EXPLOSIVE = 3,
};

class JellyFish {
public:
    static constexpr int kTailCount = 3;
    // A root and ten segments per tail.
    static constexpr int kTailBodies = 11;
    static constexpr int kBodyCount = 1 + kTailCount * kTailBodies;
    static constexpr int kJointCount = kTailCount * kTailBodies;
    static constexpr float kBaseMaxSpeed = 120.0f;
    static constexpr int kPowerFrames = 600;
    static constexpr int kMaxLife = 5;
    // Frames since the last hit before the next one counts.
    static constexpr unsigned kHitPause = 60;

    // The world defaults to ZoruGlobal::m_physicsWorld; tests hand in their own and may run
    // unscaled (PhysicsScale(1)) as a reference.
    JellyFish();
    explicit JellyFish(b2World* world, PhysicsScale scale = PhysicsScale());
    JellyFish(const JellyFish&) = delete;
    JellyFish& operator=(const JellyFish&) = delete;
    virtual ~JellyFish();

    void localInit(platform::Node* parent, const b2Vec2& position, float angle, int life);

    // --- steering ------------------------------------------------------------------------------
    void goHere(const b2Vec2& point);
    void setForce(const b2Vec2& force);
    void setMaxSpeed(float v);
    void setMaxSpeed2(float v, float blend);
    void setThrustMultiplier(float m);
    void updateMaxAndThrustSpeed();

    void update(bool paused);
    // Re-submits the tails when no update did this frame (called once per drawn frame, after
    // every update of the frame, by the avatar's tail keeper).
    void keepTailsDrawn();

    // --- accessors -----------------------------------------------------------------------------
    b2Vec2 getPosition() const;
    b2Vec2 getVelocity() const;
    b2Vec2 getTailPosLight(int i) const;
    b2Vec2 getTailPosMiddleLight() const;
    b2Vec2 getTailVel() const;
    float getHeadAngle() const;
    int getCurrentLife() const { return m_life; }
    enumJellyPower getCurrentPower() const { return m_power; }
    void zeroHit() { m_framesSinceHit = 0; }
    bool getHittable() const { return m_life > 0 && m_framesSinceHit >= kHitPause; }

    // --- contact and effects -------------------------------------------------------------------
    bool checkConsumableCollision(const SwarmConsumable* item) const;
    // The same test on a bare point and radius (the item's position and radius).
    bool checkConsumableCollision(const b2Vec2& itemPosition, float radius) const;
    void triggerPower(enumJellyPower power);
    void triggerShiled();
    void triggerPoweredTail(bool on);
    void addLifeFromPower();
    // 0 ignored, 1 a life (or bonus life) lost, 2 the shield broke.
    int hit();
    void forceHit();
    void imkilled();
    void addBounceEffect(float x, float y);
    void addBounceEffect2(float x, float y);

    // --- state read by other classes and tests -------------------------------------------------
    bool hasShield() const { return m_shield; }
    bool hasPoweredTail() const { return m_poweredTail; }
    int getPowerTimer() const { return m_powerTimer; }
    int getDying() const { return m_dying; }
    float getMaxSpeed() const { return m_maxSpeed; }
    float getThrustMultiplier() const { return m_thrustMultiplier; }
    bool isTargetMode() const { return m_targetMode; }
    bool isSteeringOn() const { return m_steeringOn; }
    const platform::Color4B& getTailColor() const { return m_tailColor; }
    unsigned getFramesSinceHit() const { return m_framesSinceHit; }
    b2Body* getHeadBody() const { return m_head; }
    b2Body* getTailBody(int tail, int index) const { return m_tails[tail][index]; }
    b2World* getWorld() const { return m_world; }
    const PhysicsScale& getPhysicsScale() const { return m_scale; }
    // The glows at the outer tails' tips (blinking at life 1), the power and shield signs and
    // the jump-ready signs.
    platform::Sprite* getGlow(int i) const { return i == 0 ? m_glowA : m_glowB; }
    platform::Sprite* getMaceGlow(int i) const { return i == 0 ? m_maceGlowA : m_maceGlowB; }
    platform::Sprite* getMace(int i) const { return i == 0 ? m_maceA : m_maceB; }
    platform::Sprite* getHeadSprite() const { return m_headSprite; }
    platform::Sprite* getPowerSign() const { return m_powerSign; }
    platform::Sprite* getShieldSign() const { return m_shieldSign; }
    platform::Sprite* getJumpSign(int i) const { return i == 0 ? m_jumpSignA : m_jumpSignB; }
    // Points of the three strips as last handed to the ribbon renderer (count per strip).
    const b2Vec2* getTailStrip(int i) const { return m_tailStrip[i]; }
    int getTailStripCount(int i) const { return m_tailStripCount[i]; }

    // Body-local layout of the chain (head at the origin, tails along +x), game units.
    static b2Vec2 bodyLocalPosition(int tail, int index);

    void removePhysicsEntity();

    // Power-sign frames shared by every avatar: 0-5 explosive, 6-13 lightning, 14 ice.
    inline static bool m_powerFramesInitialized = false;
    inline static platform::SpriteFrame* m_powerSignframes[15] = {};

private:
    enum JumpSignState { SIGN_IDLE, SIGN_APPEARING, SIGN_PULSING, SIGN_SHRINKING, SIGN_FADING };

    void allocate();
    void stabalizedDraw();
    void jumpingSignUpdate();
    void dyingUpdate();
    void blinkUpdate();
    void submitTails();
    void loseLife();
    void showTipGlows();
    void hideJumpSigns();
    int swarmSpeedCount() const;
    platform::Sprite* makeSprite(const char* frame, bool additive, int z);
    void releaseSprite(platform::Sprite*& sprite);

    // Box2D access in game units.
    b2Vec2 bodyPosition(const b2Body* body) const;
    b2Vec2 bodyVelocity(const b2Body* body) const;
    void setHeadVelocity(const b2Vec2& velocity);

    b2World* m_world = nullptr;
    PhysicsScale m_scale;

    b2Body* m_head = nullptr;
    b2Body* m_tails[kTailCount][kTailBodies] = {};
    b2Vec2 m_target{0, 0};
    b2Vec2 m_steerDirection{0, 0};
    bool m_targetMode = false;
    bool m_steeringOn = false;
    float m_maxSpeed = kBaseMaxSpeed;
    float m_maxSpeedBlend = 0.5f;
    float m_force = 0;
    float m_thrustMultiplier = 1.0f;
    platform::Sprite* m_headSprite = nullptr;
    platform::Sprite* m_glowA = nullptr;
    platform::Sprite* m_glowB = nullptr;
    platform::Sprite* m_powerSign = nullptr;
    platform::Sprite* m_shieldSign = nullptr;
    platform::Sprite* m_jumpSignA = nullptr;
    platform::Sprite* m_jumpSignB = nullptr;
    platform::Sprite* m_maceGlowA = nullptr;
    platform::Sprite* m_maceGlowB = nullptr;
    platform::Sprite* m_maceA = nullptr;
    platform::Sprite* m_maceB = nullptr;
    int m_signFirstFrame = 0;
    int m_signEndFrame = 0;
    float m_signFrame = 0;
    float m_signSpeed = 0;
    int m_blinkState = 1;
    int m_blinkCountdown = 0;
    b2Vec2 m_forceDirection{0, 0};
    int m_life = 0;
    unsigned m_framesSinceHit = 0;
    platform::SpriteFrame* m_tailFrames[kTailCount] = {};
    // Outer tails: 11 points smoothed into 21; the middle tail: 7 points as they are.
    static constexpr int kStripCapacity = 2 * kTailBodies - 1;
    b2Vec2 m_tailStrip[kTailCount][kStripCapacity] = {};
    int m_tailStripCount[kTailCount] = {0, 0, 0};
    bool m_shield = false;
    enumJellyPower m_power = JP_NONE;
    int m_powerTimer = 0;
    float m_bubbleMeter = 0;
    int m_dying = 0;
    bool m_poweredTail = false;
    platform::Color4B m_tailColor{255, 255, 255, 255};

    // Jump-ready sign, shared by both sprites.
    JumpSignState m_signState = SIGN_IDLE;
    float m_signOpacity = 0;
    float m_signSpread = 0;
    float m_signScale = 0;
    float m_signPhase = 0;
    int m_signFadeStep = 0;
    JellyTailKeeper* m_tailKeeper = nullptr;
    bool m_tailsSubmitted = false;
};
