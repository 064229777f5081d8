/*
 * Forwards the score keeper's requests to the game's objects, looking up the target again on each
 * call so that no pointer is held between calls. Scene and layer requests start from
 * GameScene::running(), avatar requests from Player::m_instance; the egg, power-up and tutorial
 * monster requests go straight to static functions.
 */
#include "src/progress/ScoreKeeperLinks.h"

#include "src/app/GameScene.h"
#include "src/enemies/EnemyManager.h"
#include "src/swarm/ConsumableManager.h"
#include "src/world/GameLayer.h"
#include "src/world/InnerSphere.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace ScoreKeeperLinks {

namespace {

GameLayer* runningLayer() {
    GameScene* scene = GameScene::running();
    return scene != nullptr ? scene->getLayer() : nullptr;
}

JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

}  // namespace

void showGameOver() {
    if (GameScene* scene = GameScene::running()) scene->setupGameOver(false);
}

void startShake() {
    if (GameLayer* layer = runningLayer()) layer->setShake(true);
}

void initBreakaway() {
    if (GameLayer* layer = runningLayer()) layer->initBreakaway();
}

void breakBonusEgg() {
    GameLayer* layer = runningLayer();
    // A layer that has no inner sphere is passed over in the same way as a missing layer.
    if (layer != nullptr && layer->getInnerSphere() != nullptr) layer->getInnerSphere()->breakBonusEgg();
}

void randomExplodeEnemyEgg() {
    ConsumableManager::randomExplodeEnemyEgg();
}

void explodeAllEnemyEgg() {
    ConsumableManager::explodeAllEnemyEgg();
}

void spawnExplosivePowerUp() {
    ConsumableManager::spawnExplosivePowerUp();
}

void spawnTutorialMonsters(int32_t count) {
    EnemyManager::spawnTutorialMonsters(count);
}

bool avatarHasPower() {
    const JellyFish* jelly = avatar();
    // Without an avatar the answer is false, the same as for an avatar whose current power is 0.
    return jelly != nullptr && jelly->getCurrentPower() != 0;
}

void avatarSpeedChanged() {
    if (JellyFish* jelly = avatar()) jelly->updateMaxAndThrustSpeed();
}

}  // namespace ScoreKeeperLinks
