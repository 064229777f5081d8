// The four warrior classes (kind 6), one per planet family: the base monster's steering with
// the warriors' tuning, their own pictures and death particles. The third draws its body as
// five segment sprites instead of a ribbon.
#pragma once

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemySegments.h"

class EnemyWarrior : public Enemy {
public:
    EnemyWarrior(platform::Node* parent, float x, float y);
    ~EnemyWarrior() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};

class EnemyWarrior2 : public Enemy {
public:
    EnemyWarrior2(platform::Node* parent, float x, float y);
    ~EnemyWarrior2() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};

class EnemyWarrior3 : public Enemy {
public:
    EnemyWarrior3(platform::Node* parent, float x, float y);
    ~EnemyWarrior3() override;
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

class EnemyWarrior4 : public Enemy {
public:
    EnemyWarrior4(platform::Node* parent, float x, float y);
    ~EnemyWarrior4() override;
    void preUpdate(JellyFish* avatar) override { (void)avatar; }
    void onHit(int damage) override;
    void onDead() override;
};
