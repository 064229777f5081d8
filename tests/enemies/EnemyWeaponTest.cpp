// How often each boss and the queen use their weapons while they chase a live avatar, frame by
// frame in a real run: the spike ring every 181 frames with a crawl before it, a follower pair
// every 401, a lava blob every 36, the queen's bursts of shots with their pauses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyBoss2.h"
#include "src/enemies/EnemyBoss4.h"
#include "src/enemies/EnemyQueen.h"
#include "tests/enemies/EnemyStage.h"

namespace {

class EnemyWeapon : public enemy_test::EnemyStage {
protected:
    // The frames (counted from the boss's arrival) in which `fired` answers true, over `n`
    // frames of play with the avatar kept unhurt and the boss kept chasing.
    std::vector<int> firings(Enemy* boss, int n, const std::function<bool()>& fired) {
        std::vector<int> at;
        EnemyManager::m_enemyList.push_back(boss);
        boss->m_state = Enemy::STATE_CHASE;
        for (int frame = 0; frame < n; ++frame) {
            jelly->zeroHit();
            frames(1);
            EXPECT_EQ(boss->m_state, Enemy::STATE_CHASE) << "frame " << frame;
            if (fired()) at.push_back(frame);
        }
        return at;
    }
    static std::vector<int> gaps(const std::vector<int>& at) {
        std::vector<int> d;
        for (size_t i = 1; i < at.size(); ++i) d.push_back(at[i] - at[i - 1]);
        return d;
    }
    b2Vec2 near() const { return jelly->getPosition() + b2Vec2(120, 30); }
};

}  // namespace

TEST_F(EnemyWeapon, TheSpikeRingComesEvery181FramesAfterAThirtyFrameCrawl) {
    enterStage(6);
    const b2Vec2 at = near();
    auto* boss = new EnemyBoss1(ZoruGlobal::m_batchNode01, at.x, at.y, 500);
    int crawl = 0;
    std::vector<int> crawls;
    const std::vector<int> volleys = firings(boss, 600, [&] {
        crawl = boss->m_slowed ? crawl + 1 : 0;
        if (boss->m_spikeCooldown != 180) return false;
        crawls.push_back(crawl);
        return true;
    });
    ASSERT_EQ(volleys.size(), 4u);
    EXPECT_EQ(volleys.front(), 0) << "the first volley comes with the first chasing frame";
    for (int gap : gaps(volleys)) EXPECT_EQ(gap, 181);
    // Each later volley comes at the end of a crawl of about half a second, the only one.
    for (size_t i = 1; i < crawls.size(); ++i) EXPECT_NEAR(crawls[i], 31, 1) << "volley " << i;
}

TEST_F(EnemyWeapon, FollowerPairsComeEvery401Frames) {
    enterStage(6);
    const b2Vec2 at = near();
    auto* boss = new EnemyBoss2(ZoruGlobal::m_batchNode01, at.x, at.y, 500);
    int followers = 0;
    const std::vector<int> pairs = firings(boss, 810, [&] {
        int now = 0;
        for (Enemy* e : EnemyManager::getEnemyList()) now += e->m_kind == Enemy::KIND_BOSS2_FOLLOWER;
        // Followers that reach the avatar's head may die: count only new arrivals.
        const bool more = now > followers;
        followers = now;
        return more;
    });
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs.front(), 0);
    for (int gap : gaps(pairs)) EXPECT_EQ(gap, 401);
    EXPECT_FALSE(boss->m_slowed) << "the green boss never crawls";
}

TEST_F(EnemyWeapon, ALavaBlobEvery36Frames) {
    enterStage(6);
    const b2Vec2 at = near();
    auto* boss = new EnemyBoss4(ZoruGlobal::m_batchNode01, at.x, at.y, 500);
    const std::vector<int> blobs = firings(boss, 200, [&] { return boss->m_lavaCooldown == 35; });
    ASSERT_EQ(blobs.size(), 6u);
    EXPECT_EQ(blobs.front(), 0);
    for (int gap : gaps(blobs)) EXPECT_EQ(gap, 36);
}

TEST_F(EnemyWeapon, TheQueenFiresEightShotsABurstThenRests) {
    enterStage(6);
    const b2Vec2 at = jelly->getPosition() + b2Vec2(160, 0);
    auto* queen = new EnemyQueen(ZoruGlobal::m_batchNode01, at.x, at.y);
    std::vector<int> bursts;
    const std::vector<int> shots = firings(queen, 520, [&] {
        if (queen->m_burstFrames == 110) bursts.push_back(0);
        return queen->m_shotCountdown == 14;
    });
    ASSERT_GE(shots.size(), 4u) << "the avatar was never ahead of her";
    for (int gap : gaps(shots)) {
        // Within a burst a shot every 14 frames while the avatar is ahead; between bursts the
        // 150 frames of rest.
        EXPECT_GE(gap, 14);
        EXPECT_TRUE(gap < 110 || gap >= 150) << gap;
    }
    int inFirstBurst = 0;
    for (int frame : shots) inFirstBurst += frame < 110;
    EXPECT_LE(inFirstBurst, 8);
    EXPECT_EQ(bursts.size(), 2u) << "a burst every 260 frames";
}
