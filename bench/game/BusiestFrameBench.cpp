// The busiest frames a run can reach, built by the game's own code over the generated bundle:
// the program started on a headless GL context, a game scene built as the main menu builds it,
// and the journey taken through its own zone change into the stage.
//  - Zone 24 of the blue planet at its caps: the spawner credited as freed babies credit it
//    until the stage holds its cap of 88 (the boss and 87 monsters), 150 babies, the explosive power on
//    (babies striking monsters throw pieces, 64 at most), the 16 darts in flight, the zone's
//    obstacles, its ambient bubbles and the particle bursts of the fight.
//  - The bonus planet once its timer ran out and every egg burst into a monster baby (300),
//    the queen firing her bursts at a swarm of 150.
// Between frames (outside the measured time) the caps are held as play would hold them: the
// swarm refilled from eggs, darts fired again as a dart item fires them, the avatar's life
// and power renewed as their items renew them, monsters that swam off screen brought back into
// view round the camera so that every one of them chases with its tail out, and the monsters'
// wounds healed so the whole population stays in the fight (hits land, deaths are rare).
// Measured per frame (times are this thread's CPU time, so a busy machine does not count):
//  - BusiestFrame*_Cpu: one frame of the scene runner (the game layer's update with both
//    physics steps, the HUD, actions, particles, and the scene drawn into the recording
//    renderer); each world's step as Box2D times it (wall clock); heap allocations; and,
//    stepped right after from the same chains, the coarse world built literally (a circle
//    fixture on every tail segment, game units as physics units). "frame/literal coarse" is
//    the ratio of the whole frame to that literal step (goal: at most 1).
//  - BusiestFrame*_ManagersAndSwarm: the stage's managers and the swarm alone, as the journey
//    runs them (CPU, heap allocations), with each world's step timed as CPU time around it.
//  - BusiestFrame*_Gl: the same frame drawn by the GL backend (llvmpipe): draw calls, quads
//    and strip vertices (goal: at most 40 draw calls). MORVALIND_SHOT_DIR=dir writes the
//    last frame as dir/busiest-<scene>.png.
// Goals: the whole frame at most 1.0 ms of CPU and at most the literal coarse step measured
// in the same run, and no heap allocation in steady state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchProgram.h"
#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/input/Accelerometer.h"
#include "platform/render/RecordingRenderer.h"
#include "src/app/GameScene.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/ConsumableManager.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "src/world/GameLayer.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBluePlanet = 10000;
constexpr int kBonusPlanet = 10001;

enum class Stage { kZone24, kBonusAfterBurst };

// CPU time of this thread in microseconds: the machine may be shared, and a frame's wall time
// then counts other programs' turns too.
double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e6 * double(t.tv_sec) + 1e-3 * double(t.tv_nsec);
}

const char* stageName(Stage stage) {
    return stage == Stage::kZone24 ? "zone24" : "bonus";
}

// The program on a headless GL context; frames are drawn into the recording renderer unless a
// benchmark hands the director the GL renderer.
class BusyRun {
public:
    static BusyRun& instance() {
        static BusyRun run;
        return run;
    }
    bool ok() const { return m_scene != nullptr; }
    GameLayer* layer() const { return m_scene != nullptr ? m_scene->getLayer() : nullptr; }
    platform::GLRenderer* gl() { return m_program.gl(); }
    void drawInto(platform::Renderer* renderer) { m_program.drawInto(renderer); }
    platform::RecordingRenderer& recording() { return m_program.recording(); }

    void frame() { m_program.frame(); }
    static Player* player() { return Player::m_instance; }
    static JellyFish* avatar() {
        return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
    }

    // Takes the journey through its zone change into `stage` and brings it to its caps.
    bool enter(Stage stage) {
        if (!ok() || player() == nullptr) return false;
        drawInto(&recording());
        ScoreKeeper* keeper = ScoreKeeper::Instance();
        if (stage == Stage::kZone24) {
            // The new stage counts one zone on.
            keeper->m_zone = 23;
            ZoruGlobal::m_currentPlanetID = kBluePlanet;
        } else {
            ZoruGlobal::m_currentPlanetID = kBonusPlanet;
        }
        player()->m_state = PS_ZONE_CHANGE;
        if (!framesUntil([] { return player()->m_state == PS_INNER || player()->m_state == PS_INNER_RIM; },
                         1200))
            return false;
        if (stage == Stage::kZone24) return fillZone();
        return burstBonusEggs();
    }

