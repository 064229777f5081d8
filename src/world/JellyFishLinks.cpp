/*
 * Passes the avatar's questions and events on as single calls and keeps no state of its own. Where
 * an object is reached through a pointer, the pointer is tested at the moment of the call and not
 * cached, so that object may come and go between calls. Without it a question gets 0 or false and
 * an event is dropped.
 */
#include "src/world/JellyFishLinks.h"

#include "src/app/ZoruGlobal.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/FlashEffect.h"
#include "src/fx/ParticleMgr.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/TailPowerBounce.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmPool.h"
#include "src/ui/ScoreUI.h"
#include "src/world/Player.h"

namespace jellyLinks {

int swarmSpeedCount() {
    if (ZoruGlobal::m_bonusPlanetMode) {
        // The cast drops any fraction, so a combo speed of 3.9 would count as 3.
        return ScoreKeeper::m_instance != nullptr ? int(ScoreKeeper::m_instance->getComboBonusPlanetSpeed())
                                                  : 0;
    }
    return SwarmPool::getBabiesCount();
}

bool isOKToJump() {
    return ScoreUI::m_instance != nullptr && ScoreUI::m_instance->isOKToJump();
}

bool isUncontrolable() {
    // With no player the answer is false, which means the avatar counts as controllable.
    return Player::m_instance != nullptr && Player::m_instance->isUncontrolable();
}

void setLife(int life) {
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->setLife(life, false);
}

void markGotHit() {
    if (ScoreKeeper::m_instance != nullptr) ScoreKeeper::m_instance->m_wasHitInZone = true;
}

void tutorialGotHit() {
    if (ScoreKeeper::m_instance != nullptr) ScoreKeeper::m_instance->interactiveTutorial_gotHit();
}

void reduceBonusPlanetLife() {
    if (ScoreKeeper::m_instance != nullptr) ScoreKeeper::m_instance->reduceBonusPlanetLife();
}

void triggerGameOver() {
    if (ScoreKeeper::m_instance != nullptr) ScoreKeeper::m_instance->triggerGameOver();
}

void flash() {
    if (ZoruGlobal::m_flashEffect != nullptr) ZoruGlobal::m_flashEffect->trigger();
}

void shieldBreaking(const b2Vec2& position) {
    PlayOnceSpriteManager::jellyShieldBreaking(position);
}

void triggerParticle(int id, const b2Vec2& position) {
    if (ParticleMgr::m_instance != nullptr) ParticleMgr::m_instance->triggerParticle(id, position, true);
}

void tailBounce(const b2Vec2& position, bool mace) {
    // Tested before either effect is built, so without the batch node nothing is allocated or
    // queued.
    if (ZoruGlobal::m_batchNode02 == nullptr) return;
    if (mace) {
        AnimatedQuadManager::add(new TailPowerBounce2(position.x, position.y));
    } else {
        AnimatedQuadManager::add(new TailPowerBounce(position.x, position.y));
    }
}

}  // namespace jellyLinks
