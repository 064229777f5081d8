// The swarm's contact pass: checks made with the pass open give the very answers (which monster
// each baby strikes, who is spared as struck, hidden or bitten already) that the checks against
// the live list give, over a crowded stage of sentinels, warriors and monster babies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmEntity.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class EnemyContactPass : public world_test::GameFixture {
protected:
    void enterStage() {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(framesUntilState(PS_INNER, 120)) << "state " << state();
        EnemyManager::removeAllEnemies();
        ScoreKeeper::m_instance->m_zone = 12;
        EnemyManager::spawnInitialEnemy(10000);
        EnemyManager::m_elapsedFrame = 180;
        EnemyManager::m_stageSpawningThreshold = 1000000;
    }

    struct t_outcome {
        std::vector<int> struck;  // per check: index of the monster struck, -1 for none
        std::vector<int> lives;

        bool operator==(const t_outcome&) const = default;
    };

    // Every baby checked in turn, three rounds, from the same starting state each time.
    t_outcome run(std::vector<SwarmEntity>& babies, const std::vector<Enemy*>& monsters, bool pass) {
        for (Enemy* e : monsters) {
            e->m_life = 1000;
            e->m_struck = false;
        }
        for (size_t i = 0; i < babies.size(); ++i) {
            babies[i].lastContact = i % 5 == 0 ? monsters[i % monsters.size()] : nullptr;
            babies[i].framesSinceContact = int(i % 90);
        }
        // Some monsters are struck (immune this frame).
        for (size_t i = 0; i < monsters.size(); i += 7) monsters[i]->m_struck = true;
        t_outcome out;
        for (int round = 0; round < 3; ++round) {
            if (pass) EnemyManager::beginBabyContactPass();
            for (SwarmEntity& baby : babies) {
                ++baby.framesSinceContact;
                int index = -1;
                if (EnemyManager::collisionCheckAndLifeDeduct(&baby)) {
                    for (size_t k = 0; k < monsters.size(); ++k)
                        if (monsters[k] == baby.lastContact) index = int(k);
                }
                out.struck.push_back(index);
            }
            if (pass) EnemyManager::endBabyContactPass();
        }
        for (Enemy* e : monsters) out.lives.push_back(e->m_life);
        return out;
    }
};

}  // namespace

TEST_F(EnemyContactPass, GivesTheAnswersOfTheLiveList) {
    enterStage();
    const b2Vec2 centre = player()->m_jelly->getPosition();
    srand48(41);
    std::vector<Enemy*> monsters;
    for (int i = 0; i < 60; ++i) {
        const b2Vec2 p = centre + b2Vec2(float(lrand48() % 300) - 150, float(lrand48() % 240) - 120);
        Enemy* e = i % 3 == 2   ? EnemyManager::spawnMonsterBaby(p)
                   : i % 3 == 1 ? EnemyManager::createWarrior(10000, p)
                                : EnemyManager::createSentinel(10000, p);
        e->update(player());
        monsters.push_back(e);
    }
    // One far out of view: hidden, without a body, at its waiting place.
    Enemy* away = EnemyManager::createSentinel(10000, centre + b2Vec2(2000, 0));
    away->update(player());
    monsters.push_back(away);
    ASSERT_TRUE(away->m_hidden);

    std::vector<SwarmEntity> babies(150);
    for (SwarmEntity& baby : babies)
        baby.position = centre + b2Vec2(float(lrand48() % 300) - 150, float(lrand48() % 240) - 120);
    babies[0].position = away->getPosition();

    const t_outcome live = run(babies, monsters, false);
    const t_outcome pass = run(babies, monsters, true);
    int hits = 0;
    for (int k : live.struck) hits += k >= 0;
    ASSERT_GT(hits, 20) << "the babies should reach many monsters";
    ASSERT_LT(hits, int(live.struck.size())) << "and miss some";
    EXPECT_EQ(live.struck, pass.struck);
    EXPECT_EQ(live.lives, pass.lives);

    // With the pass open, a monster that joins the list is seen at once (the copy is set aside).
    EnemyManager::beginBabyContactPass();
    SwarmEntity late;
    late.position = centre + b2Vec2(600, 0);
    Enemy* newcomer = EnemyManager::spawnMonsterBaby(late.position);
    EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&late));
    EXPECT_EQ(late.lastContact, newcomer);
    EnemyManager::endBabyContactPass();
}