    // What play does between two frames to keep the stage at its caps.
    void holdCaps(Stage stage) {
        JellyFish* jelly = avatar();
        if (jelly == nullptr) return;
        while (jelly->getCurrentLife() < JellyFish::kMaxLife) jelly->addLifeFromPower();
        const b2Vec2 at = jelly->getPosition();
        for (int i = 0; SwarmPool::getBabiesCount() < SwarmPool::kMaxBabies && i < SwarmPool::kMaxBabies; ++i)
            SwarmPool::create_new_baby(at + b2Vec2(float(i % 7) * 6 - 18, float(i % 5) * 6 - 12), i % 3);
        // A swarm of 150 takes a monster apart in a few frames; at the caps the fight goes on
        // with the whole population in it, so the wounds of the last frame are healed.
        for (Enemy* enemy : EnemyManager::getEnemyList())
            if (enemy->m_life > 0) enemy->m_life = enemy->m_maxLife;
        if (stage != Stage::kZone24) return;
        if (jelly->getCurrentPower() != JP_EXPLOSIVE || jelly->getPowerTimer() < 60)
            jelly->triggerPower(JP_EXPLOSIVE);
        if (!SwarmPool::m_idleDartsList.empty()) SwarmPool::emitDarts(at);
        // Pieces fly while babies strike; a quiet moment is filled where the monsters are.
        int k = 0;
        for (Enemy* enemy : EnemyManager::getEnemyList()) {
            if (SwarmPool::m_idleExplosionPieceList.size() < 5) break;
            if (enemy->m_hidden || enemy->isBoss() || (k++ % 9) != 0) continue;
            SwarmPool::emitExplosionPiece(enemy->getPosition());
        }
        EnemyManager::m_spawnPoint =
            std::max(EnemyManager::m_spawnPoint, EnemyManager::m_stageSpawningThreshold);
        callMonstersIn();
    }

    // Monsters off screen wait hidden, without a body; play that sweeps the stage brings them
    // back. Their hidden place is moved into the camera's window round the avatar, and they come
    // out on their own next update.
    static void callMonstersIn() {
        Player* p = player();
        if (p == nullptr) return;
        const float k = Player::drawScale();
        const b2Vec2 centre = (1.0f / k) * p->m_position;
        int i = 0;
        for (Enemy* enemy : EnemyManager::getEnemyList()) {
            ++i;
            if (!enemy->m_hidden) continue;
            const float a = 2.399963f * float(i);
            const float r = 170.0f + float(i % 4) * 40.0f;
            enemy->m_hiddenPosition = centre + b2Vec2(r * std::cos(a), 0.8f * r * std::sin(a));
        }
    }

    template <typename Done>
    bool framesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

private:
    BusyRun() : m_program({11, true, false}) { m_scene = m_program.startGame(240); }

    // Babies freed credit the spawner (as broken eggs do) until the zone's cap of 88 is out, its
    // boss among them; then every monster is called into view and the fight runs a while so every
    // pool (bodies, pieces, darts, particles) has been used at its largest.
    bool fillZone() {
        holdCaps(Stage::kZone24);
        EnemyManager::addSpawnPoint(SwarmPool::getBabiesCount());
        const bool full = framesUntil(
            [this] {
                holdCaps(Stage::kZone24);
                // The boss counts against the cap.
                return int(EnemyManager::getEnemyList().size()) >=
                           EnemyManager::m_stageMaxEnemyCountDefault &&
                       EnemyManager::m_spawnedBossCount > 0;
            },
            1200);
        for (int i = 0; i < 300; ++i) {
            holdCaps(Stage::kZone24);
            frame();
        }
        return full;
    }

