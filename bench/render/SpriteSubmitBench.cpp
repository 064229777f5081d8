// N moving sprites through one sheet against the same vertex array filled by hand. The sheet
// path should cost at most 1.5 times the hand path per sprite at 10000 sprites.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/render/BenchSupport.h"
#include "platform/gl/GLRenderer.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"

namespace platform::bench {
namespace {

// Half the side of the 32-pixel picture SheetScene makes, so a sprite shows a quarter of it.
constexpr float kSpriteSize = 16;
// The area the movers bounce in; the drawn benchmark uses the same size for its projection, which
// keeps them on screen.
constexpr float kWidth = 570, kHeight = 320;

// Velocity is in units per frame, not per second: step() adds it without a time factor.
struct Mover {
    Vec2 position, velocity;
};

// The fixed seed makes every call with the same n return the same movers, so the sheet and hand
// paths animate identical positions. The braces evaluate left to right, which fixes the order of
// the draws too.
std::vector<Mover> makeMovers(size_t n) {
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), v(-2, 2);
    std::vector<Mover> movers(n);
    for (Mover& m : movers) m = {{x(random), y(random)}, {v(random), v(random)}};
    return movers;
}

inline void step(Mover& m) {
    m.position = m.position + m.velocity;
    if (m.position.x < 0 || m.position.x > kWidth) m.velocity.x = -m.velocity.x;
    if (m.position.y < 0 || m.position.y > kHeight) m.velocity.y = -m.velocity.y;
}

// The scene-graph path: sprites in a sheet, moved through the node interface.
class SheetScene {
public:
    explicit SheetScene(size_t n) : m_movers(makeMovers(n)) {
        Image picture(32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
        m_texture = Texture::createWithImage(picture);
        m_texture->retain();
        // The sheet is created with room for n sprites, the number added below.
        m_sheet = SpriteSheet::createWithTexture(m_texture, static_cast<unsigned>(n));
        m_sheet->retain();
        m_sprites.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Sprite* s = Sprite::createWithTexture(m_texture, Rect(0, 0, kSpriteSize, kSpriteSize));
            s->setPosition(m_movers[i].position);
            m_sheet->addChild(s);
            // These raw pointers take no hold of their own. After the drain below they rely on the
            // sheet, as the sprites' parent, to keep them alive.
            m_sprites.push_back(s);
        }
        // Empties the pool during set-up, outside the timed loops. The texture and the sheet
        // survive it through the retains above, which the destructor balances.
        AutoreleasePool::drain();
    }
    // Borrowed, not handed over: a HandScene keeps this pointer, so the SheetScene must be
    // declared first and thereby destroyed last.
    Texture* texture() const { return m_texture; }
    ~SheetScene() {
        m_sheet->release();
        m_texture->release();
    }
    // Steps each mover exactly as HandScene::frame does, so the two differ only in how positions
    // become submitted quads.
    void frame(Renderer& renderer) {
        for (size_t i = 0; i < m_sprites.size(); ++i) {
            step(m_movers[i]);
            m_sprites[i]->setPosition(m_movers[i].position);
        }
        m_sheet->visit(renderer, AffineTransform::identity());
    }

private:
    std::vector<Mover> m_movers;
    std::vector<Sprite*> m_sprites;
    Texture* m_texture = nullptr;
    SpriteSheet* m_sheet = nullptr;
};

// The hand path: the same quads written straight into a reused array.
class HandScene {
public:
    // The quad array gets its full size here, so frames overwrite it in place without allocating.
    explicit HandScene(size_t n, Texture* texture) : m_movers(makeMovers(n)), m_quads(n), m_texture(texture) {}
    void frame(Renderer& renderer) {
        const Color4B white{255, 255, 255, 255};
        const float half = kSpriteSize / 2, u = kSpriteSize / 32;
        for (size_t i = 0; i < m_movers.size(); ++i) {
            step(m_movers[i]);
            Vec2 p = m_movers[i].position;
            float x0 = p.x - half, x1 = p.x + half, y0 = p.y - half, y1 = p.y + half;
            // The corners go lower y first, left before right, and the v coordinate runs against
            // y. With half = 8 and u = 16 / 32 = 0.5, a mover at (100, 50) covers x 92 to 108 and
            // y 42 to 58, and its lower corners get v = 0.5.
            m_quads[i] = {{x0, y0, white, 0, u}, {x1, y0, white, u, u}, {x0, y1, white, 0, 0}, {x1, y1, white, u, 0}};
        }
        renderer.drawQuads(m_texture, BlendFunc::normal(), m_quads.data(), m_quads.size());
    }

private:
    std::vector<Mover> m_movers;
    std::vector<Quad> m_quads;
    Texture* m_texture;
};

// Nanoseconds per sprite of each path and their ratio, as benchmark counters.
void reportPerSprite(benchmark::State& state, size_t n, std::chrono::steady_clock::duration sheetTime,
                     std::chrono::steady_clock::duration handTime) {
    // Each iteration handles n sprites: 1000 iterations at n = 10000 make 10 million, so 0.5 s of
    // sheet time is reported as 50 ns per sprite.
    double sprites = double(state.iterations()) * double(n);
    double sheetNs = std::chrono::duration<double, std::nano>(sheetTime).count() / sprites;
    double handNs = std::chrono::duration<double, std::nano>(handTime).count() / sprites;
    state.counters["sheet_ns_per_sprite"] = sheetNs;
    state.counters["hand_ns_per_sprite"] = handNs;
    // A ratio of 0 means the hand path registered no time; the test avoids dividing by zero.
    state.counters["sheet_over_hand"] = handNs > 0 ? sheetNs / handNs : 0;
}

void BM_SheetSprites(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0));
    SheetScene scene(n);
    CopyingRenderer renderer;
    for (auto _ : state) {
        scene.frame(renderer);
        // Makes the copied quads count as used, so the compiler cannot drop the work that produced
        // them.
        benchmark::DoNotOptimize(renderer.copy().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_SheetSprites)->Arg(1000)->Arg(10000);

void BM_HandSprites(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0));
    // A one-sprite scene made only to own the texture the hand path passes along; it is never
    // stepped or drawn.
    SheetScene sheet(1);
    HandScene scene(n, sheet.texture());
    CopyingRenderer renderer;
    for (auto _ : state) {
        scene.frame(renderer);
        benchmark::DoNotOptimize(renderer.copy().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_HandSprites)->Arg(1000)->Arg(10000);

// Both paths alternating in one loop, so they share the machine's state; the counters give
// nanoseconds per sprite of each and their ratio (the goal: sheet/hand <= 1.5 at 10000).
void BM_SheetAgainstHand(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0));
    SheetScene sheet(n);
    HandScene hand(n, sheet.texture());
    CopyingRenderer renderer;
    using Clock = std::chrono::steady_clock;
    Clock::duration sheetTime{}, handTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        sheet.frame(renderer);
        // One reading ends the sheet's interval and starts the hand path's. The loop's own
        // overhead falls outside both.
        Clock::time_point t1 = Clock::now();
        hand.frame(renderer);
        Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(renderer.copy().data());
        sheetTime += t1 - t0;
        handTime += t2 - t1;
    }
    reportPerSprite(state, n, sheetTime, handTime);
}
BENCHMARK(BM_SheetAgainstHand)->Arg(1000)->Arg(10000);

