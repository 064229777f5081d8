// A frame of effects in the steady state allocates nothing on the heap: strips submitted and
// drawn (through the recording and the GL backends), bolts, and a one-shot pool kept full.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Ref.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Texture.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/SwarmRibbons.h"
#include "tests/fx/FxAllocationCount.h"
#include "tests/fx/FxFixture.h"
#include "tests/gl/GLFixture.h"

namespace {

// Holds a heavy but unchanging load for the allocation tests. Each one first runs some frames
// uncounted, so that buffers can grow to the size they need, then reads the heap counter before
// and after identical frames and expects no difference.
class FxSteadyFrame : public fx_test::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        std::vector<uint8_t> px(32 * 32 * 4, 255);
        m_texture = platform::Texture::createWithImage(platform::Image(32, 32, std::move(px)));
        m_texture->retain();
        m_ribbons = SwarmRibbons::create(m_texture);
        m_ribbons->retain();
        // 91 tails, three of 40 points and 88 of 20. They are built here, so their own vectors
        // never fall inside a counted frame.
        for (int m = 0; m < 91; ++m) {
            std::vector<b2Vec2> tail;
            for (int i = 0; i < (m < 3 ? 40 : 20); ++i) tail.emplace_back(float(m * 5 + i), float(i % 4));
            m_tails.push_back(std::move(tail));
        }
    }
    void TearDown() override {
        // Runs after every test, including those that never called init(). The ribbons were made
        // from the texture and are released before it, and both before the base class empties the
        // pools and caches.
        PlayOnceSpriteManager::denit();
        m_ribbons->release();
        m_texture->release();
        FxFixture::TearDown();
    }
    // Bolts on top of the tails, as a boss grab and the lightning power draw them.
    void submitFrame() {
        for (const auto& tail : m_tails)
            m_ribbons->add(platform::Rect(0, 0, 8, 0), tail.data(), int(tail.size()), 255, 255, 255, 255);
        // The ten bolts are members and are refilled each frame, not made anew. generateLighting
        // has to come before draw, which takes its shape from the same data.
        for (LightingEffectData& bolt : m_bolts) {
            LightingEffect::generateLighting({0, 0}, {300, 80}, 5, 40, &bolt);
            LightingEffect::draw(m_ribbons, 200, &bolt);
        }
    }

    platform::Texture* m_texture = nullptr;
    SwarmRibbons* m_ribbons = nullptr;
    std::vector<std::vector<b2Vec2>> m_tails;
    LightingEffectData m_bolts[10];
};

TEST_F(FxSteadyFrame, CounterSeesAllocations) {
    // Guards the other tests: if the replaced operator new were not in use, the counter would
    // stand still and every check for zero would pass without meaning anything.
    const size_t before = fx_test::heapAllocations();
    // Kept where the optimiser cannot fold the allocation away.
    static std::vector<int>* volatile probe;
    probe = new std::vector<int>(100);
    // One allocation for the vector object and one for its 100 ints.
    EXPECT_GE(fx_test::heapAllocations() - before, 2u);
    delete probe;
}

TEST_F(FxSteadyFrame, StripsAndBoltsThroughTheRecordingRendererAllocateNothing) {
    platform::RecordingRenderer r;
    // The same recorder serves the warm-up and the counted frame; a new one would have to allocate
    // its storage again.
    for (int warm = 0; warm < 2; ++warm) {
        r.beginFrame({0, 0, 0, 255});
        submitFrame();
        m_ribbons->visit(r, platform::AffineTransform::identity());
    }
    const size_t before = fx_test::heapAllocations();
    r.beginFrame({0, 0, 0, 255});
    submitFrame();
    m_ribbons->visit(r, platform::AffineTransform::identity());
    // Taken before the checks below, which may allocate themselves.
    EXPECT_EQ(fx_test::heapAllocations() - before, 0u);
    ASSERT_EQ(r.drawCalls().size(), 1u);
    // 91 tails and 10 bolts, all in a single draw call.
    EXPECT_EQ(r.stripLengthsOf(*r.drawCalls()[0]).size(), 101u);
}

TEST_F(FxSteadyFrame, StripsThroughTheGLBackendAllocateNothing) {
    auto context = platform::test::makeHeadless(480, 854);
    // A machine without a usable EGL device skips the test instead of failing it.
    if (!context) GTEST_SKIP() << "no EGL device";
    {
        // The renderer works on the context, and this block ends its life while the context still
        // exists.
        platform::GLRenderer renderer(*context);
        for (int warm = 0; warm < 2; ++warm) {
            renderer.beginFrame({0, 0, 0, 255});
            submitFrame();
            m_ribbons->visit(renderer, platform::AffineTransform::identity());
            renderer.endFrame();
        }
        const size_t before = fx_test::heapAllocations();
        renderer.beginFrame({0, 0, 0, 255});
        submitFrame();
        m_ribbons->visit(renderer, platform::AffineTransform::identity());
        // Read before endFrame(), so whatever finishing the frame costs is left out of the count.
        EXPECT_EQ(fx_test::heapAllocations() - before, 0u);
        EXPECT_EQ(renderer.stats().drawCalls, 1u);
        renderer.endFrame();
    }
}

TEST_F(FxSteadyFrame, FullOneShotPoolChurnsWithoutAllocating) {
    PlayOnceSpriteManager::init();
    // One frame of load: five requests for one-shot effects, then a step of both managers so that
    // older ones can run out.
    auto frame = [] {
        for (int i = 0; i < 4; ++i) PlayOnceSpriteManager::babyHitEffectNormal({1, 2}, 10);
        PlayOnceSpriteManager::dartsExplosion({3, 4});
        PlayOnceSpriteManager::update();
        AnimatedQuadManager::update();
    };
    for (int i = 0; i < 40; ++i) frame();
    // The 200 requests so far have filled the pool to 64. Without this check the count could be
    // taken on a pool that is still growing or nearly empty.
    ASSERT_EQ(PlayOnceSpriteManager::m_activePOS.size(), 64u);
    const size_t before = fx_test::heapAllocations();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(fx_test::heapAllocations() - before, 0u);
}

}  // namespace