    // The egg phase ends (its clock run down), the eggs burst a few at a time for five seconds
    // and then all at once; a second more so the queen is in her bursts.
    bool burstBonusEggs() {
        ScoreKeeper* keeper = ScoreKeeper::Instance();
        if (keeper->m_bonusState != 0) return false;
        holdCaps(Stage::kBonusAfterBurst);
        keeper->m_bonusTimer = 2 * kFrame;
        const bool burst = framesUntil(
            [keeper, this] {
                holdCaps(Stage::kBonusAfterBurst);
                return keeper->m_allEggsExploded;
            },
            600);
        for (int i = 0; i < 60; ++i) {
            holdCaps(Stage::kBonusAfterBurst);
            frame();
        }
        return burst;
    }

    bench_program::BenchProgram m_program;
    GameScene* m_scene = nullptr;
};

// The coarse world's chains copied into a world built literally: every chain of the live
// world (monsters in play and pooled bodies), each a kinematic head and five tail segments with
// a circle fixture, in game units. Each copy takes the live bodies' places and velocities.
class LiteralCoarseWorld {
public:
    LiteralCoarseWorld() : m_world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        m_world->SetContinuousPhysics(false);
    }

    void copyFrom() {
        size_t n = 0;
        for (Enemy* enemy : EnemyManager::getEnemyList())
            if (enemy->m_physicsEntity != nullptr)
                copyChain(n++, *enemy->m_physicsEntity, enemy->m_kind == Enemy::KIND_WARRIOR);
        for (EnemyPhysicsEntity* body : EnemyManager::m_offlineSentinelBody) copyChain(n++, *body, false);
        for (EnemyPhysicsEntity* body : EnemyManager::m_offlineWarriorBody) copyChain(n++, *body, true);
        // Chains left over from a fuller frame are parked out of the way.
        for (size_t i = n; i < m_chains.size(); ++i)
            if (!m_chains[i].body->isParked()) m_chains[i].body->park();
    }
    // One step as the game layer steps the coarse world; answers its CPU time in microseconds.
    double step() {
        const double t0 = cpuMicros();
        m_world->Step(kFrame, 8, 8);
        return cpuMicros() - t0;
    }
    int bodies() const { return m_world->GetBodyCount(); }
    int awake() const {
        int n = 0;
        for (const b2Body* b = m_world->GetBodyList(); b != nullptr; b = b->GetNext()) n += b->IsAwake();
        return n;
    }

private:
    struct t_chain {
        std::unique_ptr<EnemyPhysicsEntity> body;
        bool warrior = false;
    };
    static void copyBody(b2Body* to, const b2Body* from, const PhysicsScale& scale) {
        to->SetTransform(scale.toGame(from->GetPosition()), from->GetAngle());
        to->SetLinearVelocity(scale.toGame(from->GetLinearVelocity()));
        to->SetAngularVelocity(from->GetAngularVelocity());
        to->SetAwake(from->IsAwake());
    }
    void copyChain(size_t i, const EnemyPhysicsEntity& live, bool warrior) {
        if (!live.isBuilt()) return;
        if (i >= m_chains.size() || m_chains[i].warrior != warrior) {
            auto body = std::make_unique<EnemyPhysicsEntity>(m_world.get(), warrior ? 6.0f : 3.0f,
                                                             warrior ? 7.8f : 6.5f, PhysicsScale(1.0f),
                                                             EnemyPhysicsEntity::Shapes::kCircleFixtures);
            if (i >= m_chains.size()) {
                m_chains.push_back({std::move(body), warrior});
            } else {
                m_chains[i] = {std::move(body), warrior};
            }
        }
        const PhysicsScale& scale = live.getPhysicsScale();
        EnemyPhysicsEntity& copy = *m_chains[i].body;
        copyBody(copy.m_head, live.m_head, scale);
        for (int k = 0; k < EnemyPhysicsEntity::kTailCount; ++k)
            copyBody(copy.m_tail[k], live.m_tail[k], scale);
    }

    std::unique_ptr<b2World> m_world;
    std::vector<t_chain> m_chains;
};

struct t_population {
    int monsters = 0, withTails = 0, chasing = 0, bosses = 0, monsterBabies = 0;
};

