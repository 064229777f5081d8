/*
 * Copies the monsters able to bite into a flat list and lets at most one bite a baby per call,
 * rebuilding the list after a bite.
 */
#include "src/swarm/SwarmMonsterReach.h"

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/swarm/SwarmEntity.h"

SwarmMonsterReach::SwarmMonsterReach() {
    // A full stage and the bonus planet's monster babies; more only grows it once.
    m_slots.reserve(512);
}

void SwarmMonsterReach::gather() {
    m_slots.clear();
    for (Enemy* enemy : EnemyManager::m_enemyList) {
        if (enemy->m_hidden || enemy->m_struck || enemy->m_life <= 0) continue;
        m_slots.push_back({enemy, enemy->getPosition(), enemy->m_babyHitRangeSq});
    }
}

bool SwarmMonsterReach::collisionCheckAndLifeDeduct(SwarmEntity* baby) {
    if (baby == nullptr) return false;
    const b2Vec2 at = baby->position;
    for (const Slot& slot : m_slots) {
        if ((slot.position - at).LengthSquared() > slot.reachSq) continue;
        Enemy* enemy = slot.enemy;
        // The slot dates from the last gather, so the monster's present state is asked again
        // before it bites.
        if (enemy->m_hidden || enemy->m_struck || enemy->m_life <= 0) continue;
        // Only the latest biter is remembered, so a different monster may bite at once.
        if (baby->lastContact == enemy && baby->framesSinceContact <= 59) continue;
        baby->lastContact = enemy;
        baby->framesSinceContact = 0;
        enemy->onHit(1);
        gather();
        return true;
    }
    return false;
}
