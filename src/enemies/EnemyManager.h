// The monster population of an inner stage: body pools, the stage's difficulty, spawning over
// time and from broken eggs, the boss, the per-frame update of every live monster and dying
// boss, and the swarm's and power-ups' queries. All state is class-wide; the lists own their
// monsters. The concrete monster families come with their own classes; until a family exists
// its spawn creates nothing (the counts still advance).
#pragma once

#include <box2d/b2_math.h>

#include <deque>
#include <list>
#include <vector>

#include "platform/core/BlockRecycler.h"

class Enemy;
class EnemyPhysicsEntity;
struct SwarmEntity;

namespace platform {
class SpriteFrame;
}

class EnemyManager {
public:
    // Monsters come and go all through a stage: the lists' links are recycled storage.
    using EnemyList = std::list<Enemy*, platform::RecyclingAllocator<Enemy*>>;

    static constexpr int kSentinelBodies = 27;
    static constexpr int kWarriorBodies = 8;

    static void init();
    static void denit();
    static EnemyPhysicsEntity* requestWarriorBody();
    static EnemyPhysicsEntity* requestSentinelBody();
    static void reclaimWarriorBody(EnemyPhysicsEntity* body);
    static void reclaimSentinelBody(EnemyPhysicsEntity* body);
    static void spawnInitialEnemy(int planetId);
    static void update();
    static void addSpawnPoint(int babies);
    static void spawnEnemy();
    static void spawnEnemySentinelOnly();
    static void spawnTutorialMonsters(int n);
    static Enemy* spawnMonsterBaby(const b2Vec2& p);
    static Enemy* spawnBoss2Follower(const b2Vec2& p);
    // The boss's strength for the current zone and game mode.
    static int getBossStrength();
    // Live babies of the swarm, as the monsters' speed multipliers read it.
    static int babiesCount();
    static b2Vec2 genRandPosInPlanet();
    static void removeAllEnemies();
    static EnemyList& getEnemyList() { return m_enemyList; }
    static void drawOnly();
    static void repelAllEnemies();
    static void netTrapEnemies(const b2Vec2& centre, float radius);
    static b2Vec2 calculateAvoidVec(Enemy* enemy);
    static bool collisionCheckAndLifeDeduct(SwarmEntity* baby);
    static Enemy* getTargetEnemyForDart(const b2Vec2& p);

    inline static EnemyList m_enemyList;
    inline static EnemyList m_dyingEnemyList;
    inline static std::deque<EnemyPhysicsEntity*> m_offlineSentinelBody;
    inline static std::deque<EnemyPhysicsEntity*> m_offlineWarriorBody;
    inline static bool m_initialized = false;
    inline static int m_spawnPoint = 0;
    inline static int m_currentStage = 1;
    inline static int m_stageInitialEnemyCount = 0;
    inline static int m_stageSpawningThreshold = 440;
    inline static int m_stageMaxEnemyCount = 0;
    inline static int m_stageMaxEnemyCountDefault = 0;
    inline static int m_stageAddBabySpawnPoint = 100;
    inline static int m_spawnedEnemyCount = 0;
    inline static int m_stageBabyCountBossReleased = 0;
    inline static int m_spawnedBossCount = 0;
    inline static platform::SpriteFrame* m_boss2FollowerAnimFrame[8] = {};
    inline static platform::SpriteFrame* m_monsterBabyAnimFrame[8] = {};
    inline static float m_stageEnemySpeedMultiplier = 0;
    inline static int m_elapsedFrame = 0;
    inline static int m_planetType = 10000;
    // The pool of that kind ran dry in this stage and said so.
    inline static bool m_sentinelShortageLogged = false;
    inline static bool m_warriorShortageLogged = false;

    // Monsters are appended here as they are made (tests build the same monsters).
    static Enemy* createWarrior(int planet, const b2Vec2& p);
    static Enemy* createSentinel(int planet, const b2Vec2& p);

private:
    static void destroyEnemy(Enemy* enemy);
    static void destroyList(EnemyList& list);
};
