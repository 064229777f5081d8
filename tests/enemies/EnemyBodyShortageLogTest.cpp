// A full population outgrows the body pools: the pool grows by one body per request, and the
// shortage is told once a stage, not once for every body a frame takes.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"

namespace {

class EnemyBodyShortageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = new b2World(b2Vec2(0, 0));
        ZoruGlobal::m_physicsWorldLowPrec = world;
        EnemyManager::init();
        EnemyManager::spawnInitialEnemy(10000);
    }
    void TearDown() override {
        for (EnemyPhysicsEntity* body : taken) EnemyManager::reclaimSentinelBody(body);
        for (EnemyPhysicsEntity* body : takenWarriors) EnemyManager::reclaimWarriorBody(body);
        EnemyManager::removeAllEnemies();
        EnemyManager::denit();
        ZoruGlobal::m_physicsWorldLowPrec = nullptr;
        delete world;
    }
    // Takes `n` sentinel bodies (and `w` warrior bodies) and answers what was printed meanwhile.
    std::string take(int n, int w = 0) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < n; ++i) taken.push_back(EnemyManager::requestSentinelBody());
        for (int i = 0; i < w; ++i) takenWarriors.push_back(EnemyManager::requestWarriorBody());
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    static int count(const std::string& text, const std::string& line) {
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }

    b2World* world = nullptr;
    std::vector<EnemyPhysicsEntity*> taken, takenWarriors;
};

}  // namespace

TEST_F(EnemyBodyShortageLogTest, ThePoolGrowsForEveryMonsterAndSaysSoOnceAStage) {
    const std::string sentinelLine = "Warning! not enough sentinel body! ";
    const std::string warriorLine = "Warning! not enough warrior body! ";
    EXPECT_EQ(take(EnemyManager::kSentinelBodies, EnemyManager::kWarriorBodies), "");
    // Sixty monsters more than the pools hold, each given a body of its own.
    const std::string shortage = take(50, 10);
    EXPECT_EQ(count(shortage, sentinelLine), 1) << shortage;
    EXPECT_EQ(count(shortage, warriorLine), 1) << shortage;
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j)
            ASSERT_NE(taken[i], taken[j]) << "a body handed out twice";
    for (EnemyPhysicsEntity* body : taken) ASSERT_TRUE(body != nullptr && body->isBuilt());

    // Handed back and taken again within the stage: the pool has grown, and it stays quiet.
    for (EnemyPhysicsEntity* body : taken) EnemyManager::reclaimSentinelBody(body);
    taken.clear();
    EXPECT_EQ(take(EnemyManager::kSentinelBodies + 50), "");
    EXPECT_EQ(count(take(1), sentinelLine), 0) << "the shortage was told twice in one stage";

    // The next stage tells a new shortage again.
    EnemyManager::spawnInitialEnemy(10000);
    EXPECT_EQ(count(take(1), sentinelLine), 1);
}
