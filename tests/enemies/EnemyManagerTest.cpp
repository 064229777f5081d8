// The enemy manager before any monster family exists: a stage's difficulty by zone and mode,
// the body pools in the coarse world, and every operation safe on empty lists.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/SwarmEntity.h"
#include "tests/files/TempFolder.h"

namespace {

// Drives the enemy manager one update per frame, with no scene, and checks the stage figures,
// spawn timing, body pools and clean-up. The manager's lists, pools, credit and stage figures are
// static, so they outlive a test and TearDown has to clear them. A test sets the mode and zone
// first, because spawnInitialEnemy works out the stage from them, and then calls update as often
// as it wants frames. Tests that go on to look at monsters or their bodies call init beforehand to
// fill the pools.
class EnemyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile saves on every change: into a scratch folder, never the player's own.
        m_dir = makeScratchFolder("enemies");
        platform::FileUtils::instance().setWritablePath(m_dir);
        // A fixed seed makes the drand48 family give the same sequence in each run, so a failure
        // can be repeated.
        srand48(3);
        world = new b2World(b2Vec2(0, 0));
        // The pools build their bodies in this world, so it has to be set before a test calls
        // init.
        ZoruGlobal::m_physicsWorldLowPrec = world;
        keeper = ScoreKeeper::Instance();
        LevelDataMgr::Instance();
        UserPref::Instance();
    }
    void TearDown() override {
        // The profile goes while the writable path still points at the scratch folder; the path is
        // put back and the folder deleted after that.
        delete UserPref::m_instance;
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, so a folder that can't be
        // deleted doesn't fail the test.
        std::filesystem::remove_all(m_dir, ignored);
        // Monsters first, then pools: removal hands the bodies back to their pools, and denit
        // destroys what the pools hold. Both must come before the world is deleted, since the
        // bodies live in it. Some tests never call init, so both also have to work on empty pools.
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
        bool tutorial;
        float multiplier;
        int initial;
        int threshold;
        int cap;
    };
    // Up to zone 11 the rows follow straight lines: initial = 2 * zone, threshold = 449 - 9 *
    // zone, cap = 16 + 3 * zone. Zone 7 gives 14, 386 and 37. Zone 40 leaves the cap's line, which
    // would give 136 where 88 is expected. The multiplier climbs from 0 in zone 1 and levels off
    // at 1 in advanced mode and 0.75 in casual.
    const Case cases[] = {
        {GAME_MODE_ADVANCED, 1, false, 0.0f, 2, 440, 19},
        {GAME_MODE_CASUAL, 1, false, 0.0f, 2, 440, 19},
        {GAME_MODE_ADVANCED, 4, false, 0.5f, 8, 413, 28},
        {GAME_MODE_CASUAL, 4, false, 0.25f, 8, 413, 28},
        {GAME_MODE_ADVANCED, 7, false, 1.0f, 14, 386, 37},
        {GAME_MODE_CASUAL, 10, false, 0.75f, 20, 359, 46},
        {GAME_MODE_ADVANCED, 40, false, 1.0f, 80, 89, 88},
        // The tutorial zone plays as hard as zone 11.
        {GAME_MODE_ADVANCED, 1, true, 1.0f, 22, 350, 49},
        {GAME_MODE_CASUAL, 1, true, 0.75f, 22, 350, 49},
    };
    for (const Case& c : cases) {
        UserPref::m_instance->switchGameMode(c.mode);
        keeper->m_zone = c.zone;
        ZoruGlobal::m_isTutorialZoneMode = c.tutorial;
        EnemyManager::spawnInitialEnemy(10000);
        // The flag is static and TearDown doesn't touch it, so it is cleared here before it can
        // leak into the next case or test.
        ZoruGlobal::m_isTutorialZoneMode = false;
        const std::string name = "zone " + std::to_string(c.zone) + (c.tutorial ? " tutorial" : "") +
                                 (c.mode == GAME_MODE_CASUAL ? " casual" : " advanced");
        EXPECT_FLOAT_EQ(EnemyManager::m_stageEnemySpeedMultiplier, c.multiplier) << name;
        EXPECT_EQ(EnemyManager::m_stageInitialEnemyCount, c.initial) << name;
        EXPECT_EQ(EnemyManager::m_stageSpawningThreshold, c.threshold) << name;
        EXPECT_EQ(EnemyManager::m_stageMaxEnemyCountDefault, c.cap) << name;
        // The boss's swarm size is the level table's row for the zone number itself.
        EXPECT_EQ(EnemyManager::m_stageBabyCountBossReleased,
                  LevelDataMgr::m_instance->getRequiredBabies(c.zone))
            << name;
        EXPECT_EQ(EnemyManager::m_spawnedBossCount, 0) << name;
    }
}

