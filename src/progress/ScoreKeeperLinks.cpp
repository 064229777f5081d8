#include "src/progress/ScoreKeeperLinks.h"

namespace ScoreKeeperLinks {

void showGameOver() {}
void startShake() {}
void initBreakaway() {}
void breakBonusEgg() {}
void randomExplodeEnemyEgg() {}
void explodeAllEnemyEgg() {}
void spawnExplosivePowerUp() {}
void spawnTutorialMonsters(int32_t count) {
    (void)count;
}
bool avatarHasPower() {
    return false;
}
void avatarSpeedChanged() {}

}  // namespace ScoreKeeperLinks
