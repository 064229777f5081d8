// Abstract base of every monster of the inner stages: a driven head with a five-segment tail in
// the coarse physics world, a steering brain deciding every 7 frames (wander, chase, flee), the
// contacts with the avatar's head and tails, every way of taking damage (babies, darts, pieces,
// ice, lightning chains, explosive, net, powered tail), death, and drawing (head sprite, tail
// ribbon). The concrete families (warriors, sentinels, bosses, the queen, the frame-animated
// creatures) set the tuning values and pictures and add their own behaviour.
// Works in stage coordinates; bodies are read and written in game units through the body's
// PhysicsScale. Does not own the body: the manager's pools do.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Geometry.h"
#include "src/fx/LightingEffectData.h"
#include "src/world/JellyFish.h"

class EnemyPhysicsEntity;
class Player;
class SwarmDarts;
struct SwarmEntity;
class b2Body;
class b2RevoluteJoint;

namespace platform {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace platform

// Monsters are stored by the block recycler: a stage at its cap loses and replaces several a
// second.
class Enemy : public platform::Recycled {
public:
    enum Kind : int {
        KIND_QUEEN = 0,
        KIND_BOSS1 = 1,
        KIND_BOSS2 = 2,
        KIND_BOSS3 = 3,
        KIND_BOSS4 = 4,
        KIND_SENTINEL = 5,
        KIND_WARRIOR = 6,
        KIND_BOSS2_FOLLOWER = 7,
        KIND_MONSTER_BABY = 8,
    };
    enum State : int { STATE_WANDER = 0, STATE_CHASE = 1, STATE_FLEE = 2 };
    static constexpr int kTailCount = 5;
    // Points of the smoothed tail ribbon (2 × 5 − 1).
    static constexpr int kRibbonPoints = 2 * kTailCount - 1;

    Enemy();
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    virtual float getSpeedMultiplier();
    virtual void preUpdate(JellyFish* avatar) = 0;
    virtual void drawOnly();
    virtual void stabalizedDraw(const b2Vec2& position);
    virtual void hide();
    virtual void unhideAt(const b2Vec2& position);
    virtual void freeze();
    virtual ~Enemy();
    virtual void update(Player* player);
    virtual void dyingUpdate(Player* player) { (void)player; }
    virtual b2Vec2 getPosition() const;
    virtual void onHit(int damage) = 0;
    virtual void onDead() = 0;
    virtual void net();

    // --- operations shared by every family -----------------------------------------------------
    void commonInit(platform::Node* parent, float x, float y);
    void teleport(const b2Vec2& position);
    float calculateFollowAngularVel(const b2Vec2& direction) const;
    b2Vec2 calculateObstacleAvoidanceVec(const b2Vec2& position, const b2Vec2& velocity,
                                         const b2Vec2& heading) const;
    bool commonHit(int damage, enumJellyPower power);
    bool directHit(int damage);
    void commonOnDead();
    virtual void onGoToDying();
    bool lightingStrike();
    void lightingCheck();
    // True when a dart hit (and possibly killed) this monster.
    bool dartsCollisionCheck(const b2Vec2& position);
    void triggerRepelling();
    // Remembers a dart that took this monster as its target; darts that have since turned to
    // another target are forgotten here, so the list holds only the darts chasing it now.
    void addChasingDarts(SwarmDarts* dart);
    // Darts whose target is this monster now.
    int chasingDartCount() const;
    // Every dart chasing this enemy forgets it (it is dying or being destroyed).
    void releaseChasingDarts();

    // Attaches a pooled body (its head and tail pointers) or detaches it (none).
    void attachBody(EnemyPhysicsEntity* body);
    // Hands an attached pooled body back to its pool (kinds 5 and 6) and forgets it; at most
    // once per body.
    void returnBodyToPool();

    bool isBoss() const { return m_kind >= KIND_BOSS1 && m_kind <= KIND_BOSS4; }
    bool usesPooledBody() const { return m_kind == KIND_SENTINEL || m_kind == KIND_WARRIOR; }
    bool isDead() const { return m_life < 1; }

    // Angle between two unit vectors, radians; rounding can push their dot product just past
    // ±1, which acos would answer with NaN.
    static float angleBetween(const b2Vec2& a, const b2Vec2& b);
    // Stage position to display position (doubled on tablets).
    static b2Vec2 toDisplay(const b2Vec2& p);

    // --- body, in game units -------------------------------------------------------------------
    b2Vec2 headVelocity() const;
    void setHeadVelocity(const b2Vec2& v);
    float headAngle() const;
    float headAngularVelocity() const;
    void setHeadAngularVelocity(float w);
    b2Vec2 tailPosition(int i) const;
    void stopBodies();

