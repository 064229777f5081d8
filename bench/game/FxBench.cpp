// The effects' per-frame costs: a busy frame of strips (the avatar's three tails and 88 monster
// tails) submitted and handed to a renderer, the same drawn by the GLES backend headless, a
// deepest lightning bolt, and the one-shot pool with every sprite running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/SwarmRibbons.h"

namespace {

// Takes the strips over as a GL backend must, at least by copying them.
class StripCopyingRenderer : public platform::Renderer {
public:
    // Quads are dropped, so a benchmark using this renderer pays for the strip path alone.
    void drawQuads(platform::Texture*, platform::BlendFunc, const platform::Quad*, size_t) override {}
    void drawTriangleStrips(platform::Texture*, platform::BlendFunc, const platform::Vertex* vertices,
                            const uint16_t* lengths, size_t stripCount) override {
        // The strips lie back to back in one vertex array, so the sum of their lengths is the
        // number of vertices to copy.
        size_t total = 0;
        for (size_t i = 0; i < stripCount; ++i) total += lengths[i];
        // The buffer grows but does not shrink: once the largest frame has been seen, only the
        // copy itself is left in the timing.
        if (m_copy.size() < total) m_copy.resize(total);
        std::memcpy(m_copy.data(), vertices, total * sizeof(platform::Vertex));
        ++m_stats.drawCalls;
        // Adds to the running total. The benchmark divides that total by its iterations, so
        // resetting it per frame here would make the reported figure far too small.
        m_stats.vertices += unsigned(total);
    }
    void drawCustom(platform::Node&, const platform::AffineTransform&) override {}

private:
    std::vector<platform::Vertex> m_copy;
};

struct t_tails {
    std::vector<b2Vec2> avatar[3];
    std::vector<b2Vec2> monsters[88];
};

// Gives 3 tails of 40 points and 88 of 20, 1880 points in all. They are built once, ahead of the
// timed loops, which only read them.
t_tails makeTails() {
    t_tails t;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 40; ++i)
            t.avatar[k].emplace_back(100.0f + 3.0f * float(i), 50.0f + 10.0f * float(k));
    // Monster tails start on a grid of 11 columns and 8 rows: m = 87 gives column 10 and row 7
    // (integer division), so it starts at (500, 280). The i % 3 term makes y run 0, 1, 2, 0, so
    // the strips bend instead of lying straight.
    for (int m = 0; m < 88; ++m)
        for (int i = 0; i < 20; ++i)
            t.monsters[m].emplace_back(float(m % 11) * 50.0f + 2.0f * float(i),
                                       float(m / 11) * 40.0f + float(i % 3));
    return t;
}

void submit(SwarmRibbons* ribbons, const t_tails& t) {
    for (const auto& tail : t.avatar)
        ribbons->add(platform::Rect(0, 0, 16, 0), tail.data(), int(tail.size()), 255, 255, 255, 255);
    for (const auto& tail : t.monsters)
        ribbons->add(platform::Rect(16, 0, 8, 0), tail.data(), int(tail.size()), 255, 255, 255, 255);
}

// The retain keeps the texture alive when the autorelease pool is drained, so each caller owes one
// release.
platform::Texture* whiteTexture() {
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    platform::Texture* t = platform::Texture::createWithImage(platform::Image(64, 64, std::move(px)));
    t->retain();
    return t;
}

void BM_StripsBusyFrame(benchmark::State& state) {
    platform::Texture* texture = whiteTexture();
    SwarmRibbons* ribbons = SwarmRibbons::create(texture);
    ribbons->retain();
    const t_tails tails = makeTails();
    StripCopyingRenderer renderer;
    for (auto _ : state) {
        submit(ribbons, tails);
        ribbons->visit(renderer, platform::AffineTransform::identity());
    }
    // Written by hand as 3 + 88; it has to follow the array sizes in t_tails.
    state.counters["strips"] = 91;
    state.counters["vertices/frame"] = double(renderer.stats().vertices) / double(state.iterations());
    ribbons->release();
    texture->release();
    platform::AutoreleasePool::drain();
}
BENCHMARK(BM_StripsBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_StripsBusyFrameGL(benchmark::State& state) {
    // The last argument 0 leaves a value already in the environment alone, so another driver can
    // be chosen from outside. Both must be set before the context is created, since Mesa reads
    // them when it loads its driver.
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto context = platform::EglSurfacelessContext::create(480, 854);
    if (!context) {
        state.SkipWithError("no EGL device");
        return;
    }
    {
        platform::GLRenderer renderer(*context);
        platform::Texture* texture = whiteTexture();
        SwarmRibbons* ribbons = SwarmRibbons::create(texture);
        ribbons->retain();
        const t_tails tails = makeTails();
        unsigned calls = 0;
        for (auto _ : state) {
            renderer.beginFrame({0, 0, 0, 255});
            submit(ribbons, tails);
            ribbons->visit(renderer, platform::AffineTransform::identity());
            // Overwritten each time, so the counter reports the last frame and not an average.
            calls = renderer.stats().drawCalls;
            renderer.endFrame();
        }
        state.counters["drawCalls/frame"] = calls;
        // Released and drained inside the block, while the renderer and context still exist,
        // because deleting GL objects needs a live context.
        ribbons->release();
        texture->release();
        platform::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_StripsBusyFrameGL)->Unit(benchmark::kMicrosecond);

void BM_LightingDeepestBolt(benchmark::State& state) {
    // A fixed seed makes whatever is drawn from drand48 repeat from run to run.
    srand48(1);
    LightingEffectData data;
    for (auto _ : state) {
        LightingEffect::generateLighting({0, 0}, {400, 120}, LightingEffect::kMaxDepth, 60, &data);
        // Using one resulting point keeps the compiler from discarding the bolt as unused work.
        benchmark::DoNotOptimize(data.m_points[64]);
    }
}
BENCHMARK(BM_LightingDeepestBolt);

void BM_PlayOnceFullPool(benchmark::State& state) {
    platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    // Leaving here needs no cleanup: the sheet is not yet created and the pool not yet started.
    if (!platform::FrameCache::instance().addSpriteFramesWithFile("additiveBlend01.plist")) {
        state.SkipWithError("build the assets target");
        return;
    }
    platform::SpriteSheet* sheet = platform::SpriteSheet::create("additiveBlend01.pvr", 100);
    sheet->retain();
    // The global is a plain pointer, set before init and cleared after denit. The retain above
    // keeps the sheet alive for that whole span.
    ZoruGlobal::m_batchNode02 = sheet;
    PlayOnceSpriteManager::init();
    // At 18 updates each, four hits a frame would need 4 * 18 = 72 sprites, eight more than the
    // pool's 64, so the timing includes taking over running ones.
    for (auto _ : state) {
        // Four hits a frame of 18 updates each keep all 64 busy: new hits take over the oldest.
        for (int i = 0; i < 4; ++i) PlayOnceSpriteManager::babyHitEffectNormal({10, 10}, 30);
        PlayOnceSpriteManager::update();
    }
    // Must be read before denit ends the pool; it shows whether the pool really was full.
    state.counters["running"] = double(PlayOnceSpriteManager::m_activePOS.size());
    PlayOnceSpriteManager::denit();
    ZoruGlobal::m_batchNode02 = nullptr;
    sheet->release();
    // Emptying both shared caches keeps these frames and textures from carrying over into
    // benchmarks run later in the same process.
    platform::FrameCache::instance().removeAll();
    platform::TextureCache::instance().removeAll();
    platform::AutoreleasePool::drain();
}
BENCHMARK(BM_PlayOnceFullPool);

}  // namespace
