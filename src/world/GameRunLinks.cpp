/*
 * Answers questions about the run in progress for the level table and the profile, which receive
 * these functions as pointers through install(). The functions look up the singletons at every
 * call and cache nothing, so the answers follow the objects as runs come and go.
 */
#include "src/world/GameRunLinks.h"

#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ScoreUI.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace GameRunLinks {

namespace {

// On false the zone is left untouched, so the caller has to test the result before using it.
bool currentZone(int32_t& zone) {
    if (ScoreKeeper::m_instance == nullptr) return false;
    zone = ScoreKeeper::m_instance->m_zone;
    return true;
}

bool isAdvancedMode() {
    return UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
}

bool isTutorialZoneMode() {
    return ZoruGlobal::m_isTutorialZoneMode;
}

}  // namespace

bool runState(t_runState& out) {
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    const ScoreUI* hud = ScoreUI::m_instance;
    const Player* player = Player::m_instance;
    // Everything is checked before the first write, so out is either filled whole or not touched
    // at all.
    if (keeper == nullptr || hud == nullptr || player == nullptr || player->m_jelly == nullptr) return false;
    out.zone = keeper->m_zone;
    out.life = player->m_jelly->getCurrentLife();
    out.score = static_cast<int32_t>(hud->getScore());
    out.shield = player->m_jelly->hasShield();
    out.powerTail = player->m_jelly->hasPoweredTail();
    return true;
}

void install() {
    LevelDataMgr::t_runQueries queries;
    queries.currentZone = &currentZone;
    queries.isAdvancedMode = &isAdvancedMode;
    queries.isTutorialZoneMode = &isTutorialZoneMode;
    LevelDataMgr::setRunQueries(queries);
    UserPref::setRunStateProvider(&runState);
}

}  // namespace GameRunLinks
