// The avatar's crowd powers on monsters in a real run: the net holds every monster it reaches
// (bosses slip it) in place for good, where babies and darts still kill it; the shock sends the
// monsters near the avatar fleeing for fifteen decisions before they come back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyFrameAnimation.h"
#include "src/swarm/SwarmDarts.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "tests/enemies/EnemyStage.h"

namespace {

// Two scenarios place monsters at chosen offsets from the avatar, some inside a power's reach and
// some outside, let them swim, fire the power through EnemyManager and then watch the monsters
// frame by frame. The fixture's stage is shared state, so both tests enter it before placing
// anything. Flags and states are read right after the power fires; the lasting effects are read
// after more frames have been played.
class EnemyPowers : public enemy_test::EnemyStage {
protected:
    // Clears the avatar's hits before each single frame, so damage cannot add up over a long run
    // and end it.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            jelly->zeroHit();
            frames(1);
        }
    }
};

}  // namespace

TEST_F(EnemyPowers, TheNetHoldsWhatItReachesForGoodAndBossesSlipIt) {
    enterStage();
    const b2Vec2 a = jelly->getPosition();
    // The sentinel, warrior, follower and boss start about 180 units out and the outsider 260, so
    // ten frames of swimming leave each on its own side of the 230 reach.
    Enemy* sentinel = place(false, b2Vec2(170, 60));
    Enemy* warrior = place(true, b2Vec2(-160, 80));
    Enemy* follower = EnemyManager::spawnBoss2Follower(a + b2Vec2(60, -170));
    auto* boss = new EnemyBoss1(ZoruGlobal::m_batchNode01, a.x - 60, a.y - 170, 100);
    EnemyManager::m_enemyList.push_back(boss);
    Enemy* outside = place(false, b2Vec2(0, 260));
    play(10);
    EnemyManager::netTrapEnemies(a, 230);
    EXPECT_TRUE(sentinel->m_netted);
    EXPECT_TRUE(warrior->m_netted);
    EXPECT_TRUE(follower->m_netted);
    EXPECT_FALSE(boss->m_netted) << "a boss is never caught";
    EXPECT_FALSE(outside->m_netted) << "beyond the net's reach";
    ASSERT_NE(sentinel->m_netSprite, nullptr);
    EXPECT_NE(sentinel->m_netSprite->getParent(), nullptr) << "the net is not drawn";
    // Taken after the net closes, since the monsters have already swum away from where they were
    // placed.
    const b2Vec2 held[] = {sentinel->getPosition(), warrior->getPosition(), follower->getPosition()};
    float turning = 0;
    for (int i = 0; i < 120; ++i) {
        play(1);
        // Absolute values, so that turns to the left and right do not cancel out.
        turning += std::fabs(sentinel->headAngularVelocity());
    }
    const Enemy* caught[] = {sentinel, warrior, follower};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(alive(caught[i]));
        EXPECT_LT((caught[i]->getPosition() - held[i]).Length(), 12.0f)
            << "caught monster " << i << " swam away";
        EXPECT_TRUE(caught[i]->m_netted) << "the net does not wear off";
    }
    EXPECT_GT(turning, 0.0f) << "a netted monster still turns its head";
    EXPECT_NEAR(sentinel->m_netSprite->getScale(), 1.0f, 0.01f) << "the net opens to its full size";
    EXPECT_GT((boss->getPosition() - (a + b2Vec2(-60, -170))).Length(), 30.0f) << "the boss swims on";
    // Babies still kill a netted monster: three separate contacts for a sentinel.
    SwarmEntity babies[3];
    for (SwarmEntity& baby : babies) {
        // Clearing the struck flag and its countdown makes each baby's touch count as a new
        // contact.
        sentinel->m_struck = false;
        sentinel->m_struckCountdown = 0;
        baby.position = sentinel->getPosition();
        EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&baby));
    }
    // Life is read before the next frame, which removes the dead monster from play.
    EXPECT_LE(sentinel->m_life, 0);
    play(1);
    EXPECT_FALSE(alive(sentinel));
}

TEST_F(EnemyPowers, TheShockSendsNearMonstersFleeingForFifteenDecisions) {
    enterStage();
    std::vector<Enemy*> near;
    const b2Vec2 offsets[] = {{150, 60}, {-140, 90}, {60, -160}};
    for (int i = 0; i < 3; ++i) near.push_back(place(i == 0, offsets[i]));
    // About 484 units out, against 162 to 171 for the near three, which leaves room for the forty
    // frames of swimming before the shock.
    Enemy* far = EnemyManager::createSentinel(10000, jelly->getPosition() + b2Vec2(380, 300));
    play(40);
    EnemyManager::repelAllEnemies();
    for (Enemy* e : near) EXPECT_EQ(e->m_state, Enemy::STATE_FLEE);
    EXPECT_NE(far->m_state, Enemy::STATE_FLEE) << "beyond 400 units the shock does not reach";
    float before = 0;
    for (Enemy* e : near) before += (e->getPosition() - jelly->getPosition()).Length();
    // Fifteen decisions of seven frames.
    int fleeing = 0;
    // 105 frames of fleeing plus one spare decision, by whose end each near monster must have left
    // the state.
    for (int frame = 0; frame < 15 * 7 + 7; ++frame) {
        play(1);
        for (Enemy* e : near) fleeing += e->m_state == Enemy::STATE_FLEE;
        // Still in mid-flight: the three distances together must have grown by over 60, an average
        // of 20 each.
        if (frame == 60) {
            float now = 0;
            for (Enemy* e : near) now += (e->getPosition() - jelly->getPosition()).Length();
            EXPECT_GT(now, before + 60.0f) << "the monsters did not run";
        }
    }
    for (Enemy* e : near) EXPECT_NE(e->m_state, Enemy::STATE_FLEE) << "still fleeing after fifteen decisions";
    // More than 294 monster-frames, so the three average over 98 fleeing frames each, or fourteen
    // full decisions.
    EXPECT_GT(fleeing, 3 * 14 * 7);
    EXPECT_LE(fleeing, 3 * 15 * 7 + 3 * 7);
}
