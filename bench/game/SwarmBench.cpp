// The swarm and what it meets, without a scene: the avatar alone in its precise world, the
// item pictures loaded (their sizes drive placement), obstacles and monsters laid by hand or
// from the level table.
// Measured: the swarm's update with 150 babies round 54 obstacles among 12 monsters (and among a
// full zone's 88), with 64
// fragments and 16 darts in flight and their trails drawn (CPU and heap calls per update, goal
// none); stocking a stage (casual zone 26 with its obstacles, and the bonus planet's 300 eggs);
// the chains of projectiles over the bonus planet's eggs (the whole chain and its worst frame);
// the bonus planet's item frame over its 300 eggs (CPU and heap calls); the frame in which
// the 300 bonus eggs burst when the time runs out.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"
#include "src/swarm/ConsumableManager.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"
#include "src/world/PhysicsScale.h"
#include "src/world/Player.h"
#include "tests/swarm/StillEnemy.h"

// --- counting heap calls --------------------------------------------------------------------------
// This program's malloc, calloc and realloc (the avatar's benchmark defines them to count) hand
// every call on to glibc's __libc_* entry points. Defining those here counts each call once
// more, for this file's own figures, and serves it through memalign (alignment 32, which
// glibc serves without going back through malloc) and free, both left as glibc has them.
namespace {
std::atomic<long> g_swarmHeapCalls{0};

void* serve(std::size_t size) {
    return memalign(32, size == 0 ? 1 : size);
}
}  // namespace

extern "C" void* __libc_malloc(std::size_t size) {
    g_swarmHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return serve(size);
}
extern "C" void* __libc_calloc(std::size_t count, std::size_t size) {
    g_swarmHeapCalls.fetch_add(1, std::memory_order_relaxed);
    if (size != 0 && count > std::size_t(-1) / size) return nullptr;
    void* p = serve(count * size);
    if (p != nullptr) std::memset(p, 0, count * size);
    return p;
}
extern "C" void* __libc_realloc(void* old, std::size_t size) {
    g_swarmHeapCalls.fetch_add(1, std::memory_order_relaxed);
    if (old == nullptr) return serve(size);
    if (size == 0) {
        std::free(old);
        return nullptr;
    }
    void* p = serve(size);
    if (p == nullptr) return nullptr;
    const std::size_t had = malloc_usable_size(old);
    std::memcpy(p, old, had < size ? had : size);
    std::free(old);
    return p;
}

namespace {

// The program's files, the item and obstacle pictures, a scratch profile, the score keeper
// and the level table, set up once for every benchmark of this file.
struct Stage {
    static Stage& instance() {
        static Stage stage;
        return stage;
    }
    Stage() {
        char pattern[] = "/tmp/morvalind-swarm-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        dir = pattern;
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FileUtils::instance().setWritablePath(dir + "/");
        for (const char* sheet : {"normalBlend01.plist", "additiveBlend01.plist"})
            platform::FrameCache::instance().addSpriteFramesWithFile(sheet);
        UserPref::Instance()->init();
        // As when play begins: the in-game sounds loaded before the first frame plays them.
        SoundMgr::Instance()->preLoadInGameEffect();
        keeper = ScoreKeeper::Instance();
        LevelDataMgr::Instance();
        world = std::make_unique<b2World>(b2Vec2(0, 0));
        jelly = std::make_unique<JellyFish>(world.get(), PhysicsScale());
        jelly->localInit(nullptr, b2Vec2(0, 0), 0.0f, 5);
        Player::Instance()->m_jelly = jelly.get();
        SwarmPool::init();
        trail = SwarmRibbons::create(nullptr);
        trail->retain();
        ZoruGlobal::m_torpedoTrail = trail;
    }
    ~Stage() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    void swim(int frame) {
        const float t = float(frame) / 240.0f;
        jelly->setForce(b2Vec2(1.5f * std::cos(t), 1.5f * std::sin(t)));
        jelly->update(false);
        world->Step(1.0f / 60.0f, 60, 60);
    }