t_population population() {
    t_population p;
    for (Enemy* enemy : EnemyManager::getEnemyList()) {
        if (enemy->m_kind == Enemy::KIND_MONSTER_BABY) {
            ++p.monsterBabies;
        } else if (enemy->isBoss() || enemy->m_kind == Enemy::KIND_QUEEN) {
            ++p.bosses;
        } else {
            ++p.monsters;
        }
        if (enemy->m_physicsEntity != nullptr) {
            ++p.withTails;
            p.chasing += enemy->m_state == Enemy::STATE_CHASE;
        }
    }
    return p;
}

double profileMicros(b2World* world) {
    return world != nullptr ? 1000.0 * double(world->GetProfile().step) : 0.0;
}

void busiestCpu(benchmark::State& state, Stage stage) {
    BusyRun& run = BusyRun::instance();
    if (!run.enter(stage)) {
        state.SkipWithError("the stage did not reach its caps");
        return;
    }
    LiteralCoarseWorld literal;
    double frameUs = 0, preciseUs = 0, coarseUs = 0, literalUs = 0;
    long allocations = 0;
    double babies = 0, pieces = 0, darts = 0, monsters = 0, tails = 0, chasing = 0, bosses = 0,
           monsterBabies = 0, obstacles = 0;
    bench_alloc::armStackReports();
    for (auto _ : state) {
        run.holdCaps(stage);
        const long before = bench_alloc::count();
        bench_alloc::setMeasuring(true);
        const double t0 = cpuMicros();
        run.frame();
        const double us = cpuMicros() - t0;
        bench_alloc::setMeasuring(false);
        allocations += bench_alloc::count() - before;
        state.SetIterationTime(us * 1e-6);
        frameUs += us;
        preciseUs += profileMicros(ZoruGlobal::m_physicsWorld);
        coarseUs += profileMicros(ZoruGlobal::m_physicsWorldLowPrec);
        literal.copyFrom();
        literalUs += literal.step();

        const t_population p = population();
        monsters += p.monsters;
        tails += p.withTails;
        chasing += p.chasing;
        bosses += p.bosses;
        monsterBabies += p.monsterBabies;
        babies += SwarmPool::getBabiesCount();
        pieces += double(SwarmPool::getSwarmExplosionPieceList().size());
        darts += double(SwarmPool::getSwarmDartsList().size());
        obstacles +=
            BlockElements::m_instance != nullptr ? double(BlockElements::m_instance->getBlocks().size()) : 0;
    }
    const double n = double(state.iterations());
    state.counters["allocs/frame"] = double(allocations) / n;
    state.counters["precise step us"] = preciseUs / n;
    state.counters["coarse step us"] = coarseUs / n;
    state.counters["literal coarse us"] = literalUs / n;
    state.counters["frame/literal coarse"] = literalUs > 0 ? frameUs / literalUs : 0;
    state.counters["monsters"] = monsters / n;
    state.counters["with tails"] = tails / n;
    state.counters["chasing"] = chasing / n;
    state.counters["bosses"] = bosses / n;
    state.counters["monster babies"] = monsterBabies / n;
    state.counters["babies"] = babies / n;
    state.counters["pieces"] = pieces / n;
    state.counters["darts"] = darts / n;
    state.counters["obstacles"] = obstacles / n;
}

void busiestGl(benchmark::State& state, Stage stage) {
    BusyRun& run = BusyRun::instance();
    if (run.gl() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!run.enter(stage)) {
        state.SkipWithError("the stage did not reach its caps");
        return;
    }
    platform::GLRenderer& gl = *run.gl();
    run.drawInto(&gl);
    double calls = 0, quads = 0, strips = 0, stripVertices = 0;
    unsigned worstCalls = 0;
    for (auto _ : state) {
        run.holdCaps(stage);
        run.frame();
        const platform::FrameStats& stats = gl.stats();
        calls += stats.drawCalls;
        quads += stats.quads;
        strips += stats.strips;
        stripVertices += stats.stripVertices;
        worstCalls = std::max(worstCalls, stats.drawCalls);
    }
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR"))
        gl.screenshot(std::string(dir) + "/busiest-" + stageName(stage) + ".png");
    if (std::getenv("MORVALIND_BUSIEST_CALLS") != nullptr) {
        platform::RecordingRenderer& rec = run.recording();
        run.drawInto(&rec);
        run.holdCaps(stage);
        run.frame();
        std::fprintf(stderr, "--- %s\n", stageName(stage));
        for (const platform::RecordingRenderer::t_call* call : rec.drawCalls()) {
            const std::string source = call->texture != nullptr ? call->texture->getSourcePath() : "(none)";
            std::fprintf(stderr, "  %-48s kind %d quads %zu strips %zu blend %u/%u\n", source.c_str(),
                         int(call->kind), call->quadCount, call->stripCount, unsigned(call->blend.src),
                         unsigned(call->blend.dst));
        }
    }
    run.drawInto(&run.recording());
    const double n = double(state.iterations());
    state.counters["GL draw calls"] = calls / n;
    state.counters["worst draw calls"] = worstCalls;
    state.counters["quads"] = quads / n;
    state.counters["strips"] = strips / n;
    state.counters["strip vertices"] = stripVertices / n;
}