// The same pair drawn for real into a headless 480 x 854 surface, each frame finished before
// the clock stops: what the CPU-side difference amounts to once the pixels are paid for.
void BM_SheetAgainstHandDrawn(benchmark::State& state) {
    // Made first and so destroyed last, after the renderer and the scene that releases the
    // texture.
    auto context = headlessContext(480, 854);
    if (!context) {
        state.SkipWithError("no EGL device");
        return;
    }
    size_t n = static_cast<size_t>(state.range(0));
    SheetScene sheet(n);
    HandScene hand(n, sheet.texture());
    GLRenderer renderer(*context);
    // No director runs here, so the projection has to be set by hand.
    renderer.setProjection(windowProjection({kWidth, kHeight}, ORIENTATION_LANDSCAPE_LEFT));
    using Clock = std::chrono::steady_clock;
    Clock::duration sheetTime{}, handTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        // Each path gets a frame of its own, begin and end included. That fixed cost is spread
        // over n sprites in both figures and pulls the ratio towards 1: 1 ms per frame adds 1000
        // ns per sprite at n = 1000.
        renderer.beginFrame({0, 0, 0, 255});
        sheet.frame(renderer);
        renderer.endFrame();
        Clock::time_point t1 = Clock::now();
        renderer.beginFrame({0, 0, 0, 255});
        hand.frame(renderer);
        renderer.endFrame();
        Clock::time_point t2 = Clock::now();
        sheetTime += t1 - t0;
        handTime += t2 - t1;
    }
    reportPerSprite(state, n, sheetTime, handTime);
}
BENCHMARK(BM_SheetAgainstHandDrawn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform::bench
