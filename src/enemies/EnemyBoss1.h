// The blue planet's boss: while chasing it fires rings of six spikes every 181 frames, crawling
// for the 30 frames before each volley. Spikes hurt the avatar's head and babies, and break on
// the avatar's tails and at the stage edge.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBossParts.h"

class EnemyBoss1 : public Enemy {
public:
    static constexpr int kSpikes = 6;
    struct t_spike {
        b2Vec2 position{0, 0};
        b2Vec2 velocity{0, 0};
        int active = 0;
    };

    EnemyBoss1(platform::Node* parent, float x, float y, int strength);
    ~EnemyBoss1() override;
    void preUpdate(JellyFish* avatar) override;
    void dyingUpdate(Player* player) override;
    void onHit(int damage) override;
    void onDead() override;
    void net() override {}

    EnemyBossParts m_parts;
    t_spike m_spikes[kSpikes];
    platform::Sprite* m_spikeSprites[kSpikes] = {};
    int m_spikeCooldown = 0;

private:
    void endSpike(int k);
};
