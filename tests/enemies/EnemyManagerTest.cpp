// The enemy manager before any monster family exists: a stage's difficulty by zone and mode,
// the body pools in the coarse world, and every operation safe on empty lists.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/FileUtils.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/SwarmEntity.h"
#include "tests/files/TempFolder.h"

namespace {

class EnemyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile saves on every change: into a scratch folder, never the player's own.
        m_dir = makeScratchFolder("enemies");
        platform::FileUtils::instance().setWritablePath(m_dir);
        srand48(3);
        world = new b2World(b2Vec2(0, 0));
        ZoruGlobal::m_physicsWorldLowPrec = world;
        keeper = ScoreKeeper::Instance();
        LevelDataMgr::Instance();
        UserPref::Instance();
    }
    void TearDown() override {
        delete UserPref::m_instance;
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        EnemyManager::removeAllEnemies();
        EnemyManager::denit();
        delete LevelDataMgr::m_instance;
        delete keeper;
        ZoruGlobal::m_physicsWorldLowPrec = nullptr;
        delete world;
    }
    b2World* world = nullptr;
    ScoreKeeper* keeper = nullptr;
    std::string m_dir;
};

}  // namespace

TEST_F(EnemyManagerTest, StageDifficultyByZoneAndMode) {
    struct Case {
        int mode;
        int zone;
        float multiplier;
        int initial;
        int threshold;
        int cap;
    };
    const Case cases[] = {
        {GAME_MODE_ADVANCED, 1, 0.0f, 2, 440, 19},
        {GAME_MODE_ADVANCED, 7, 1.0f, 14, 386, 37},
        {GAME_MODE_CASUAL, 10, 0.75f, 20, 359, 46},
        {GAME_MODE_ADVANCED, 40, 1.0f, 80, 89, 88},
    };
    for (const Case& c : cases) {
        UserPref::m_instance->switchGameMode(c.mode);
        keeper->m_zone = c.zone;
        EnemyManager::spawnInitialEnemy(10000);
        EXPECT_FLOAT_EQ(EnemyManager::m_stageEnemySpeedMultiplier, c.multiplier) << "zone " << c.zone;
        EXPECT_EQ(EnemyManager::m_stageInitialEnemyCount, c.initial) << "zone " << c.zone;
        EXPECT_EQ(EnemyManager::m_stageSpawningThreshold, c.threshold) << "zone " << c.zone;
        EXPECT_EQ(EnemyManager::m_stageMaxEnemyCountDefault, c.cap) << "zone " << c.zone;
    }
}

TEST_F(EnemyManagerTest, QuietStartThenTheCapWaitsForTheSwarm) {
    keeper->m_zone = 1;
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    EnemyManager::spawnInitialEnemy(10000);
    for (int i = 0; i < 180; ++i) EnemyManager::update();
    EXPECT_EQ(EnemyManager::m_spawnPoint, 180);
    EXPECT_EQ(EnemyManager::m_spawnedEnemyCount, 0) << "something spawned in the quiet frames";
    EnemyManager::update();
    // The swarm is empty, below the zone's boss count: 80 % of 19.
    if (EnemyManager::m_stageBabyCountBossReleased > 0) {
        EXPECT_EQ(EnemyManager::m_stageMaxEnemyCount, 15);
    }
    // Three babies from one egg bring 300 credit.
    const int credit = EnemyManager::m_spawnPoint;
    EnemyManager::addSpawnPoint(3);
    EXPECT_EQ(EnemyManager::m_spawnPoint, credit + 300);
}

TEST_F(EnemyManagerTest, PoolsHoldTheirBodiesInTheCoarseWorld) {
    EnemyManager::init();
    EXPECT_EQ(int(EnemyManager::m_offlineSentinelBody.size()), EnemyManager::kSentinelBodies);
    EXPECT_EQ(int(EnemyManager::m_offlineWarriorBody.size()), EnemyManager::kWarriorBodies);
    const int bodies = (EnemyManager::kSentinelBodies + EnemyManager::kWarriorBodies) * 6;
    EXPECT_EQ(world->GetBodyCount(), bodies);
    EXPECT_EQ(world->GetJointCount(), bodies / 6 * 5);
    // Pooled bodies wait far outside the stage.
    EXPECT_FLOAT_EQ(EnemyManager::m_offlineWarriorBody.front()->getHeadPosition().y,
                    EnemyPhysicsEntity::kParkY);
    // An empty pool grows by one body rather than failing the monster.
    for (int i = 0; i < EnemyManager::kWarriorBodies; ++i) EnemyManager::requestWarriorBody();
    EnemyPhysicsEntity* extra = EnemyManager::requestWarriorBody();
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->isBuilt());
    EXPECT_TRUE(EnemyManager::m_offlineWarriorBody.empty());
    delete extra;
    EnemyManager::denit();
    // The bodies requested above were the test's; every pooled one is gone with its joints.
    EXPECT_EQ(world->GetBodyCount(), EnemyManager::kWarriorBodies * 6);
}

TEST_F(EnemyManagerTest, EveryQueryIsSafeWithoutMonsters) {
    EnemyManager::init();
    EnemyManager::spawnInitialEnemy(10001);
    for (int i = 0; i < 400; ++i) EnemyManager::update();
    EnemyManager::drawOnly();
    EnemyManager::repelAllEnemies();
    EnemyManager::netTrapEnemies(b2Vec2(0, 0), 500);
    SwarmEntity baby;
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(&baby));
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(nullptr));
    EXPECT_EQ(EnemyManager::getTargetEnemyForDart(b2Vec2(0, 0)), nullptr);
    EXPECT_TRUE(EnemyManager::getEnemyList().empty());
    const b2Vec2 p = EnemyManager::genRandPosInPlanet();
    EXPECT_LE(std::abs(p.x), 800.0f);
    EXPECT_LE(std::abs(p.y), 800.0f);
    // The bonus planet's queen stands for its boss: no other boss comes there.
    EXPECT_EQ(EnemyManager::m_spawnedBossCount, 1);
}
