// The bonus planet's small monsters, hatched from its eggs: they home in on the avatar while
// near the camera and stand still, unanimated, while far from it. A tail knock weakens their
// steering to a fifth for 100 frames.
#pragma once

#include "src/enemies/EnemyFrameAnimation.h"

class EnemyMonsterBaby : public EnemyFrameAnimation {
public:
    EnemyMonsterBaby(platform::Node* parent, float x, float y);
    ~EnemyMonsterBaby() override;
    void preUpdate(JellyFish* avatar) override;
    void onDead() override {}
    void onBounce() override { m_bounceCountdown = 100; }

    int m_bounceCountdown = 0;
};
