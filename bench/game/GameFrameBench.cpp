// One whole inner-play frame of a real run: the program started without GL over the generated
// bundle, a game scene built as the main menu builds it, the avatar swimming in its first stage.
// Measured per frame: the CPU time and the heap allocations (goal: none in steady state), for
// the game layer's frame alone, for drawing into the recording renderer, and for the whole
// frame of the scene runner (every callback, action and the drawing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchProgram.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/input/Accelerometer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Renderer.h"
#include "src/app/GameScene.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/UserPref.h"
#include "src/world/GameLayer.h"
#include "src/world/Player.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The program and one run, built once for every benchmark of this file.
class Run {
public:
    static Run& instance() {
        static Run run;
        return run;
    }
    bool ok() const { return m_layer != nullptr; }
    GameLayer* layer() const { return m_layer; }
    platform::RecordingRenderer& renderer() { return m_program.recording(); }

    void frame() { m_program.frame(); }

private:
    // The fly-in, then a few seconds of swimming so every pool has been used once.
    Run() : m_program({7, false, false}) {
        if (GameScene* scene = m_program.startGame(600)) m_layer = scene->getLayer();
    }

    bench_program::BenchProgram m_program;
    GameLayer* m_layer = nullptr;
};

void reportAllocations(benchmark::State& state, long before) {
    bench_alloc::setMeasuring(false);
    const long allocations = bench_alloc::count() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

// The game layer's frame alone: pad, score keeper, debris, the journey with every manager of
// the stage, both physics steps, the camera tail, and the strips it submits.
void BM_GameLayerUpdates(benchmark::State& state) {
    Run& run = Run::instance();
    if (!run.ok()) {
        state.SkipWithError("no game scene");
        return;
    }
    const long before = bench_alloc::count();
    long strips = 0;
    bench_alloc::startMeasuring();
    for (auto _ : state) {
        run.layer()->updates(kFrame);
        strips += bench_program::spendStrips();
    }
    reportAllocations(state, before);
    state.counters["strips/frame"] = benchmark::Counter(double(strips), benchmark::Counter::kAvgIterations);
    state.counters["journey state"] = Player::m_instance ? Player::m_instance->m_state : -1;
}
BENCHMARK(BM_GameLayerUpdates)->Unit(benchmark::kMicrosecond);

// Drawing the whole scene (world, strips, HUD) into the recording renderer.
void BM_DrawInnerPlay(benchmark::State& state) {
    Run& run = Run::instance();
    if (!run.ok()) {
        state.SkipWithError("no game scene");
        return;
    }
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    platform::RecordingRenderer& renderer = run.renderer();
    const long before = bench_alloc::count();
    bench_alloc::startMeasuring();
    for (auto _ : state) {
        renderer.beginFrame(platform::Color4B{0, 0, 0, 255});
        scene->visit(renderer, platform::AffineTransform::identity());
        renderer.endFrame();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DrawInnerPlay)->Unit(benchmark::kMicrosecond);

// One frame of the scene runner: every scheduled callback (the layer's, the HUD's, ...),
// actions, particles, drawing into the recording renderer.
void BM_WholeInnerPlayFrame(benchmark::State& state) {
    Run& run = Run::instance();
    if (!run.ok()) {
        state.SkipWithError("no game scene");
        return;
    }
    const long before = bench_alloc::count();
    bench_alloc::startMeasuring();
    for (auto _ : state) run.frame();
    reportAllocations(state, before);
    state.counters["journey state"] = Player::m_instance ? Player::m_instance->m_state : -1;
}
BENCHMARK(BM_WholeInnerPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
