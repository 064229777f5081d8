// The precise world's step with the avatar in it, as inner play runs it: the avatar's update
// (steering, facing, the jump sign and the low-life rules) and then one Box2D step of 1/60 s at
// 60 velocity and 60 position iterations over its 34 bodies and 33 joints.
// Measured per step: CPU time and heap allocations (goal: none). Allocations are counted at
// malloc, so Box2D's own (C allocations inside the shared library) count as well as C++ ones.
// No sheets are loaded: sprites and strips cost what the sheet and strip benchmarks measure.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cstddef>
#include <memory>

#include "src/app/Util.h"
#include "src/world/JellyFish.h"
#include "src/world/PhysicsScale.h"

// --- counting heap allocations --------------------------------------------------------------------
// glibc's own entry points serve the calls; these only count them, for the whole process.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
std::atomic<long> g_jellyHeapCalls{0};
}

extern "C" void* malloc(std::size_t size) {
    g_jellyHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    g_jellyHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    g_jellyHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

namespace {

// The avatar alone in a zero-gravity precise world.
struct AvatarWorld {
    explicit AvatarWorld(PhysicsScale scale) : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        world->SetContinuousPhysics(false);
        jelly = std::make_unique<JellyFish>(world.get(), scale);
        jelly->localInit(nullptr, b2Vec2(0, 0), 3.14159265f, 5);
    }
    void step() {
        jelly->update(false);
        world->Step(1.0f / 60.0f, 60, 60);
    }
    std::unique_ptr<b2World> world;
    std::unique_ptr<JellyFish> jelly;
};

void report(benchmark::State& state, long calls) {
    state.counters["allocs/step"] =
        benchmark::Counter(double(calls) / double(state.iterations()), benchmark::Counter::kDefaults);
}

// Swimming in a wide circle at the base cap, the tails swinging: the steady state of play.
void BM_PreciseWorldStep_Swimming(benchmark::State& state) {
    AvatarWorld avatar{PhysicsScale()};
    int frame = 0;
    for (int i = 0; i < 120; ++i) {
        avatar.jelly->setForce(6.0f * Util::rotate(b2Vec2(1, 0), float(frame++)));
        avatar.step();
    }
    const long before = g_jellyHeapCalls.load();
    for (auto _ : state) {
        avatar.jelly->setForce(6.0f * Util::rotate(b2Vec2(1, 0), float(frame++)));
        avatar.step();
        benchmark::DoNotOptimize(avatar.jelly->getPosition());
    }
    report(state, g_jellyHeapCalls.load() - before);
}
BENCHMARK(BM_PreciseWorldStep_Swimming);

// Steering to touched points, a new one every second, as a finger leads the avatar.
void BM_PreciseWorldStep_Touched(benchmark::State& state) {
    AvatarWorld avatar{PhysicsScale()};
    int frame = 0;
    auto steer = [&] {
        if (frame % 60 == 0)
            avatar.jelly->goHere(300.0f * Util::rotate(b2Vec2(1, 0), float(frame / 60) * 137.0f));
        ++frame;
        avatar.step();
    };
    for (int i = 0; i < 120; ++i) steer();
    const long before = g_jellyHeapCalls.load();
    for (auto _ : state) {
        steer();
        benchmark::DoNotOptimize(avatar.jelly->getPosition());
    }
    report(state, g_jellyHeapCalls.load() - before);
}
BENCHMARK(BM_PreciseWorldStep_Touched);

}  // namespace
