// The purple planet's boss: it hunts babies, and while chasing seizes a baby (or the avatar)
// in reach of its mouth with a lightning bolt, may chain one more target beyond the first,
// holds them for 16 frames and hurts them as it lets go. Its body is drawn as five segment
// pictures. A seized avatar cannot be hurt by anything else meanwhile.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBossParts.h"
#include "src/enemies/EnemySegments.h"
#include "src/fx/LightingEffectData.h"

class EnemyBoss3 : public Enemy {
public:
    static constexpr int kBolts = 10;
    static constexpr int kMaxHeld = 2;

    EnemyBoss3(platform::Node* parent, float x, float y, int strength);
    ~EnemyBoss3() override;
    void preUpdate(JellyFish* avatar) override;
    void drawOnly() override {}
    void stabalizedDraw(const b2Vec2& position) override;
    void dyingUpdate(Player* player) override;
    void onHit(int damage) override;
    void onDead() override;
    void net() override {}

    // The bolt's shape for its length: subdivision depth 4 to 6, first displacement 10 to 62.5.
    static void calculateDepthMag(const b2Vec2& from, const b2Vec2& to, int& depth, float& displacement);

    EnemyBossParts m_parts;
    EnemySegments m_segments;
    platform::Sprite* m_light = nullptr;
    platform::SpriteFrame* m_lightFrames[8] = {};
    int m_lightFrameIndex = 0;
    int m_grabCooldown = 0;
    int m_slowCountdown = 0;
    LightingEffectData m_bolts[kBolts];
    int m_boltAlphas[kBolts] = {};
    int m_boltToggle = 0;
    int m_strikeFrames = 0;
    int m_grabState = 0;
    b2Vec2 m_avatarPosition{0, 0};
    // Held targets in order; a null entry is the avatar.
    SwarmEntity* m_held[kMaxHeld] = {};
    int m_heldCount = 0;
    bool m_chainExtended = false;
    b2Vec2 m_boltDirection{0, 0};
    int m_grabCooldownReset = 200;

private:
    b2Vec2 targetPosition(int i) const;
    void seize(SwarmEntity* baby, const b2Vec2& direction, JellyFish* avatar);
    void hold(JellyFish* avatar, const b2Vec2& mouth);
    void releaseHeld(JellyFish* avatar, bool hurt);
};
