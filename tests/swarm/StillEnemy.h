// A monster that stays where the test puts it and counts the blows it takes: enough of one for
// the swarm's contact test and the darts' target search, which only read a monster's place,
// kind, reach and life. Members are declared without override on purpose: the monster base
// grows while the families are built, and these stay valid whichever of them are virtual.
#pragma once

#include <box2d/b2_math.h>

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"

namespace swarm_test {

class StillEnemy : public Enemy {
public:
    StillEnemy(const b2Vec2& at, int kind) : m_at(at) {
        m_kind = kind;
        m_life = 1000;
        m_maxLife = 1000;
        m_babyHitRangeSq = 400;
    }
    void preUpdate(JellyFish*) {}
    void drawOnly() {}
    void update(Player*) {}
    b2Vec2 getPosition() const { return m_at; }
    void onHit(int damage) {
        m_life -= damage;
        ++m_blows;
    }
    void onDead() {}
    void net() {}
    void triggerRepelling() {}

    b2Vec2 m_at;
    int m_blows = 0;
};

// Puts still monsters in the manager's live list for one test and takes them out again.
class StillEnemies {
public:
    ~StillEnemies() {
        for (StillEnemy* enemy : m_mine) {
            EnemyManager::m_enemyList.remove(enemy);
            delete enemy;
        }
    }
    StillEnemy* add(const b2Vec2& at, int kind) {
        auto* enemy = new StillEnemy(at, kind);
        m_mine.push_back(enemy);
        EnemyManager::m_enemyList.push_back(enemy);
        return enemy;
    }
    void moveAllTo(const b2Vec2& at) {
        for (StillEnemy* enemy : m_mine) enemy->m_at = at;
    }

private:
    std::list<StillEnemy*> m_mine;
};

}  // namespace swarm_test
