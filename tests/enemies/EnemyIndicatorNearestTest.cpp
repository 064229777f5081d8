// The arrows' slots in a crowded stage: with more monsters off screen than there are slots, the
// slots end up holding the monsters nearest the avatar, whatever order the list offers them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class EnemyIndicatorNearest : public world_test::GameFixture {};

}  // namespace

TEST_F(EnemyIndicatorNearest, FullSlotsHoldTheNearestMonsters) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 120)) << "state " << state();
    EnemyManager::removeAllEnemies();
    EnemyManager::m_stageSpawningThreshold = 1000000;
    EnemyIndicator* indicator = player()->m_enemyIndicator;
    ASSERT_NE(indicator, nullptr);
    const b2Vec2 avatar = player()->m_jelly->getPosition();
    // Seventy monster babies on a spiral well off screen, offered in a scrambled order of distance.
    std::vector<std::pair<float, Enemy*>> byDistance;
    for (int i = 0; i < 70; ++i) {
        const int k = (i * 37) % 70;
        const float r = 700.0f + 9.0f * float(k);
        const float a = 0.7f * float(k);
        Enemy* e = EnemyManager::spawnMonsterBaby(avatar + b2Vec2(r * std::cos(a), r * std::sin(a)));
        byDistance.push_back({(e->getPosition() - avatar).LengthSquared(), e});
    }
    indicator->updateIndicator(1.0f / 60);
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::set<Enemy*> nearest, held;
    for (int i = 0; i < EnemyIndicator::kEnemySlots; ++i) {
        nearest.insert(byDistance[size_t(i)].second);
        held.insert(indicator->getSlot(i).enemy);
    }
    EXPECT_EQ(held, nearest);
}
