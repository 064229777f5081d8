// Eggs and items in a stage: what a stage is stocked with by zone, an egg broken by the avatar's
// touch, the camera box that limits pick-ups, and the refills as eggs are broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files/FileUtils.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/ConsumableManager.h"
#include "tests/files/TempFolder.h"
#include "tests/swarm/SwarmPoolFixture.h"

using swarm_test::SwarmPoolFixture;

namespace {

std::map<int, int> countByType() {
    std::map<int, int> counts;
    for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) ++counts[item->getType()];
    return counts;
}

// An egg of the type and size, placed (at random, as in a stage) inside the camera box around
// the centre, where the avatar can take it.
SwarmConsumable* eggNearCentre(enumConsumableType type, int variant) {
    for (int tries = 0; tries < 200; ++tries) {
        SwarmConsumable* egg = ConsumableManager::addConsumable(type, 8, variant, false, false);
        const b2Vec2 p = egg->getPositionB2();
        if (std::abs(p.x) < 250 && std::abs(p.y) < 180) return egg;
        ConsumableManager::getConsumableList().pop_back();
        egg->release();
    }
    return nullptr;
}

class ConsumableManagerTest : public SwarmPoolFixture {
protected:
    void SetUp() override {
        // The profile saves on every change: into a scratch folder, never the player's own.
        m_dir = makeScratchFolder("consumables");
        platform::FileUtils::instance().setWritablePath(m_dir);
        SwarmPoolFixture::SetUp();
        keeper = ScoreKeeper::Instance();
        LevelDataMgr::Instance();
    }
    void TearDown() override {
        delete UserPref::m_instance;
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        delete LevelDataMgr::m_instance;
        delete keeper;
        SwarmPoolFixture::TearDown();
    }
    ScoreKeeper* keeper = nullptr;
    std::string m_dir;
};

}  // namespace

TEST_F(ConsumableManagerTest, ShieldFromZoneTwoTailFromZoneFourStarsAlways) {
    struct Case {
        int zone;
        int shields;
        int tails;
    };
    // The avatar at its entry point outside the rim, as when a stage is stocked.
    moveAvatarTo(b2Vec2(-1518, 0));
    for (const Case c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{4, 1, 1}, Case{9, 1, 1}}) {
        keeper->m_zone = c.zone;
        ConsumableManager::removeAll();
        ConsumableManager::placeAllConsumables(false);
        std::map<int, int> counts = countByType();
        EXPECT_EQ(counts[CONSUMABLE_POWER_SHIELD], c.shields) << "zone " << c.zone;
        EXPECT_EQ(counts[CONSUMABLE_POWER_TAIL], c.tails) << "zone " << c.zone;
        EXPECT_EQ(counts[CONSUMABLE_STAR_BLUE], 3) << "zone " << c.zone;
        const int eggs = counts[CONSUMABLE_EGG_A] + counts[CONSUMABLE_EGG_B] + counts[CONSUMABLE_EGG_C];
        EXPECT_GT(eggs, 0) << "zone " << c.zone;
        for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) {
            if (item->getType() == CONSUMABLE_STAR_BLUE && item->getVariant() == 0) {
                EXPECT_GT((item->getPositionB2() - chain->jelly->getPosition()).Length(), 1320.0f);
            }
        }
    }
}

TEST_F(ConsumableManagerTest, TouchingAnEggBreaksItAndFreesItsBabies) {
    SwarmConsumable* egg = eggNearCentre(CONSUMABLE_EGG_B, 3);
    ASSERT_NE(egg, nullptr);
    const b2Vec2 at = egg->getPositionB2();
    // Just out of reach of the head (radius 8 + 7), then on it.
    moveAvatarTo(at + b2Vec2(0, 16));
    ConsumableManager::update();
    EXPECT_EQ(ConsumableManager::getConsumableList().size(), 1u);
    moveAvatarTo(at + b2Vec2(0, 14));
    ConsumableManager::update();
    EXPECT_TRUE(ConsumableManager::getConsumableList().empty());
    EXPECT_EQ(SwarmPool::getBabiesCount(), 3);
    for (const SwarmEntity* baby : SwarmPool::getZoruList()) EXPECT_EQ(baby->kind, 1);
    EXPECT_EQ(ConsumableManager::m_eggBreakCount, 1u);
    EXPECT_EQ(keeper->m_zoneBabiesFreed, 3);
}

TEST_F(ConsumableManagerTest, OnlyItemsInTheCameraBoxCanBeTaken) {
    // With the camera at the centre, an egg 290 to the side is out of the 280 x 200 box.
    SwarmConsumable* egg = nullptr;
    for (int tries = 0; tries < 400 && egg == nullptr; ++tries) {
        SwarmConsumable* e = ConsumableManager::addConsumable(CONSUMABLE_EGG_A, 8, 1, false, false);
        if (std::abs(e->getPositionB2().x) > 290) {
            egg = e;
        } else {
            ConsumableManager::getConsumableList().pop_back();
            e->release();
        }
    }
    ASSERT_NE(egg, nullptr);
    moveAvatarTo(egg->getPositionB2());
    ConsumableManager::update();
    EXPECT_EQ(ConsumableManager::getConsumableList().size(), 1u);
    EXPECT_EQ(SwarmPool::getBabiesCount(), 0);
}

TEST_F(ConsumableManagerTest, RefillsComeWithTheirEggCountsInAdvancedZoneSeven) {
    UserPref::Instance()->switchGameMode(GAME_MODE_ADVANCED);
    keeper->m_zone = 7;
    ConsumableManager::m_eggBreakCount = 0;
    ConsumableManager::m_shieldIsOnline = true;
    std::map<int, int> broughtAt60, broughtAt90, broughtAt25;
    for (int n = 1; n <= 90; ++n) {
        const std::map<int, int> before = countByType();
        SwarmConsumable* egg = eggNearCentre(CONSUMABLE_EGG_A, 1);
        ASSERT_NE(egg, nullptr);
        moveAvatarTo(egg->getPositionB2());
        ConsumableManager::update();
        ASSERT_EQ(ConsumableManager::m_eggBreakCount, uint32_t(n));
        std::map<int, int> after = countByType();
        std::map<int, int> brought;
        for (int type = CONSUMABLE_POWER_SHOCK; type <= CONSUMABLE_POWER_TAIL; ++type) {
            const auto b = before.find(type);
            brought[type] = after[type] - (b == before.end() ? 0 : b->second);
        }
        if (n == 25) broughtAt25 = brought;
        if (n == 60) broughtAt60 = brought;
        if (n == 90) broughtAt90 = brought;
        SwarmPool::removeAllBabies();
    }
    EXPECT_EQ(broughtAt25[CONSUMABLE_POWER_HEALTH], 1);
    EXPECT_EQ(broughtAt60[CONSUMABLE_POWER_BOMB], 1);
    EXPECT_EQ(broughtAt60[CONSUMABLE_POWER_DARTS], 1);
    EXPECT_EQ(broughtAt60[CONSUMABLE_POWER_LIGHTING], 0);
    EXPECT_EQ(broughtAt90[CONSUMABLE_POWER_BOMB], 1);
    EXPECT_EQ(broughtAt90[CONSUMABLE_POWER_LIGHTING], 1);
    delete UserPref::m_instance;
}