TEST_F(EnemyManagerTest, QuietStartThenTheCapWaitsForTheSwarm) {
    keeper->m_zone = 1;
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    EnemyManager::spawnInitialEnemy(10000);
    for (int i = 0; i < 180; ++i) EnemyManager::update();
    // Credit grows by one per update, even during the quiet frames.
    EXPECT_EQ(EnemyManager::m_spawnPoint, 180);
    EXPECT_EQ(EnemyManager::m_spawnedEnemyCount, 0) << "something spawned in the quiet frames";
    EnemyManager::update();
    // The swarm is empty, below the zone's boss count: 80 % of 19.
    if (EnemyManager::m_stageBabyCountBossReleased > 0) {
        // 80 % of 19 is 15.2, cut to 15. The check is skipped when the table asks for no babies,
        // because an empty swarm is not below zero.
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
    // A monster's body is six Box2D bodies held by five joints: ten monsters would make 60 bodies
    // and 50 joints. The counts match exactly because the world starts empty.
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
    // The extra body goes straight to the caller and never enters the pool.
    EXPECT_TRUE(EnemyManager::m_offlineWarriorBody.empty());
    // Deleting it takes its six bodies out of the world, which is why the last count has no share
    // for it.
    delete extra;
    // Destroys just the bodies still in the pools, here the sentinels'. TearDown calls denit
    // again, so a second call on empty pools must work.
    EnemyManager::denit();
    // The bodies requested above were the test's; every pooled one is gone with its joints.
    EXPECT_EQ(world->GetBodyCount(), EnemyManager::kWarriorBodies * 6);
}

TEST_F(EnemyManagerTest, EveryQueryIsSafeWithoutMonsters) {
    EnemyManager::init();
    EnemyManager::spawnInitialEnemy(10001);
    for (int i = 0; i < 400; ++i) EnemyManager::update();
    // These three calls have no expectations of their own: getting through them without a crash is
    // the test.
    EnemyManager::drawOnly();
    EnemyManager::repelAllEnemies();
    EnemyManager::netTrapEnemies(b2Vec2(0, 0), 500);
    SwarmEntity baby;
    baby.position = b2Vec2(600, 600);  // far from the queen at the centre
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(&baby));
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(nullptr));
    // The bonus planet holds its queen alone.
    ASSERT_EQ(EnemyManager::getEnemyList().size(), 1u);
    EXPECT_EQ(EnemyManager::getEnemyList().front()->m_kind, int(Enemy::KIND_QUEEN));
    // The position is random, so the test checks its range, 800 either way on both axes, and not a
    // value.
    const b2Vec2 p = EnemyManager::genRandPosInPlanet();
    EXPECT_LE(std::abs(p.x), 800.0f);
    EXPECT_LE(std::abs(p.y), 800.0f);
    // The bonus planet's queen stands for its boss: no other boss comes there.
    EXPECT_EQ(EnemyManager::m_spawnedBossCount, 1);
}

