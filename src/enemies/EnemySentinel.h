// The four sentinel classes (kind 5), one per planet family: the base monster's steering with
// the sentinels' tuning and slower speed multiplier, their own pictures and death particles. The third draws
// its body as five segment sprites instead of a ribbon.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemySegments.h"

class EnemySentinel : public Enemy {
public:
    EnemySentinel(platform::Node* parent, float x, float y);
    // The tutorial's monsters: chasing from the first frame, giving up only beyond 500.
    void setTutorialMode();
    ~EnemySentinel() override;
    float getSpeedMultiplier() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};

class EnemySentinel2 : public Enemy {
public:
    EnemySentinel2(platform::Node* parent, float x, float y);
    ~EnemySentinel2() override;
    float getSpeedMultiplier() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};

class EnemySentinel3 : public Enemy {
public:
    EnemySentinel3(platform::Node* parent, float x, float y);
    ~EnemySentinel3() override;
    float getSpeedMultiplier() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void drawOnly() override {}
    void stabalizedDraw(const b2Vec2& position) override;
    void hide() override;
    void unhideAt(const b2Vec2& position) override;
    void onHit(int damage) override;
    void onDead() override;
    const EnemySegments& segments() const { return m_segments; }

private:
    EnemySegments m_segments;
};

class EnemySentinel4 : public Enemy {
public:
    EnemySentinel4(platform::Node* parent, float x, float y);
    ~EnemySentinel4() override;
    float getSpeedMultiplier() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};
