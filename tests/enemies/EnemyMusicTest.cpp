// The boss's music: its arrival switches the stage's music to its own, its death switches back,
// as the audio player itself reports the track it holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioPlayer.h"
#include "src/audio/SoundMgr.h"
#include "src/swarm/SwarmPool.h"
#include "tests/enemies/EnemyStage.h"

namespace {

class EnemyMusic : public enemy_test::EnemyStage {
protected:
    static const std::string& track() { return platform::AudioPlayer::instance().getCurrentMusicFile(); }
    static const std::string& file(MUSIC_TYPE id) { return SoundMgr::Instance()->getMusicFile(id); }
};

}  // namespace

TEST_F(EnemyMusic, TheBossBringsItsMusicAndItsDeathBringsTheStagesBack) {
    struct Case {
        int planet;
        MUSIC_TYPE stage;
        MUSIC_TYPE boss;
    };
    const Case cases[] = {{10000, MUSIC_STAGE_BLUE, MUSIC_BOSS_BLUE},
                          {10002, MUSIC_STAGE_GREEN, MUSIC_BOSS_GREEN},
                          {10003, MUSIC_STAGE_ORANGE, MUSIC_BOSS_ORANGE},
                          {10004, MUSIC_STAGE_PURPLE, MUSIC_BOSS_PURPLE}};
    enterStage(5);
    ASSERT_EQ(track(), file(MUSIC_STAGE_BLUE)) << "the stage plays its own music";
    for (int i = 0; i < 12; ++i)
        SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(float(i), 20), i % 3);
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        EnemyManager::spawnInitialEnemy(c.planet);
        EnemyManager::m_stageBabyCountBossReleased = 12;
        SoundMgr::Instance()->playMusic(c.stage);
        EnemyManager::addSpawnPoint(3);
        ASSERT_EQ(EnemyManager::getEnemyList().size(), 1u) << c.planet;
        Enemy* boss = EnemyManager::getEnemyList().front();
        EXPECT_EQ(track(), file(c.boss)) << c.planet;
        // Wounds leave the boss's music playing; the killing blow ends it.
        boss->onHit(boss->m_life - 1);
        EXPECT_EQ(track(), file(c.boss)) << c.planet;
        boss->m_struck = false;
        boss->onHit(1);
        EXPECT_EQ(track(), file(c.stage)) << c.planet;
        // The death fade keeps the stage's music; the boss comes once per stage.
        frames(30);
        EnemyManager::addSpawnPoint(3);
        EXPECT_EQ(track(), file(c.stage)) << c.planet;
    }
}

TEST_F(EnemyMusic, TheQueensDeathLeavesTheBonusPlanetsMusicAlone) {
    enterStage(5, 10001);
    SoundMgr::Instance()->playMusic(MUSIC_STAGE_BONUS);
    ASSERT_EQ(EnemyManager::getEnemyList().size(), 1u);
    Enemy* queen = EnemyManager::getEnemyList().front();
    queen->onHit(queen->m_life);
    EXPECT_EQ(track(), file(MUSIC_STAGE_BONUS));
    frames(2);
    EXPECT_TRUE(EnemyManager::getEnemyList().empty());
    EXPECT_TRUE(EnemyManager::m_dyingEnemyList.empty()) << "the queen has no death fade";
}
