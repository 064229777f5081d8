#include "src/enemies/Enemy.h"

#include "src/swarm/SwarmDarts.h"

Enemy::~Enemy() {
    releaseChasingDarts();
}

void Enemy::releaseChasingDarts() {
    for (SwarmDarts* dart : m_chasingDarts) {
        if (dart != nullptr && dart->target == this) dart->releaseTarget();
    }
    m_chasingDarts.clear();
}
