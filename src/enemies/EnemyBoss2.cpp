/*
 * Drives a boss that attacks through followers it launches and then keeps no pointer to. preUpdate
 * runs a timer down to zero, and the next frame spent in the chase state releases a pair and
 * restarts it. The timer stands still while the avatar is absent or dead. Glows, tip, damage and
 * death go through EnemyBossParts.
 */
#include "src/enemies/EnemyBoss2.h"

#include <cmath>

#include "src/enemies/EnemyFrameAnimation.h"
#include "src/enemies/EnemyManager.h"
#include "src/world/JellyFish.h"

EnemyBoss2::EnemyBoss2(platform::Node* parent, float x, float y, int strength) {
    m_kind = KIND_BOSS2;
    EnemyBossParts::tune(*this, strength, 1.0f);
    m_parts.finishConstruction(*this, parent, x, y, "bos_b_head.png", "bos_b_tail.png", "bos_b_tip.png");
    m_followerTimer = 0;
}

EnemyBoss2::~EnemyBoss2() {
    m_parts.freeBody(*this);
}

void EnemyBoss2::preUpdate(JellyFish* avatar) {
    if (avatar != nullptr && avatar->getCurrentLife() > 0) {
        if (m_followerTimer > 0) {
            --m_followerTimer;
        } else if (!m_dying && m_state == STATE_CHASE) {
            const float theta = headAngle();
            const b2Vec2 forward(-std::cos(theta), -std::sin(theta));
            const b2Vec2 head = getPosition();
            // Rotates the unit forward vector by each turn and scales it to 4. At head angle 0
            // forward is (-1, 0), so 0.7 gives about (-3.06, -2.58) and -0.7 gives (-3.06, 2.58).
            for (float turn : {0.7f, -0.7f}) {
                const float c = std::cos(turn), s = std::sin(turn);
                const b2Vec2 launch =
                    4.0f * b2Vec2(c * forward.x - s * forward.y, s * forward.x + c * forward.y);
                static_cast<EnemyFrameAnimation*>(EnemyManager::spawnBoss2Follower(head))
                    ->setReleaseVelocity(launch);
            }
            m_followerTimer = 400;
        }
    }
    m_parts.updateGlows(*this);
    m_parts.updateTip(*this);
    EnemyBossParts::bubbles(*this);
}

void EnemyBoss2::dyingUpdate(Player* player) {
    (void)player;
    m_parts.dyingStep(*this);
}

void EnemyBoss2::onHit(int damage) {
    m_parts.hit(*this, damage);
}

void EnemyBoss2::onDead() {
    EnemyBossParts::deathParticle(*this);
}