// The stage's managers alone, in the same scene: one-shot sprites, the enemy manager (every
// monster, the boss, its weapons), the items, the swarm (babies, pieces, darts) and the scripted
// effects, as the journey runs them each frame. Around them, untimed, the avatar's own update,
// the obstacles and both physics steps keep the stage going; nothing is drawn.
void managersAndSwarm(benchmark::State& state, Stage stage) {
    BusyRun& run = BusyRun::instance();
    if (!run.enter(stage)) {
        state.SkipWithError("the stage did not reach its caps");
        return;
    }
    Player* player = BusyRun::player();
    long allocations = 0;
    double monsters = 0, babies = 0, preciseUs = 0, coarseUs = 0;
    for (auto _ : state) {
        run.holdCaps(stage);
        if (JellyFish* jelly = BusyRun::avatar()) jelly->update(false);
        const long before = bench_alloc::count();
        const double t0 = cpuMicros();
        player->swarmUpdate(false);
        const double us = cpuMicros() - t0;
        allocations += bench_alloc::count() - before;
        state.SetIterationTime(us * 1e-6);
        player->BlockAndPowerUpUpdate(kFrame);
        const double p0 = cpuMicros();
        if (b2World* world = ZoruGlobal::m_physicsWorld)
            world->Step(kFrame, GameLayer::kPreciseIterations, GameLayer::kPreciseIterations);
        const double p1 = cpuMicros();
        if (b2World* world = ZoruGlobal::m_physicsWorldLowPrec)
            world->Step(kFrame, GameLayer::kCoarseIterations, GameLayer::kCoarseIterations);
        preciseUs += p1 - p0;
        coarseUs += cpuMicros() - p1;
        bench_program::spendStrips();
        platform::AutoreleasePool::drain();
        monsters += double(EnemyManager::getEnemyList().size());
        babies += SwarmPool::getBabiesCount();
    }
    const double n = double(state.iterations());
    state.counters["allocs/update"] = double(allocations) / n;
    state.counters["precise step cpu us"] = preciseUs / n;
    state.counters["coarse step cpu us"] = coarseUs / n;
    state.counters["monsters"] = monsters / n;
    state.counters["babies"] = babies / n;
}

void BM_BusiestFrameZone24_Cpu(benchmark::State& state) {
    busiestCpu(state, Stage::kZone24);
}
void BM_BusiestFrameZone24_Gl(benchmark::State& state) {
    busiestGl(state, Stage::kZone24);
}
void BM_BusiestFrameBonusAfterBurst_Cpu(benchmark::State& state) {
    busiestCpu(state, Stage::kBonusAfterBurst);
}
void BM_BusiestFrameBonusAfterBurst_Gl(benchmark::State& state) {
    busiestGl(state, Stage::kBonusAfterBurst);
}

void BM_BusiestFrameZone24_ManagersAndSwarm(benchmark::State& state) {
    managersAndSwarm(state, Stage::kZone24);
}
void BM_BusiestFrameBonusAfterBurst_ManagersAndSwarm(benchmark::State& state) {
    managersAndSwarm(state, Stage::kBonusAfterBurst);
}

}  // namespace

BENCHMARK(BM_BusiestFrameZone24_Cpu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameZone24_Gl)->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameBonusAfterBurst_Cpu)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameBonusAfterBurst_Gl)->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameZone24_ManagersAndSwarm)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameBonusAfterBurst_ManagersAndSwarm)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
