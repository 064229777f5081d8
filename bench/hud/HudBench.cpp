// The HUD's busiest frame in a real run drawn by the GL backend on a headless context: the bonus
// planet in its key phase (timer bar and its blinking warning, the bonus score, a how-to picture),
// the kill-combo pop-up and three "-10%" penalties showing over the swarm gauge, lives and stars.
// Measured per frame: the HUD's own step (CPU, heap allocations: goal none), and drawing the HUD's
// layers (its sheets and nodes, not the stage under them) with the real GL draw calls counted
// (goal: at most 12), then the same with the pause menu and with the game-over board open.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchProgram.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/input/Accelerometer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Texture.h"
#include "src/app/GameScene.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ProgressBarControl.h"
#include "src/ui/ScoreUI.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class HudRun {
public:
    static HudRun& instance() {
        static HudRun run;
        return run;
    }
    bool ok() const { return m_hud != nullptr && m_program.gl() != nullptr; }
    ScoreUI* hud() const { return m_hud; }
    platform::GLRenderer& renderer() { return *m_program.gl(); }
    GameScene* scene() const { return m_scene; }

    void frame() { m_program.frame(); }

    // The pop-ups run out after a second or so: set them going again.
    void rearm() {
        m_hud->setComboText(7);
        for (int i = 0; i < 3; ++i) m_hud->reduceBonusScoreTenPercent();
        m_hud->addBonusScore(1000);
    }

    // Draws the HUD's layers only (the scene's children from the HUD's sheets up) and answers the
    // draw calls the GL backend made.
    unsigned drawHud() {
        platform::GLRenderer& r = *m_program.gl();
        r.beginFrame(platform::Color4B{0, 0, 0, 255});
        for (platform::Node* child : m_scene->getChildren())
            if (child->getZOrder() >= 100) child->visit(r, platform::AffineTransform::identity());
        r.endFrame();
        return r.stats().drawCalls;
    }

    // MORVALIND_SHOT_DIR=dir writes the HUD layers of the frame as dir/hud-<what>.png;
    // MORVALIND_HUD_CALLS=1 lists the draw calls (picture and quad count) on stderr.
    void lookAt(const char* what) {
        if (const char* dir = std::getenv("MORVALIND_SHOT_DIR")) {
            platform::GLRenderer& r = *m_program.gl();
            r.beginFrame(platform::Color4B{0, 0, 0, 255});
            for (platform::Node* child : m_scene->getChildren())
                if (child->getZOrder() >= 100) child->visit(r, platform::AffineTransform::identity());
            r.endFrame();
            r.screenshot(std::string(dir) + "/hud-" + what + ".png");
        }
        if (std::getenv("MORVALIND_HUD_CALLS") == nullptr) return;
        platform::RecordingRenderer rec;
        rec.beginFrame(platform::Color4B{0, 0, 0, 255});
        for (platform::Node* child : m_scene->getChildren())
            if (child->getZOrder() >= 100) child->visit(rec, platform::AffineTransform::identity());
        rec.endFrame();
        std::fprintf(stderr, "--- %s\n", what);
        for (const platform::RecordingRenderer::t_call* call : rec.drawCalls()) {
            const std::string source = call->texture != nullptr ? call->texture->getSourcePath() : "(colour)";
            std::fprintf(stderr, "  %-60s quads %zu blend %u/%u\n", source.c_str(), call->quadCount,
                         static_cast<unsigned>(call->blend.src), static_cast<unsigned>(call->blend.dst));
        }
    }

private:
    HudRun() : m_program({7, true, true}) {
        m_scene = m_program.startGame(300);
        if (m_scene == nullptr) return;
        ScoreUI* hud = ScoreUI::m_instance;
        if (hud == nullptr) return;
        // The bonus planet, 20 s left: the key phase, the warning bar blinking.
        ZoruGlobal::m_bonusPlanetMode = true;
        hud->initBabiesBarForBonus(0);
        hud->updateBabiesBarForBonus(20);
        hud->initBonusPlanetScore(true);
        hud->initializeTutorial(nullptr);
        hud->updateSmallStarUI(2);
        m_hud = hud;
        rearm();
        for (int i = 0; i < 10; ++i) frame();
    }
    bench_program::BenchProgram m_program;
    GameScene* m_scene = nullptr;
    ScoreUI* m_hud = nullptr;
};

// The HUD's own step (pop-ups, deck, banner, penalties, lives, teaching pictures, pad) and its
// gauge's.
void BM_HudStep(benchmark::State& state) {
    HudRun& run = HudRun::instance();
    if (!run.ok()) {
        state.SkipWithError("no game scene on a GL context");
        return;
    }
    bench_alloc::armStackReports();
    long allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 50 == 0) {
            state.PauseTiming();
            run.rearm();
            state.ResumeTiming();
        }
        const long before = bench_alloc::count();
        bench_alloc::setMeasuring(true);
        run.hud()->update(kFrame);
        if (ProgressBarControl* gauge = run.hud()->getGauge()) gauge->updateBar(kFrame);
        bench_alloc::setMeasuring(false);
        allocations += bench_alloc::count() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudStep)->Unit(benchmark::kMicrosecond);

void drawBench(benchmark::State& state, int menu) {
    HudRun& run = HudRun::instance();
    if (!run.ok()) {
        state.SkipWithError("no game scene on a GL context");
        return;
    }
    PauseMenuUI* pause = run.hud()->getPauseMenu();
    GameOverMenuUI* over = run.scene()->getGameOverMenuUI();
    if (menu == 1 && pause != nullptr) {
        pause->setVisible(true);
    }
    if (menu == 2 && over != nullptr) over->setVisible(true);
    // Earlier runs' pop-ups run out first, so every run draws the same three penalties.
    for (int i = 0; i < 180; ++i) run.hud()->update(kFrame);
    run.rearm();
    for (int i = 0; i < 15; ++i) run.hud()->update(kFrame);
    static const char* const kNames[3] = {"busiest", "pause", "game-over"};
    run.lookAt(kNames[menu]);
    unsigned calls = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench_alloc::count();
        calls = run.drawHud();
        allocations += bench_alloc::count() - before;
    }
    if (pause != nullptr) pause->setVisible(false);
    if (over != nullptr) over->setVisible(false);
    state.counters["GL draw calls"] = calls;
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_HudDrawBusiest(benchmark::State& state) {
    drawBench(state, 0);
}
void BM_HudDrawWithPauseMenu(benchmark::State& state) {
    drawBench(state, 1);
}
void BM_HudDrawWithGameOverBoard(benchmark::State& state) {
    drawBench(state, 2);
}
BENCHMARK(BM_HudDrawBusiest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudDrawWithPauseMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudDrawWithGameOverBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