    std::string dir;
    ScoreKeeper* keeper = nullptr;
    std::unique_ptr<b2World> world;
    std::unique_ptr<JellyFish> jelly;
    SwarmRibbons* trail = nullptr;
};

// 54 obstacles laid on three rings, as many as a busy stage holds.
class RingObstacles {
public:
    RingObstacles() {
        BlockElements* blocks = BlockElements::Instance();
        for (int i = 0; i < 54; ++i) {
            auto* block = new t_BlockData();
            block->sprite = platform::Sprite::create();
            block->sprite->retain();
            const float r = 250.0f + 300.0f * float(i % 3);
            const float a = float(i) * 0.3491f;
            block->sprite->setPosition(r * std::cos(a), r * std::sin(a));
            block->radius = 25.0f + 5.0f * float(i % 5);
            blocks->m_blocks.push_back(block);
        }
    }
    ~RingObstacles() {
        BlockElements* blocks = BlockElements::Instance();
        for (t_BlockData* block : blocks->m_blocks) {
            block->sprite->release();
            delete block;
        }
        blocks->m_blocks.clear();
    }
};

// The monsters: twelve round the swarm's middle, and in the busy variant 76 more spread over
// the stage as a full zone's 88 are (the swarm's contact test looks at every one of them).
void swarmUpdate(benchmark::State& state, int monsterCount) {
    Stage& stage = Stage::instance();
    srand48(5);
    RingObstacles obstacles;
    swarm_test::StillEnemies monsters;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.5236f;
        monsters.add(b2Vec2(220.0f * std::cos(a), 220.0f * std::sin(a)), Enemy::KIND_SENTINEL);
    }
    for (int i = 12; i < monsterCount; ++i) {
        const float a = 2.399963f * float(i);
        const float r = 400.0f + 800.0f * std::sqrt(float(i - 12) / float(monsterCount - 12));
        // They never bite (the swarm stays whole), but the contact test still looks at each.
        swarm_test::StillEnemy* far = monsters.add(b2Vec2(r * std::cos(a), r * std::sin(a)),
                                                   i % 11 == 0 ? Enemy::KIND_WARRIOR : Enemy::KIND_SENTINEL);
        far->m_babyHitRangeSq = 0;
    }
    stage.jelly->triggerPower(JP_EXPLOSIVE);
    for (int i = 0; i < SwarmPool::kMaxBabies; ++i)
        SwarmPool::create_new_baby(b2Vec2(float(i % 15) * 10 - 70, float(i / 15) * 10 - 50), i % 3);
    platform::RecordingRenderer renderer;
    int frame = 0;
    auto keepProjectilesFlying = [] {
        while (SwarmPool::m_idleExplosionPieceList.size() >= 5) SwarmPool::emitExplosionPiece(b2Vec2(0, 0));
        while (!SwarmPool::m_idleDartsList.empty()) SwarmPool::emitDarts(b2Vec2(0, 0));
    };
    auto update = [&] {
        keepProjectilesFlying();
        SwarmPool::update();
        renderer.beginFrame({0, 0, 0, 255});
        stage.trail->visit(renderer, platform::AffineTransform::identity());
        renderer.endFrame();
    };
    for (int i = 0; i < 300; ++i) {
        stage.swim(frame++);
        update();
    }
    long calls = 0;
    long babies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage.swim(frame++);
        state.ResumeTiming();
        const long before = g_swarmHeapCalls.load();
        update();
        calls += g_swarmHeapCalls.load() - before;
        babies += SwarmPool::getBabiesCount();
    }
    const double n = double(state.iterations());
    state.counters["allocs/update"] = double(calls) / n;
    state.counters["babies"] = double(babies) / n;
    SwarmPool::removeAllBabies();
    SwarmPool::clearPowerScrap();
    stage.jelly->triggerPower(JP_NONE);
}

void BM_SwarmUpdate_FullSwarm(benchmark::State& state) {
    swarmUpdate(state, 12);
}
BENCHMARK(BM_SwarmUpdate_FullSwarm)->Unit(benchmark::kMicrosecond);

void BM_SwarmUpdate_FullSwarm88Monsters(benchmark::State& state) {
    swarmUpdate(state, 88);
}
BENCHMARK(BM_SwarmUpdate_FullSwarm88Monsters)->Unit(benchmark::kMicrosecond);

// Stocking casual zone 26: its obstacles from the level table, then its eggs, items and stars.
void BM_StageBuild_CasualZone26(benchmark::State& state) {
    Stage& stage = Stage::instance();
    UserPref::m_instance->switchGameMode(GAME_MODE_CASUAL);
    stage.keeper->m_zone = 26;
    stage.jelly->localInit(nullptr, b2Vec2(-1518, 0), 0.0f, 5);
    BlockElements* blocks = BlockElements::Instance();
    srand48(9);
    long items = 0, obstacles = 0;
    for (auto _ : state) {
        ConsumableManager::removeAll();
        blocks->releaseAll();
        blocks->setupNewWorld(false);
        ConsumableManager::placeAllConsumables(false);
        items += long(ConsumableManager::getConsumableList().size());
        obstacles += long(blocks->getBlocks().size());
    }
    state.counters["items"] = double(items) / double(state.iterations());
    state.counters["obstacles"] = double(obstacles) / double(state.iterations());
    ConsumableManager::removeAll();
    blocks->releaseAll();
}
BENCHMARK(BM_StageBuild_CasualZone26)->Unit(benchmark::kMillisecond);

