// Abstract base of every monster of the inner stages: the state the enemy manager, the swarm,
// the indicators and the avatar read, and the operations they call. The concrete families
// (warriors, sentinels, bosses, the queen, the frame-animated creatures) supply the behaviour.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

class EnemyPhysicsEntity;
class JellyFish;
class Player;
class SwarmDarts;

namespace platform {
class Sprite;
}

class Enemy {
public:
    enum Kind : int {
        KIND_QUEEN = 0,
        KIND_BOSS1 = 1,
        KIND_BOSS4 = 4,
        KIND_SENTINEL = 5,
        KIND_WARRIOR = 6,
        KIND_BOSS2_FOLLOWER = 7,
        KIND_MONSTER_BABY = 8,
    };

    Enemy() = default;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;
    virtual ~Enemy();

    virtual float getSpeedMultiplier() { return 1.0f; }
    virtual void preUpdate(JellyFish* avatar) = 0;
    virtual void drawOnly() = 0;
    virtual void update(Player* player) = 0;
    virtual void dyingUpdate(Player* player) { (void)player; }
    virtual b2Vec2 getPosition() const = 0;
    virtual void onHit(int damage) = 0;
    virtual void onDead() = 0;
    virtual void net() = 0;
    virtual void triggerRepelling() = 0;
    virtual void onGoToDying() {}

    bool isBoss() const { return m_kind >= KIND_BOSS1 && m_kind <= KIND_BOSS4; }
    void addChasingDarts(SwarmDarts* dart) { m_chasingDarts.push_back(dart); }
    // Every dart chasing this enemy forgets it (it is dying or being destroyed).
    void releaseChasingDarts();

    EnemyPhysicsEntity* m_physicsEntity = nullptr;
    platform::Sprite* m_sprite = nullptr;
    int m_decisionCountdown = 0;
    int m_life = 1;
    int m_maxLife = 1;
    float m_babyHitRangeSq = 0;
    int m_kind = KIND_SENTINEL;
    bool m_hidden = false;
    b2Vec2 m_hiddenPosition{0, 0};
    bool m_struck = false;
    bool m_dying = false;
    bool m_finished = false;
    std::vector<SwarmDarts*> m_chasingDarts;
};
