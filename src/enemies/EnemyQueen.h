// The bonus planet's queen: a big monster with a glowing belly and six beating fins that spits
// bursts of bullets at the avatar when it lies ahead of her (110 frames of bursts, a shot every
// 15 frames, then 150 frames of pause), crawling while she fires. Bullets burst on the avatar's
// head (hurting it), on its tails and at the stage edge; they never touch babies.
#pragma once

#include "src/enemies/Enemy.h"

class EnemyQueen : public Enemy {
public:
    // Bullets in flight at most: three bursts of eight crossing the whole stage.
    static constexpr int kBullets = 32;
    static constexpr int kFins = 6;
    struct t_bullet {
        b2Vec2 position{0, 0};
        b2Vec2 velocity{0, 0};
        platform::Sprite* sprite = nullptr;
        float framePhase = 0;
        bool active = false;
        unsigned order = 0;  // creation order, for walking bullets oldest first
    };

    EnemyQueen(platform::Node* parent, float x, float y);
    ~EnemyQueen() override;
    void preUpdate(JellyFish* avatar) override;
    void onHit(int damage) override;
    void onDead() override {}

    int activeBullets() const;

    platform::Sprite* m_belly = nullptr;
    platform::Sprite* m_fins[kFins] = {};
    platform::Sprite* m_bellyGlow = nullptr;
    float m_finPhases[3] = {0.0f, 0.3f, 0.6f};
    platform::SpriteFrame* m_bulletFrames[6] = {};
    t_bullet m_bullets[kBullets];
    int m_shotCountdown = 0;
    int m_burstFrames = 0;
    int m_pauseFrames = 0;

private:
    void fire(const b2Vec2& head, float theta);
    void endBullet(t_bullet& bullet);
    void flyBullets(JellyFish* avatar);
    unsigned m_nextOrder = 0;
};
