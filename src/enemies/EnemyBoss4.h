// The orange planet's boss: while chasing it drops a burning lava blob from its tail tip every
// 36 frames. A blob burns for 370 frames (hurting the avatar's head and babies, breaking on its
// tails and the stage edge), then cools and fades over 30.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBossParts.h"

class EnemyBoss4 : public Enemy {
public:
    static constexpr int kLava = 16;
    struct t_lava {
        b2Vec2 position{0, 0};
        int life = 0;
        float framePhase = 0;
        b2Vec2 velocity{0, 0};
    };

    EnemyBoss4(platform::Node* parent, float x, float y, int strength);
    ~EnemyBoss4() override;
    void preUpdate(JellyFish* avatar) override;
    void dyingUpdate(Player* player) override;
    void onHit(int damage) override;
    void onDead() override;
    void net() override {}

    EnemyBossParts m_parts;
    t_lava m_lava[kLava];
    platform::Sprite* m_lavaSprites[kLava] = {};
    platform::SpriteFrame* m_lavaFrames[kLava] = {};
    int m_lavaCooldown = 0;
    int m_lastLavaSlot = -1;

private:
    void endLava(int k);
};
