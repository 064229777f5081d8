// The small monsters without a body or tail: a position and velocity of their own (per frame),
// a seek towards the avatar with obstacle and crowd avoidance decided every 7 frames, an
// 8-frame picture loop on the head sprite, the avatar contacts of every monster, and death at
// the first hit. Subclasses: the second boss's followers and the bonus planet's monster babies.
#pragma once

#include "src/enemies/Enemy.h"

namespace platform {
class ParticleSystem;
}

class EnemyFrameAnimation : public Enemy {
public:
    static constexpr int kFrameCount = 8;

    void update(Player* player) override;
    b2Vec2 getPosition() const override { return m_position; }
    void net() override;
    void drawOnly() override {}
    void onHit(int damage) override;
    // After every tail knock.
    virtual void onBounce() {}

    // A launch: no steering decision for 120 frames while it flies on this velocity.
    void setReleaseVelocity(const b2Vec2& v);
    // The display rotation of the head sprite for a heading: the pictures face −x, so the
    // sprite is turned half round from the heading's own angle, head first.
    static float headRotation(const b2Vec2& heading);

    platform::SpriteFrame* const* m_frames = nullptr;
    int m_frameIndex = 0;
    b2Vec2 m_position{0, 0};
    b2Vec2 m_velocity{0, 0};
    b2Vec2 m_frameSteer{0, 0};
    b2Vec2 m_smoothedHeading{0, 0};
    float m_damping = 1.0f;
    int m_releaseTimer = 0;
    int m_frameCount = kFrameCount;
    bool m_stopped = false;
    float m_wigglePhase = 0.05f;

protected:
    // Shared construction once the subclass has set its tuning: the loop's frames, the head
    // sprite on a random frame of it, in play at (x, y).
    void initAnimation(platform::Node* parent, float x, float y, platform::SpriteFrame* const* frames);
    // One particle of an emitter at the head sprite's position.
    void bubble(platform::ParticleSystem* emitter);

private:
    void decideSeek(JellyFish* avatar, float multiplier);
    // True when the contact killed the monster.
    bool avatarContacts(JellyFish* avatar);
};
