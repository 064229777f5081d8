// The score keeper's calls into the stage, the avatar, the enemies and the scene, gathered in
// one place so that the scoring rules read without the world's headers. Each does nothing when
// the object it reaches does not exist (no running game scene, no stage, no avatar).
#pragma once

#include <cstdint>

namespace ScoreKeeperLinks {

// The running game scene shows its game-over panel.
void showGameOver();
// The game layer shakes the screen.
void startShake();
// The bonus planet breaks apart (white flash, then the avatar is thrown out).
void initBreakaway();
// The inner stage's bonus egg breaks open (the key phase begins).
void breakBonusEgg();
void randomExplodeEnemyEgg();
void explodeAllEnemyEgg();
void spawnExplosivePowerUp();
void spawnTutorialMonsters(int32_t count);
// The avatar has a timed power now.
bool avatarHasPower();
// The avatar recomputes its speeds (the bonus combo speed changed).
void avatarSpeedChanged();

}  // namespace ScoreKeeperLinks
