// The swarm's world without a scene: a stand-alone avatar in its own physics world, reached by
// the swarm and the consumables through the journey singleton as in a run, and the swarm pool
// built. Frames run the avatar, then the consumables and the swarm (their order in a frame),
// then the physics step.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Ref.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyManager.h"
#include "src/swarm/ConsumableManager.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/Player.h"
#include "tests/world/JellyFishChain.h"

namespace swarm_test {

class SwarmPoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        srand48(11);
        // A stage starts its egg count afresh when it is stocked; tests that break eggs
        // without stocking one start from the same nothing.
        ConsumableManager::m_eggBreakCount = 0;
        ConsumableManager::m_shieldCounter = 0;
        ConsumableManager::m_shieldIsOnline = false;
        chain = std::make_unique<jelly_test::JellyChain>();
        Player::Instance()->m_jelly = chain->jelly.get();
        SwarmPool::init();
    }
    void TearDown() override {
        // What the scene's teardown clears, in its order. Monsters hatched from burst eggs go
        // too: left in the manager's list, they would bite babies and draw darts next time.
        ConsumableManager::removeAll();
        SwarmPool::removeAllBabies();
        EnemyManager::removeAllEnemies();
        SwarmPool::clearPowerScrap();
        SwarmPool::denit();
        Player::m_instance->m_jelly = nullptr;
        Player::m_instance->release();
        chain.reset();
        ZoruGlobal::m_isTutorialZoneMode = false;
        platform::AutoreleasePool::drain();
    }

    void frame() {
        chain->jelly->update(false);
        ConsumableManager::update();
        SwarmPool::update();
        chain->world->Step(1.0f / 60.0f, 60, 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Puts the avatar's head at a point, facing so its tails trail along +x.
    void moveAvatarTo(const b2Vec2& p) {
        chain->jelly->localInit(nullptr, p, 0.0f, chain->jelly->getCurrentLife());
    }

    std::unique_ptr<jelly_test::JellyChain> chain;
};

}  // namespace swarm_test
