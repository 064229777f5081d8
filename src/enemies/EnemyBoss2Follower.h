// The small monsters the second boss releases in pairs: launched from its head, they fly on for
// 120 frames, then home in on the avatar. A spawn glow fades over their first 255 frames.
#pragma once

#include "src/enemies/EnemyFrameAnimation.h"

class EnemyBoss2Follower : public EnemyFrameAnimation {
public:
    EnemyBoss2Follower(platform::Node* parent, float x, float y);
    ~EnemyBoss2Follower() override;
    void preUpdate(JellyFish* avatar) override;
    void onDead() override;

    platform::Sprite* m_spawnGlow = nullptr;
    int m_glowCountdown = 255;

private:
    void removeGlow();
};
