// The enemy manager's frame with a full population and no scene: 88 monsters of the blue
// planet (every eighth a warrior) in play around the stage centre, where the camera of an
// absent journey stands, each steering, avoiding the others and drawing, and the coarse world
// stepped after them as the game layer steps it. No avatar, so they wander: the chase's extra
// work (aim points, contacts) is a few vector operations per decision on top of this.
// Measured per frame: CPU time of the manager's update, and of update plus physics step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"

namespace {

struct Population {
    explicit Population(int count) : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        world->SetContinuousPhysics(false);
        ZoruGlobal::m_physicsWorldLowPrec = world.get();
        srand48(5);
        EnemyManager::init();
        EnemyManager::spawnInitialEnemy(10000);
        EnemyManager::m_elapsedFrame = 180;
        EnemyManager::m_stageInitialEnemyCount = 0;
        EnemyManager::m_stageSpawningThreshold = 1000000;
        EnemyManager::m_stageEnemySpeedMultiplier = 1.0f;
        for (int i = 0; i < count; ++i) {
            const float a = 2.399963f * float(i);
            const float r = 20.0f + 300.0f * std::sqrt(float(i) / float(count));
            const b2Vec2 p(r * std::cos(a), 0.9f * r * std::sin(a));
            if (i % 8 == 0) {
                EnemyManager::createWarrior(10000, p);
            } else {
                EnemyManager::createSentinel(10000, p);
            }
        }
        // Into play and settled.
        for (int i = 0; i < 120; ++i) frame();
    }
    ~Population() {
        EnemyManager::removeAllEnemies();
        EnemyManager::denit();
        ZoruGlobal::m_physicsWorldLowPrec = nullptr;
    }
    void frame() {
        EnemyManager::update();
        world->Step(1.0f / 60.0f, 8, 8);
    }
    std::unique_ptr<b2World> world;
};

void BM_EnemyManager88MonstersUpdate(benchmark::State& state) {
    Population population(88);
    for (auto _ : state) EnemyManager::update();
    int inPlay = 0;
    for (Enemy* e : EnemyManager::getEnemyList()) inPlay += !e->m_hidden;
    state.counters["in play"] = double(inPlay);
}

void BM_EnemyManager88MonstersUpdateAndStep(benchmark::State& state) {
    Population population(88);
    for (auto _ : state) population.frame();
}

}  // namespace

BENCHMARK(BM_EnemyManager88MonstersUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyManager88MonstersUpdateAndStep)->Unit(benchmark::kMicrosecond);
