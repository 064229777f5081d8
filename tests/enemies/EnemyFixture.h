// Monsters without a game scene: a coarse world of their own, the body pools, a score keeper,
// the level table and a scratch profile. No avatar and no camera, so a monster stays where the
// test puts it unless the test moves it.
#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/FileUtils.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "tests/files/TempFolder.h"

namespace enemy_test {

class EnemyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = makeScratchFolder("enemies");
        platform::FileUtils::instance().setWritablePath(m_dir);
        srand48(11);
        world = new b2World(b2Vec2(0, 0));
        ZoruGlobal::m_physicsWorldLowPrec = world;
        keeper = ScoreKeeper::Instance();
        LevelDataMgr::Instance();
        UserPref::Instance();
        EnemyManager::init();
    }
    void TearDown() override {
        EnemyManager::removeAllEnemies();
        EnemyManager::denit();
        delete UserPref::m_instance;
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        delete LevelDataMgr::m_instance;
        delete keeper;
        ZoruGlobal::m_physicsWorldLowPrec = nullptr;
        delete world;
    }

    // A monster of the blue planet, in play: given a body at p as the camera would.
    Enemy* visible(bool warrior, const b2Vec2& p) {
        Enemy* e = warrior ? EnemyManager::createWarrior(10000, p) : EnemyManager::createSentinel(10000, p);
        e->attachBody(warrior ? EnemyManager::requestWarriorBody() : EnemyManager::requestSentinelBody());
        e->teleport(p);
        e->m_hidden = false;
        return e;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60, 8, 8);
    }

    b2World* world = nullptr;
    ScoreKeeper* keeper = nullptr;
    std::string m_dir;
};

}  // namespace enemy_test
