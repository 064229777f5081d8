// A whole headless frame at 480 x 854 through the director, and particle systems stepping and
// submitting 10000 live particles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/render/BenchSupport.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/gl/GLRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ColorLayer.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"

namespace platform::bench {
namespace {

// Builds a white square picture whose alpha falls off linearly from the centre to the inscribed
// circle. The 0.5 offsets measure from pixel centres: at size 64, r is 32, so pixel (32, 32) has d
// = 0.022 and alpha 249, while corner (0, 0) has d = 1.39 and alpha 0.
Texture* glowTexture(unsigned size) {
    std::vector<uint8_t> rgba(size * size * 4);
    float r = size / 2.0f;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            uint8_t* p = &rgba[(y * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Outside the circle 1 - d is negative, and converting a negative float to uint8_t is
            // undefined, hence the test before the cast.
            p[3] = static_cast<uint8_t>(d >= 1 ? 0 : (1 - d) * 255);
        }
    return Texture::createWithImage(Image(size, size, std::move(rgba)));
}

// Both benchmarks take their particles from here, so they differ in the total alone: 500 in the
// full frame, 10000 in the particle run.
t_particleSettings busyParticles(int total) {
    t_particleSettings s;
    s.totalParticles = total;
    s.life = 2;
    s.lifeVariance = 0.5f;
    s.speed = 40;
    s.speedVariance = 20;
    s.angleVariance = 180;
    s.gravity = {0, -10};
    s.startSize = 12;
    s.endSize = 2;
    s.startColor = {1, 0.6f, 0.2f, 1};
    s.endColor = {0.2f, 0.2f, 1, 0};
    s.blend = BlendFunc::additive();
    return s;
}

// A game-like frame: backdrop, a tiling picture, a world sheet of 300 sprites, an additive
// sheet of 100 glows, 500 particles and a HUD sheet of 30 sprites.
Scene* buildScene(Texture* glow, Texture* tiles) {
    // The whole layout hangs on this size, so the director must have its surface size, design size
    // and orientation before the scene is built.
    Size win = Director::instance().getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({10, 20, 50, 255}));
    // The rectangle is larger than the 128-pixel picture, so the tiling relies on the repeat wrap
    // mode the caller sets on this texture.
    Sprite* backdrop = Sprite::createWithTexture(tiles, Rect(0, 0, win.width, win.height));
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop);
    SpriteSheet* world = SpriteSheet::createWithTexture(tiles, 300);
    SpriteSheet* glows = SpriteSheet::createWithTexture(glow, 100);
    glows->setBlendFunc(BlendFunc::additive());
    SpriteSheet* hud = SpriteSheet::createWithTexture(tiles, 30);
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithTexture(tiles, Rect(0, 0, 24, 24));
        // Stepping by a fixed stride and wrapping with fmod scatters the sprites the same way on
        // each run. In a window 570 wide, sprite 20 gets x = 740 - 570 = 170.
        s->setPosition(std::fmod(i * 37.0f, win.width), std::fmod(i * 23.0f, win.height));
        s->setRotation(float(i * 7));
        world->addChild(s);
    }
    for (int i = 0; i < 100; ++i) {
        Sprite* s = Sprite::createWithTexture(glow);
        s->setPosition(std::fmod(i * 53.0f, win.width), std::fmod(i * 31.0f, win.height));
        s->setScale(0.8f);
        glows->addChild(s);
    }
    for (int i = 0; i < 30; ++i) {
        Sprite* s = Sprite::createWithTexture(tiles, Rect(0, 0, 16, 16));
        s->setPosition(20.0f + i * 18, win.height - 20);
        hud->addChild(s);
    }
    ParticleSystem* particles = ParticleSystem::create(busyParticles(500));
    particles->setTexture(glow);
    particles->setPosition(win.width / 2, win.height / 2);
    scene->addChild(world);
    scene->addChild(glows);
    scene->addChild(particles);
    scene->addChild(hud);
    return scene;
}

void BM_FullFrameHeadless(benchmark::State& state) {
    // Declared outside the inner block, so the context outlives the renderer and the textures
    // released in there.
    auto context = headlessContext(480, 854);
    if (!context) {
        state.SkipWithError("no EGL device");
        return;
    }
    Director& director = Director::instance();
    director.setSurfaceSize(480, 854);
    director.setDesignSize(320, 570);
    director.setDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    {
        GLRenderer renderer(*context);
        Texture* glow = glowTexture(64);
        // Held until the release at the end of the block, so the texture stays valid whatever the
        // autorelease pool lets go during the frames.
        glow->retain();
        Texture* tiles = glowTexture(128);
        tiles->retain();
        tiles->setTexParameters({TexParams::kLinear, TexParams::kLinear, TexParams::kRepeat, TexParams::kRepeat});
        director.setRenderer(&renderer);
        director.runWithScene(buildScene(glow, tiles));
        // Warm-up: uploads, the particle pool filling.
        for (int i = 0; i < 120; ++i) director.mainLoop(1.0f / 60);
        for (auto _ : state) director.mainLoop(1.0f / 60);
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["quads"] = renderer.stats().spritesDrawn;
        // The director is a process-wide instance and the renderer a local, so the pointer has to
        // be taken back before the block ends. Only then is the director ended, the pool drained
        // and the last hold on the textures given up.
        director.setRenderer(nullptr);
        director.end();
        AutoreleasePool::drain();
        glow->release();
        tiles->release();
    }
}
BENCHMARK(BM_FullFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_Particles10000(benchmark::State& state) {
    ParticleSystem* system = ParticleSystem::create(busyParticles(10000));
    system->retain();
    system->setPosition(285, 160);
    CopyingRenderer renderer;
    // Fills the pool before timing starts. The cap of 600 steps, ten simulated seconds, ends the
    // loop even if the count never reaches 10000; the "live" counter shows what was reached.
    for (int i = 0; i < 600 && system->particleCount() < 10000; ++i) system->update(1.0f / 60);
    for (auto _ : state) {
        system->update(1.0f / 60);
        system->visit(renderer, AffineTransform::identity());
        benchmark::DoNotOptimize(renderer.copy().data());
    }
    state.counters["live"] = system->particleCount();
    // The live count after the last step stands for every iteration, which turns the rate into
    // particles per second.
    state.SetItemsProcessed(state.iterations() * system->particleCount());
    system->release();
    AutoreleasePool::drain();
}
BENCHMARK(BM_Particles10000);

}  // namespace
}  // namespace platform::bench
