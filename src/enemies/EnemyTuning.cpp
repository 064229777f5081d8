/*
 * Fills in the numbers that set ordinary monsters apart and finishes their construction. A
 * constructor applies its tuning first and then calls finishOrdinary, which loads the pictures,
 * runs the common setup and hides the monster. The stage's speed multiplier is read from
 * EnemyManager: warriors take it once when tuned, while the sentinel multiplier is worked out
 * afresh on each call.
 */
#include "src/enemies/EnemyTuning.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/fx/ParticleMgr.h"
#include "src/progress/UserPref.h"

namespace EnemyTuning {

namespace {

void applyShared(Enemy& e) {
    e.m_chaseSpeedDecay = 0.03f;
    e.m_maxTurn = 1.0f;
    e.m_wigglePeriod1 = 3;
    e.m_wigglePeriod2 = 2;
    e.m_wigglePeriod3 = 1;
    e.m_wiggleAmplitude = 0.5f;
    e.m_detectRange = 250.0f;
    e.m_giveUpRange = 380.0f;
}

}  // namespace

void applyWarrior(Enemy& e) {
    const float s = EnemyManager::m_stageEnemySpeedMultiplier;
    applyShared(e);
    e.m_kind = Enemy::KIND_WARRIOR;
    const bool advanced =
        UserPref::m_instance != nullptr && UserPref::m_instance->getGameMode() == GAME_MODE_ADVANCED;
    // Without preferences loaded the monster gets the lower life.
    e.m_life = e.m_maxLife = advanced ? 8 : 6;
    e.m_wanderSpeed = 3.0f;
    e.m_chaseStartSpeed = 6.3f;
    e.m_chaseMinSpeed = 4.0f;
    e.m_lungeSpeed = 7.2f;
    e.m_turnGain1 = 3.5f;
    e.m_turnGain2 = 5.0f;
    e.m_turnGain3 = 6.5f;
    e.m_speedCap = e.m_speedCapBase = 210.0f;
    // The hit ranges are stored squared, here 18, 25 and 18 units, to be compared with squared
    // distances.
    e.m_headHitRangeSq = 324.0f;
    e.m_tailHitRangeSq = 625.0f;
    e.m_babyHitRangeSq = 324.0f;
    e.m_knockback = 250.0f;
    // Blends linearly from 0.29 at multiplier 0 to 0.25 at 1, so 0.5 gives 0.27.
    e.m_flankLead = 0.25f * s + 0.29f * (1.0f - s);
    e.m_chaseLead = 0.1f * s + 0.12f * (1.0f - s);
    e.m_nearRange = 110.0f;
    e.m_viewCosine = -0.4f;
}

void applySentinel(Enemy& e) {
    applyShared(e);
    e.m_kind = Enemy::KIND_SENTINEL;
    e.m_life = e.m_maxLife = 3;
    e.m_wanderSpeed = 2.5f;
    e.m_chaseStartSpeed = 6.0f;
    e.m_chaseMinSpeed = 3.8f;
    e.m_lungeSpeed = 7.0f;
    e.m_turnGain1 = 3.0f;
    e.m_turnGain2 = 4.5f;
    e.m_turnGain3 = 6.0f;
    e.m_speedCap = e.m_speedCapBase = 180.0f;
    e.m_headHitRangeSq = 225.0f;
    e.m_tailHitRangeSq = 400.0f;
    e.m_babyHitRangeSq = 225.0f;
    e.m_knockback = 550.0f;
    e.m_flankLead = 0.4f;
    e.m_chaseLead = 0.2f;
    e.m_nearRange = 90.0f;
    e.m_viewCosine = -0.2f;
}

float sentinelSpeedMultiplier() {
    const float s = EnemyManager::m_stageEnemySpeedMultiplier;
    const float n = float(std::min(100, EnemyManager::babiesCount()));
    // Equals (0.6 + 0.005n) * (0.85 + 0.15s), so it grows with both the babies and the stage. With
    // s at 0.5 and 40 babies that is 0.8 * 0.925 = 0.74. Babies beyond 100 add nothing, which caps
    // it at 1.1 when s is 1.
    return 0.6f * s + 0.51f * (1.0f - s) + 0.005f * n * s + 0.00425f * n * (1.0f - s);
}

platform::SpriteFrame* lookUpFrame(const char* name) {
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
    if (frame == nullptr) {
        // One line per missing picture, not one per monster that wants it.
        static std::set<std::string> reported;
        if (reported.insert(name).second) std::printf("monster picture missing: %s\n", name);
        return nullptr;
    }
    // The caller receives its own reference and must release it.
    frame->retain();
    return frame;
}

void finishOrdinary(Enemy& e, platform::Node* parent, float x, float y, const char* head, const char* tail,
                    float headAnchorX) {
    e.m_headAnchorX = headAnchorX;
    // Frames and anchor are set before commonInit so that they are in place when the common setup
    // runs.
    e.m_headFrame = lookUpFrame(head);
    e.m_tailFrame = tail != nullptr ? lookUpFrame(tail) : nullptr;
    e.commonInit(parent, x, y);
    e.m_hidden = true;
    e.hide();
}

void deathParticle(const Enemy& e, int particle) {
    // A monster that dies frozen shows no particle from here.
    if (e.m_frozen || ParticleMgr::m_instance == nullptr) return;
    ParticleMgr::m_instance->triggerParticle(particle, Enemy::toDisplay(e.getPosition()), true);
}

}  // namespace EnemyTuning
