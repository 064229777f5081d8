// The two frame-animated monsters: the second boss's followers and the monster babies.
#include <cstdlib>

#include "platform/core/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyBoss2Follower.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyMonsterBaby.h"
#include "src/fx/ParticleMgr.h"
#include "src/world/Player.h"

namespace {

// lrand48 gives 0 to 2^31 - 1 and the factor is about 1/2^31, so the result runs from 0 up to 1.
// Rounding to float lets the very highest draws reach 1 itself.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

// The hit ranges are squares, to be compared with squared distances: 144 means 12 units, 280 about
// 16.7. With a life of 1, one point of damage is enough to kill.
void tuneSmall(Enemy& e, int kind, float strength, float cap, float knockback) {
    e.m_kind = kind;
    e.m_life = e.m_maxLife = 1;
    e.m_chaseStartSpeed = strength;
    e.m_speedCap = e.m_speedCapBase = cap;
    e.m_headHitRangeSq = 144.0f;
    e.m_tailHitRangeSq = 280.0f;
    e.m_babyHitRangeSq = 144.0f;
    e.m_knockback = knockback;
    e.m_headAnchorX = 0.6f;
    e.m_state = Enemy::STATE_CHASE;
}

}  // namespace

// --- followers ----------------------------------------------------------------------------------

EnemyBoss2Follower::EnemyBoss2Follower(platform::Node* parent, float x, float y) {
    tuneSmall(*this, KIND_BOSS2_FOLLOWER, 0.07f, 2.5f, 3.0f);
    m_damping = 0.985f;
    initAnimation(parent, x, y, EnemyManager::m_boss2FollowerAnimFrame);
    m_state = STATE_CHASE;
    m_spawnGlow = platform::Sprite::createWithSpriteFrameName("baby_glow.png");
    if (m_spawnGlow != nullptr) {
        // This reference keeps the glow valid until removeGlow releases it, whatever the batch
        // node does with its child.
        m_spawnGlow->retain();
        m_spawnGlow->setOpacity(255);
        m_spawnGlow->setScale(2.5f);
        if (m_sprite != nullptr) m_spawnGlow->setPosition(m_sprite->getPosition());
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(m_spawnGlow, 0);
    }
    // The countdown doubles as the glow's opacity, so it starts at the full 255 and fades by one
    // step per preUpdate.
    m_glowCountdown = 255;
}

EnemyBoss2Follower::~EnemyBoss2Follower() {
    removeGlow();
}

// Runs when the countdown ends and again from the destructor. Clearing the pointer makes the
// second call do nothing, so the reference is released once.
void EnemyBoss2Follower::removeGlow() {
    if (m_spawnGlow == nullptr) return;
    m_spawnGlow->removeFromParentAndCleanup(true);
    m_spawnGlow->release();
    m_spawnGlow = nullptr;
}

void EnemyBoss2Follower::preUpdate(JellyFish* avatar) {
    (void)avatar;
    if (uniform01() < 0.065f) bubble(ZoruGlobal::m_bubbleParticle);
    // The first call takes 255 to 254 and sets that opacity; the call that takes 1 to 0 removes
    // the glow instead. After that the countdown stays at 0 and neither branch runs.
    if (m_glowCountdown > 0 && --m_glowCountdown == 0) {
        removeGlow();
    } else if (m_spawnGlow != nullptr && m_glowCountdown > 0) {
        m_spawnGlow->setOpacity(uint8_t(m_glowCountdown));
        if (m_sprite != nullptr) m_spawnGlow->setPosition(m_sprite->getPosition());
    }
}

void EnemyBoss2Follower::onDead() {
    if (ParticleMgr::m_instance != nullptr)
        ParticleMgr::m_instance->triggerParticle(4, toDisplay(m_position), true);
}

// --- monster babies -----------------------------------------------------------------------------

EnemyMonsterBaby::EnemyMonsterBaby(platform::Node* parent, float x, float y) {
    tuneSmall(*this, KIND_MONSTER_BABY, 0.04f, 3.0f, 5.0f);
    m_damping = 0.99f;
    initAnimation(parent, x, y, EnemyManager::m_monsterBabyAnimFrame);
    m_state = STATE_CHASE;
    m_bounceCountdown = 0;
}

EnemyMonsterBaby::~EnemyMonsterBaby() = default;

void EnemyMonsterBaby::preUpdate(JellyFish* avatar) {
    (void)avatar;
    if (m_bounceCountdown >= 1) {
        --m_bounceCountdown;
        m_slowed = true;
    } else {
        m_slowed = false;
    }
    float cx = 0, cy = 0, cz = 0;
    Player* player = Player::m_instance;
    if (player != nullptr && player->m_camera != nullptr) player->m_camera->getCenterXYZ(&cx, &cy, &cz);
    // Monster positions are in stage units, while the camera centre on an iPad is at twice that
    // scale, so it is halved before the two are compared.
    if (isiPad()) {
        cx *= 0.5f;
        cy *= 0.5f;
    }
    const float dx = cx - m_position.x, dy = cy - m_position.y;
    // The limits are 290 and 210 squared: a box around the camera centre, not a circle. A baby 300
    // units to the side is stopped and gives off no bubbles, and it moves again once the box
    // reaches it.
    if (dx * dx <= 84100.0f && dy * dy <= 44100.0f) {
        m_stopped = false;
        if (uniform01() < 0.065f) bubble(ZoruGlobal::m_bubbleParticleSmall);
    } else {
        m_stopped = true;
    }
}
