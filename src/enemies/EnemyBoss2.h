// The green planet's boss: while chasing it releases a pair of followers from its head every
// 401 frames, launched forward and 0.7 radians to either side.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBossParts.h"

class EnemyBoss2 : public Enemy {
public:
    EnemyBoss2(platform::Node* parent, float x, float y, int strength);
    ~EnemyBoss2() override;
    void preUpdate(JellyFish* avatar) override;
    void dyingUpdate(Player* player) override;
    void onHit(int damage) override;
    void onDead() override;
    void net() override {}

    EnemyBossParts m_parts;
    int m_followerTimer = 0;
};
