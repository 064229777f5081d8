// The swarm and the items in a real run, drawn: babies following the avatar round the first
// zone's obstacles, a big swarm in a busy zone 14, the bonus planet stocked with its 300 eggs,
// and a chain of projectiles bursting through them; on a phone and on a tablet. Set
// MORVALIND_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"
#include "src/swarm/ConsumableManager.h"
#include "src/swarm/SwarmPool.h"
#include "tests/world/GameLayerDriving.h"

namespace {

constexpr int32_t kBonusPlanet = 10001;

class SwarmPoolRun : public world_test::GameLayerDriving {
protected:
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("MORVALIND_SHOT_DIR")) {
            EXPECT_TRUE(screenshot(std::string(dir) + "/" + name + (tablet() ? "-tablet" : "") + ".png"));
        }
    }
    // From inner play in the first stage, through the zone change into the bonus planet.
    bool enterBonusPlanet() {
        ZoruGlobal::m_currentPlanetID = kBonusPlanet;
        player()->m_state = PS_ZONE_CHANGE;
        frames(1);
        return ZoruGlobal::m_bonusPlanetMode && waitForInnerPlay(900);
    }
    static int bonusEggs() {
        int n = 0;
        for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) n += item->isBonusEgg();
        return n;
    }
    void babiesFollow(int zone = 1) {
        if (zone > 1) {
            // Resumed from a checkpoint in that zone.
            UserPref* profile = UserPref::Instance();
            profile->setDoneTutorialZone();
            t_runState run;
            run.zone = zone;
            run.life = 5;
            ASSERT_TRUE(profile->saveCheckpoint(run, 10002, 50000));
        }
        ASSERT_TRUE(startRun(zone > 1));
        ASSERT_TRUE(waitForInnerPlay());
        ASSERT_EQ(ScoreKeeper::m_instance->m_zone, zone);
        const b2Vec2 start = head();
        const int babies = zone > 1 ? 100 : 40;
        for (int i = 0; i < babies; ++i)
            SwarmPool::create_new_baby(start + b2Vec2(float(i % 8) * 6 - 24, float(i / 8) * 6 + 30), i % 3);
        // Across the stage and round: the swarm must keep up through whatever lies there.
        steerUntil(
            b2Vec2(0, 0), [] { return false; }, 240);
        steerUntil(
            b2Vec2(400, 300), [] { return false; }, 240);
        float sum = 0;
        const b2Vec2 tail = player()->m_jelly->getTailPosMiddleLight();
        for (const SwarmEntity* baby : SwarmPool::getZoruList()) sum += (baby->position - tail).Length();
        ASSERT_GT(SwarmPool::getBabiesCount(), babies * 3 / 4);
        // Newcomers to a big swarm trail further behind: 100 babies string out over a longer tail.
        EXPECT_LT(sum / float(SwarmPool::getBabiesCount()), zone > 1 ? 250.0f : 120.0f)
            << "the swarm fell behind";
        shot("swarm-zone" + std::to_string(zone));
        // A volley of darts from the avatar: blades with their trails, drawn in one call.
        SwarmPool::emitDarts(head());
        frames(24);
        EXPECT_EQ(SwarmPool::getSwarmDartsList().size(), 4u);
        shot("darts-zone" + std::to_string(zone));
    }
    void bonusPlanetAndChain() {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(waitForInnerPlay());
        ASSERT_TRUE(enterBonusPlanet());
        EXPECT_EQ(bonusEggs(), 300);
        // The camera on the eggs nearest the avatar.
        steerUntil(
            b2Vec2(0, 300), [] { return head().y > 250; }, 600);
        frames(30);
        shot("bonus-planet");
        // The multiplier egg nearest the avatar bursts.
        auto& list = ConsumableManager::getConsumableList();
        auto nearest = list.end();
        float best = 1e9f;
        for (auto it = list.begin(); it != list.end(); ++it) {
            const enumConsumableType type = (*it)->getType();
            if (type != CONSUMABLE_BONUS_EGG_N8 && type != CONSUMABLE_BONUS_EGG_N4) continue;
            const float d = ((*it)->getPositionB2() - head()).Length();
            if (d < best) {
                best = d;
                nearest = it;
            }
        }
        ASSERT_NE(nearest, list.end());
        ConsumableManager::destroyBonusEgg(nearest);
        frames(12);
        shot("bonus-chain");
        EXPECT_FALSE(BonusPlanetDebrisMgr::Instance()->getDebris().empty()) << "no projectile in flight";
        frames(60);
        EXPECT_LT(bonusEggs(), 299);
    }
};

class SwarmPoolRunTablet : public SwarmPoolRun {
protected:
    bool tablet() const override { return true; }
};

}  // namespace

TEST_F(SwarmPoolRun, BabiesFollowTheAvatarRoundTheFirstZone) {
    babiesFollow();
}

TEST_F(SwarmPoolRun, ABigSwarmKeepsUpInABusyZoneFourteen) {
    babiesFollow(14);
}

TEST_F(SwarmPoolRun, TheBonusPlanetHoldsItsEggsAndTheirChains) {
    bonusPlanetAndChain();
}

TEST_F(SwarmPoolRunTablet, BabiesFollowTheAvatarRoundTheFirstZone) {
    babiesFollow();
}

TEST_F(SwarmPoolRunTablet, TheBonusPlanetHoldsItsEggsAndTheirChains) {
    bonusPlanetAndChain();
}