void BM_StageBuild_BonusPlanet(benchmark::State& state) {
    Stage& stage = Stage::instance();
    stage.jelly->localInit(nullptr, b2Vec2(-1518, 0), 0.0f, 5);
    srand48(9);
    long items = 0;
    for (auto _ : state) {
        ConsumableManager::removeAll();
        ConsumableManager::placeAllConsumables(true);
        items += long(ConsumableManager::getConsumableList().size());
    }
    state.counters["eggs"] = double(items) / double(state.iterations());
    ConsumableManager::removeAll();
}
BENCHMARK(BM_StageBuild_BonusPlanet)->Unit(benchmark::kMillisecond);

// The bonus planet's projectiles over its 300 eggs. "first eight-shot egg": the first
// eight-shot egg in the list is broken, then every frame of its chain runs until the last
// projectile is gone. "every multiplier egg": all 90 eggs that fire are broken in one frame
// (294 projectiles), the heaviest frame the planet can see, then the chains run out.
// "worst frame us" is the dearest frame of a chain, averaged over the repetitions.
void projectileChain(benchmark::State& state, bool everyMultiplier) {
    Stage::instance();
    ZoruGlobal::m_bonusPlanetMode = true;
    BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::Instance();
    srand48(13);
    double worstFrames = 0;
    long broken = 0, frames = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConsumableManager::removeAll();
        ConsumableManager::placeAllConsumables(true);
        auto& eggs = ConsumableManager::getConsumableList();
        const size_t before = eggs.size();
        state.ResumeTiming();
        const long callsBefore = g_swarmHeapCalls.load();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto it = eggs.begin(); it != eggs.end();) {
            if ((*it)->getType() == CONSUMABLE_BONUS_EGG) {
                ++it;
                continue;
            }
            it = ConsumableManager::destroyBonusEgg(it);
            if (!everyMultiplier) break;
        }
        double worst = 0;
        bool first = true;
        while (!debris->getDebris().empty()) {
            const auto start = first ? t0 : std::chrono::steady_clock::now();
            debris->update(1.0f / 60.0f);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (us > worst) worst = us;
            first = false;
            ++frames;
        }
        worstFrames += worst;
        calls += g_swarmHeapCalls.load() - callsBefore;
        broken += long(before - eggs.size());
    }
    const double n = double(state.iterations());
    state.counters["eggs broken"] = double(broken) / n;
    state.counters["frames"] = double(frames) / n;
    state.counters["worst frame us"] = worstFrames / n;
    state.counters["allocs/chain"] = double(calls) / n;
    ConsumableManager::removeAll();
    ZoruGlobal::m_bonusPlanetMode = false;
    debris->clearAll();
}

void BM_BonusPlanet_ChainFromOneEgg(benchmark::State& state) {
    projectileChain(state, false);
}
BENCHMARK(BM_BonusPlanet_ChainFromOneEgg)->Unit(benchmark::kMicrosecond);

void BM_BonusPlanet_ChainFromEveryMultiplierEgg(benchmark::State& state) {
    projectileChain(state, true);
}
BENCHMARK(BM_BonusPlanet_ChainFromEveryMultiplierEgg)->Unit(benchmark::kMicrosecond);

// The items' frame on the bonus planet: the 300 eggs walked, those in the camera box round the
// centre animated and tested against an avatar out of their reach.
void BM_BonusPlanet_ItemsUpdate(benchmark::State& state) {
    Stage& stage = Stage::instance();
    ZoruGlobal::m_bonusPlanetMode = true;
    stage.jelly->localInit(nullptr, b2Vec2(-1518, 0), 0.0f, 5);
    srand48(21);
    ConsumableManager::removeAll();
    ConsumableManager::placeAllConsumables(true);
    for (int i = 0; i < 120; ++i) ConsumableManager::update();
    long calls = 0;
    for (auto _ : state) {
        const long before = g_swarmHeapCalls.load();
        ConsumableManager::update();
        calls += g_swarmHeapCalls.load() - before;
    }
    state.counters["allocs/update"] = double(calls) / double(state.iterations());
    ConsumableManager::removeAll();
    ZoruGlobal::m_bonusPlanetMode = false;
}
BENCHMARK(BM_BonusPlanet_ItemsUpdate)->Unit(benchmark::kMicrosecond);

// Time runs out: all 300 bonus eggs burst in one frame.
void BM_BonusPlanet_AllEggsBurst(benchmark::State& state) {
    Stage::instance();
    srand48(17);
    for (auto _ : state) {
        state.PauseTiming();
        ConsumableManager::removeAll();
        ConsumableManager::placeAllConsumables(true);
        state.ResumeTiming();
        ConsumableManager::explodeAllEnemyEgg();
    }
    ConsumableManager::removeAll();
}
BENCHMARK(BM_BonusPlanet_AllEggsBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