    EnemyPhysicsEntity* m_physicsEntity = nullptr;
    b2Body* m_headBody = nullptr;
    b2Body* m_tailBodies[kTailCount] = {};
    b2RevoluteJoint* m_joints[kTailCount] = {};
    bool m_slowed = false;
    platform::Sprite* m_sprite = nullptr;
    platform::SpriteFrame* m_tailFrame = nullptr;
    platform::SpriteFrame* m_headFrame = nullptr;
    b2Vec2 m_steer{0, 0};
    b2Vec2 m_home{0, 0};
    b2Vec2 m_wanderTarget{0, 0};
    float m_speed = 0;
    float m_detectRange = 250;
    float m_nearRange = 100;
    float m_giveUpRange = 380;
    float m_viewCosine = 0;
    int m_wiggleCountdown = 0;
    int m_wiggleSide = 0;
    int m_decisionCountdown = 0;
    int m_fleeCountdown = 0;
    int m_life = 1;
    int m_maxLife = 1;
    bool m_lunging = false;
    int m_state = STATE_WANDER;
    int m_tailContactFrames = 600;
    float m_wanderSpeed = 0;
    float m_chaseStartSpeed = 0;
    float m_chaseMinSpeed = 0;
    float m_chaseSpeedDecay = 0;
    float m_lungeSpeed = 0;
    float m_turnGain1 = 0;
    float m_turnGain2 = 0;
    float m_turnGain3 = 0;
    float m_speedCap = 0;
    float m_speedCapBase = 0;
    float m_headHitRangeSq = 0;
    float m_tailHitRangeSq = 0;
    float m_babyHitRangeSq = 0;
    float m_maxTurn = 1;
    float m_knockback = 0;
    float m_flankLead = 0;
    float m_chaseLead = 0;
    int m_wigglePeriod1 = 3;
    int m_wigglePeriod2 = 2;
    int m_wigglePeriod3 = 1;
    float m_wiggleAmplitude = 0;
    float m_headAnchorX = 0.5f;
    int m_kind = KIND_SENTINEL;
    bool m_hidden = false;
    b2Vec2 m_hiddenPosition{0, 0};
    bool m_frozen = false;
    int m_freezePhase = 0;
    int m_freezeFrames = 0;
    b2Vec2 m_frozenVelocity{0, 0};
    platform::Sprite* m_iceSprite = nullptr;
    platform::Sprite* m_netSprite = nullptr;
    bool m_netted = false;
    int m_struckCountdown = 0;
    bool m_struck = false;
    LightingEffectData m_strikeEffects[3];
    Enemy* m_strikeTargets[3] = {};
    int m_strikeCount = 0;
    int m_strikeTimer = 0;
    b2Vec2 m_knockbackImpulse{0, 0};
    float m_bubbleMeter = 0;
    b2Vec2 m_toAvatar{0, 0};
    b2Vec2 m_ribbonPoints[kRibbonPoints] = {};
    int m_ribbonPointCount = 0;
    bool m_dying = false;
    bool m_finished = false;
    bool m_targetsBaby = false;
    SwarmEntity* m_targetBaby = nullptr;
    platform::Color4B m_ribbonColour{255, 255, 255, 255};
    std::vector<SwarmDarts*, platform::RecyclingAllocator<SwarmDarts*>> m_chasingDarts;

protected:
    // The steering decision, every 7 frames.
    void decide(const b2Vec2& position, b2Vec2& velocity, float multiplier, JellyFish* avatar);
    // One frame of the ice, instead of the normal update.
    void iceUpdate(JellyFish* avatar);
    void drawRibbon(bool drag);
    // A sprite of the head's parent sheet at the head sprite's position (ice, net).
    platform::Sprite* makeOverlay(const char* frame, platform::Node* sheet);

private:
    void steerWander(const b2Vec2& position, const b2Vec2& heading, const b2Vec2& avatarAt, float distance,
                     const b2Vec2& toward, bool avatarGone);
    void steerChase(const b2Vec2& position, const b2Vec2& heading, const b2Vec2& toward, float distance,
                    float multiplier, JellyFish* avatar);
    void steerFlee(const b2Vec2& position, b2Vec2& velocity, const b2Vec2& heading, const b2Vec2& toward);
    void wiggle(const b2Vec2& toward);
    bool runContacts(JellyFish* avatar, const b2Vec2& position);
    void killedBy(int damage);
};