TEST_F(EnemyManagerTest, SpawnTimelineFamiliesAndWarriorShare) {
    struct Case {
        int mode;
        int planet;
        int warriorEvery;
        const char* name;
    };
    const Case cases[] = {
        {GAME_MODE_ADVANCED, 10000, 8, "advanced blue"},
        {GAME_MODE_CASUAL, 10002, 10, "casual green"},
        {GAME_MODE_ADVANCED, 10004, 8, "advanced purple"},
        {GAME_MODE_CASUAL, 10003, 10, "casual orange"},
    };
    for (const Case& c : cases) {
        UserPref::m_instance->switchGameMode(c.mode);
        keeper->m_zone = 12;
        EnemyManager::init();
        EnemyManager::spawnInitialEnemy(c.planet);
        // Zone 12 gives 24 monsters: in advanced mode the 8th, 16th and 24th are warriors, in
        // casual the 10th and 20th. The integer division 24 / 10 = 2 below agrees.
        const int initial = EnemyManager::m_stageInitialEnemyCount;
        for (int i = 0; i < 180; ++i) EnemyManager::update();
        EXPECT_TRUE(EnemyManager::getEnemyList().empty()) << c.name;
        // Then one monster a frame until the initial ones are out.
        for (int i = 0; i < initial; ++i) {
            EnemyManager::update();
            EXPECT_EQ(int(EnemyManager::getEnemyList().size()), i + 1) << c.name;
        }
        EnemyManager::update();
        EXPECT_EQ(int(EnemyManager::getEnemyList().size()), initial) << c.name << ": no credit, no spawn";
        int warriors = 0, n = 0;
        // The place in the list stands for the spawn number, which holds as long as new monsters
        // are added at the back.
        for (Enemy* e : EnemyManager::getEnemyList()) {
            ++n;
            EXPECT_EQ(e->m_kind,
                      n % c.warriorEvery == 0 ? int(Enemy::KIND_WARRIOR) : int(Enemy::KIND_SENTINEL))
                << c.name << " monster " << n;
            warriors += e->m_kind == Enemy::KIND_WARRIOR;
        }
        EXPECT_EQ(warriors, initial / c.warriorEvery) << c.name;
        // The list is static, so it is emptied for the next case, which expects no monsters during
        // its quiet frames.
        EnemyManager::removeAllEnemies();
    }
}

TEST_F(EnemyManagerTest, AfterTheFirstMonstersOneComesPerThresholdOfCreditAndEggsBringThemSooner) {
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    keeper->m_zone = 7;
    EnemyManager::init();
    EnemyManager::spawnInitialEnemy(10000);
    // The frames (counted from the stage's start) on which a monster appears.
    std::vector<int> spawns;
    int frame = 0;
    // The frame number carries on across calls. A frame is noted when the list has grown, so two
    // monsters in one frame would be noted once.
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i, ++frame) {
            const size_t before = EnemyManager::getEnemyList().size();
            EnemyManager::update();
            if (EnemyManager::getEnemyList().size() > before) spawns.push_back(frame);
        }
    };
    // Frames 0 to 965: 180 quiet ones, 14 first monsters on 180 to 193, then one on 193 + 386 =
    // 579 and one on 965, the very last frame. The credit of the quiet frames doesn't shorten the
    // first wait.
    run(180 + 14 + 2 * 386);
    // Has to be an ASSERT, because the lines below index up to spawns[15].
    ASSERT_EQ(spawns.size(), 16u);
    EXPECT_EQ(spawns.front(), 180) << "the quiet start is three seconds";
    EXPECT_EQ(spawns[13], 193) << "the fourteen first monsters come one a frame";
    EXPECT_EQ(spawns[14] - spawns[13], 386) << "then one per threshold of credit, a frame each";
    EXPECT_EQ(spawns[15] - spawns[14], 386);
    // An egg of three babies brings 300 frames' credit at once.
    const int last = spawns.back();
    EnemyManager::addSpawnPoint(3);
    // The next monster is due on frame 965 + 86 = 1051, well inside these 400 frames; the one
    // after would be due on 1437, beyond them.
    run(400);
    ASSERT_GE(spawns.size(), 17u);
    EXPECT_EQ(spawns[16] - last, 386 - 300);
}

