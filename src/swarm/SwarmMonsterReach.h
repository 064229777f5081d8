// The monsters the swarm can bite into during one update, read once: each live monster's place
// and bite reach in the manager's list order, so the per-baby contact test walks a flat array
// instead of asking every monster for its place again for every baby. The test itself is the
// manager's (EnemyManager::collisionCheckAndLifeDeduct): the first monster in list order that
// is visible, not struck, alive, within reach and not the one that bit this baby less than a
// second ago bites it. A bite may change any monster (a death, a spawn, a move), so the array is
// read again after each one.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

class Enemy;
struct SwarmEntity;

class SwarmMonsterReach {
public:
    SwarmMonsterReach();
    // Reads the manager's monsters as they stand now.
    void gather();
    // True when a monster bit the baby (its hit taken, the baby's contact noted).
    bool collisionCheckAndLifeDeduct(SwarmEntity* baby);

private:
    struct Slot {
        Enemy* enemy;
        b2Vec2 position;
        float reachSq;
    };
    std::vector<Slot> m_slots;
};
