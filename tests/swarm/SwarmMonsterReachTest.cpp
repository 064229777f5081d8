// The swarm's once-per-update reading of the monsters bites the same babies as the manager's own
// contact test would: the same monster in list order, none that is hidden, struck, dead or
// out of reach, the one-second grace after a bite, and a monster killed or moved by a bite
// seen so for the next baby of the same update.
#include <gtest/gtest.h>

#include <vector>

#include "src/enemies/EnemyManager.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmMonsterReach.h"
#include "tests/swarm/StillEnemy.h"

using swarm_test::StillEnemies;
using swarm_test::StillEnemy;

namespace {

// A monster that jumps away when bitten, so a later baby at its old place is safe.
class SkittishEnemy : public StillEnemy {
public:
    using StillEnemy::StillEnemy;
    void onHit(int damage) {
        StillEnemy::onHit(damage);
        m_at += b2Vec2(500, 0);
    }
};

struct Outcome {
    bool bitten;
    const Enemy* by;
};

// A row of babies, each checked once in order as the swarm's update checks them.
template <typename Check>
std::vector<Outcome> biteAll(std::vector<SwarmEntity> babies, Check check) {
    std::vector<Outcome> out;
    for (SwarmEntity& baby : babies) {
        const bool bitten = check(&baby);
        out.push_back({bitten, baby.lastContact});
    }
    return out;
}

}  // namespace

TEST(SwarmMonsterReach, BitesTheSameBabiesAsTheManagersContactTest) {
    StillEnemies monsters;
    StillEnemy* hidden = monsters.add(b2Vec2(0, 0), Enemy::KIND_SENTINEL);
    hidden->m_hidden = true;
    StillEnemy* struck = monsters.add(b2Vec2(0, 0), Enemy::KIND_SENTINEL);
    struck->m_struck = true;
    StillEnemy* dead = monsters.add(b2Vec2(0, 0), Enemy::KIND_SENTINEL);
    dead->m_life = 0;
    // Two overlapping monsters: the first in the list bites; the second only a baby the first
    // bit less than a second ago. The first dies at its second bite.
    StillEnemy* first = monsters.add(b2Vec2(5, 0), Enemy::KIND_SENTINEL);
    first->m_life = 2;
    StillEnemy* second = monsters.add(b2Vec2(-5, 0), Enemy::KIND_WARRIOR);
    second->m_babyHitRangeSq = 900;
    auto* skittish = new SkittishEnemy(b2Vec2(200, 0), Enemy::KIND_SENTINEL);
    EnemyManager::m_enemyList.push_back(skittish);

    std::vector<SwarmEntity> babies(8);
    babies[0].position = b2Vec2(0, 0);
    babies[1].position = b2Vec2(3, 3);
    babies[1].lastContact = first;
    babies[1].framesSinceContact = 30;
    babies[2].position = b2Vec2(4, -2);
    babies[2].lastContact = first;
    babies[2].framesSinceContact = 60;
    babies[3].position = b2Vec2(1, 1);  // the first is dead by now
    babies[4].position = b2Vec2(-30, 0);
    babies[5].position = b2Vec2(-40, 0);  // beyond every reach
    babies[6].position = b2Vec2(201, 0);
    babies[7].position = b2Vec2(199, 1);  // the skittish one has jumped away
    for (SwarmEntity& baby : babies)
        baby.framesSinceContact = baby.lastContact != nullptr ? baby.framesSinceContact : 100;

    auto lives = [&] {
        first->m_life = 2;
        skittish->m_at = b2Vec2(200, 0);
        for (StillEnemy* e : {first, second, static_cast<StillEnemy*>(skittish)}) e->m_blows = 0;
    };
    lives();
    const auto expected =
        biteAll(babies, [](SwarmEntity* b) { return EnemyManager::collisionCheckAndLifeDeduct(b); });
    const int blowsFirst = first->m_blows, blowsSecond = second->m_blows, blowsSkittish = skittish->m_blows;
    lives();
    SwarmMonsterReach reach;
    reach.gather();
    const auto got = biteAll(babies, [&](SwarmEntity* b) { return reach.collisionCheckAndLifeDeduct(b); });

    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(expected[i].bitten, got[i].bitten) << "baby " << i;
        EXPECT_EQ(expected[i].by, got[i].by) << "baby " << i;
    }
    EXPECT_EQ(blowsFirst, first->m_blows);
    EXPECT_EQ(blowsSecond, second->m_blows);
    EXPECT_EQ(blowsSkittish, skittish->m_blows);
    // The scene means something: both monsters bit, the first died, the skittish one bit once.
    EXPECT_EQ(2, first->m_blows);
    EXPECT_GE(second->m_blows, 1);
    EXPECT_EQ(1, skittish->m_blows);
    EXPECT_FALSE(got[5].bitten);
    EXPECT_FALSE(got[7].bitten);

    EnemyManager::m_enemyList.remove(skittish);
    delete skittish;
}