TEST_F(EnemyManagerTest, NoMonsterFamilyOnTheBonusPlanetAndZoneOneHasSentinelsOnly) {
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    keeper->m_zone = 1;
    EnemyManager::init();
    EnemyManager::spawnInitialEnemy(10000);
    // Enough for the 180 quiet frames and zone 1's two initial monsters; the next would need 440
    // more credit.
    for (int i = 0; i < 400; ++i) EnemyManager::update();
    ASSERT_FALSE(EnemyManager::getEnemyList().empty());
    for (Enemy* e : EnemyManager::getEnemyList()) EXPECT_EQ(e->m_kind, int(Enemy::KIND_SENTINEL));
    // Zone 1's sentinels must go first, or they would be counted along with the queen below.
    EnemyManager::removeAllEnemies();
    keeper->m_zone = 9;
    EnemyManager::spawnInitialEnemy(10001);
    for (int i = 0; i < 400; ++i) EnemyManager::update();
    ASSERT_EQ(EnemyManager::getEnemyList().size(), 1u) << "the queen, and no family of monsters";
    EXPECT_EQ(EnemyManager::getEnemyList().front()->m_kind, int(Enemy::KIND_QUEEN));
    EXPECT_GT(EnemyManager::m_spawnedEnemyCount, 0) << "the count grows even where nothing is made";
}

TEST_F(EnemyManagerTest, FarZonesSpawnEveryFrameWithoutCreditRunningAway) {
    UserPref::m_instance->switchGameMode(GAME_MODE_ADVANCED);
    for (int zone : {50, 60, 99}) {
        keeper->m_zone = zone;
        EnemyManager::init();
        EnemyManager::spawnInitialEnemy(10000);
        EXPECT_GE(EnemyManager::m_stageSpawningThreshold, 1) << "zone " << zone;
        for (int i = 0; i < 180 + 400; ++i) EnemyManager::update();
        // Compared with the cap in force, not the default one, because a swarm below the boss
        // count lowers it.
        EXPECT_EQ(int(EnemyManager::getEnemyList().size()), EnemyManager::m_stageMaxEnemyCount)
            << "zone " << zone;
        // At the cap the credit holds still instead of piling up frame after frame.
        const int credit = EnemyManager::m_spawnPoint;
        for (int i = 0; i < 600; ++i) EnemyManager::update();
        EXPECT_EQ(EnemyManager::m_spawnPoint, credit) << "zone " << zone;
        EnemyManager::removeAllEnemies();
    }
}

TEST_F(EnemyManagerTest, LeavingAStageDestroysDyingMonstersToo) {
    EnemyManager::init();
    Enemy* e = EnemyManager::createSentinel(10000, b2Vec2(0, 0));
    e->attachBody(EnemyManager::requestSentinelBody());
    e->m_hidden = false;
    // Moved by hand from the live list to the dying one, so that the monster is in one list at a
    // time and removal meets it once.
    EnemyManager::m_enemyList.remove(e);
    e->m_dying = true;
    EnemyManager::m_dyingEnemyList.push_back(e);
    EnemyManager::removeAllEnemies();
    EXPECT_TRUE(EnemyManager::m_dyingEnemyList.empty());
    // The pool was full after init and one body short after the request, so a full pool shows that
    // the body came back.
    EXPECT_EQ(int(EnemyManager::m_offlineSentinelBody.size()), EnemyManager::kSentinelBodies)
        << "the dying monster's body is back in its pool";
}

TEST_F(EnemyManagerTest, BossStrengthByZoneAndMode) {
    struct Case {
        int mode, zone, strength;
    };
    // The mode is not a fixed addition: advanced is 10 stronger in zone 3 (29 against 19) but 12
    // stronger in zone 10 (41 against 29).
    const Case cases[] = {{GAME_MODE_CASUAL, 3, 19},
                          {GAME_MODE_ADVANCED, 3, 29},
                          {GAME_MODE_CASUAL, 10, 29},
                          {GAME_MODE_ADVANCED, 10, 41}};
    for (const Case& c : cases) {
        UserPref::m_instance->switchGameMode(c.mode);
        keeper->m_zone = c.zone;
        // Run again for each case, so that the strength is read from a stage started with this
        // mode and zone. No bodies are needed, so init is left out.
        EnemyManager::spawnInitialEnemy(10000);
        EXPECT_EQ(EnemyManager::getBossStrength(), c.strength) << "zone " << c.zone;
    }
}
