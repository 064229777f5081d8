#include "host/autoplay/Tally.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/ConsumableManager.h"
#include "src/ui/ScoreUI.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace autoplay {

namespace {

// An item this near the head at one look and gone at the next was touched: items are taken
// from 120 units at the farthest (a tail tip), and nothing else removes one mid-stage.
constexpr float kTouchReach = 130.0f;

bool countsAsItem(const SwarmConsumable* item) {
    return !item->isEgg() && !item->isBonusEgg();
}

}  // namespace

void Tally::gain(long& total, int32_t& last, int32_t now) {
    if (now > last) total += now - last;
    last = now;
}

void Tally::observe() {
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    const Player* player = Player::m_instance;
    if (keeper == nullptr || player == nullptr) {
        m_nearCount = 0;
        m_lastJelly = nullptr;
        m_lastInPlay = false;
        return;
    }
    m_highestZone = std::max(m_highestZone, static_cast<int>(keeper->m_zone));
    gain(m_babiesFreed, m_lastFreed, keeper->m_zoneBabiesFreed);
    gain(m_eggsBroken, m_lastEggs, keeper->m_zoneEggsBroken);
    gain(m_monstersKilled, m_lastKills, keeper->m_monsterKills);

    if (const ScoreUI* hud = ScoreUI::m_instance) {
        const uint32_t score = hud->getScore();
        if (score < m_runScore) m_totalScore += m_runScore;
        m_runScore = score;
        m_bestScore = std::max(m_bestScore, score);
    }

    const bool bonus = ZoruGlobal::m_bonusPlanetMode;
    if (bonus && !m_onBonus) ++m_bonusPlanets;
    m_onBonus = bonus;

    const JellyFish* jelly = player->m_jelly;
    const bool inPlay = player->m_state == PS_INNER || player->m_state == PS_INNER_RIM;
    if (jelly == nullptr) {
        m_lastJelly = nullptr;
        m_lastInPlay = false;
        m_nearCount = 0;
        return;
    }
    // A new avatar (a new stage, a restart) brings its own life; it may be built where the old
    // one was, so only two looks in play with no journey in between compare one avatar.
    const int life = jelly->getCurrentLife();
    const bool sameAvatar = jelly == m_lastJelly && inPlay && m_lastInPlay;
    if (sameAvatar && life < m_lastLife) m_livesLost += m_lastLife - life;
    // A strike (a life, a shield or, on the bonus planet, a bonus life) leaves the avatar out
    // of reach of the next one for a second.
    const bool hittable = jelly->getHittable();
    if (sameAvatar && m_lastHittable && !hittable && life > 0) ++m_strikes;
    m_lastHittable = hittable;
    m_lastJelly = jelly;
    m_lastLife = life;
    m_lastInPlay = inPlay;

    // A restart clears the stage under a dead avatar; a new avatar comes with a new stage.
    if (!inPlay || !sameAvatar || life < 1) {
        m_nearCount = 0;
        return;
    }
    watchItems(jelly->getPosition());
}

void Tally::watchItems(const b2Vec2& head) {
    bool present[kNearItems] = {};
    t_near next[kNearItems];
    int nextCount = 0;
    for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) {
        if (item == nullptr) continue;
        for (int i = 0; i < m_nearCount; ++i)
            if (m_near[i].item == item) present[i] = true;
        if (!countsAsItem(item) || nextCount == kNearItems) continue;
        const float reach = kTouchReach + item->getRadius();
        if ((item->getPositionB2() - head).LengthSquared() <= reach * reach) next[nextCount++].item = item;
    }
    for (int i = 0; i < m_nearCount; ++i)
        if (!present[i]) ++m_itemsTaken;
    std::copy(next, next + nextCount, m_near);
    m_nearCount = nextCount;
}

std::string Tally::fields() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "highest zone %d, babies freed %ld, items taken %d, monsters killed %ld, lives lost %d, "
                  "score %" PRIu32 ", game overs %d",
                  m_highestZone, m_babiesFreed, m_itemsTaken, m_monstersKilled, m_livesLost, m_bestScore,
                  m_gameOvers);
    return line;
}

}  // namespace autoplay
