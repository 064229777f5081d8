/*
 * Checks a full-window flash by drawing it into a RecordingRenderer and reading back the recorded
 * quads. The flash has no separate update here: drawing it is what moves it on by one frame, so
 * each visit counts towards its life. trigger() starts or restarts it, and once it has run out a
 * visit draws nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/RecordingRenderer.h"
#include "src/fx/FlashEffect.h"

namespace {

using platform::RecordingRenderer;

class FlashEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_flash = FlashEffect::create();
        m_flash->retain();
    }
    void TearDown() override {
        m_flash->release();
        platform::AutoreleasePool::drain();
    }
    // Draws one frame; answers the flash's alpha in it, or -1 when nothing was drawn.
    int drawnAlpha() {
        // A new recorder for each call, so its quads are this frame's alone. Every call also uses
        // up one frame of a running flash, even when the answer is ignored.
        RecordingRenderer r;
        r.beginFrame({0, 0, 0, 255});
        m_flash->visit(r, platform::AffineTransform::identity());
        if (r.quads().empty()) return -1;
        return r.quads()[0].bl.color.a;
    }
    FlashEffect* m_flash = nullptr;
};

TEST_F(FlashEffectTest, IdleFlashDrawsNothing) {
    EXPECT_EQ(drawnAlpha(), -1);
}

TEST_F(FlashEffectTest, FlashHoldsFiveFramesThenFadesToNothingOver25) {
    m_flash->trigger();
    std::vector<int> alphas;
    // 25 drawn frames and two more to see that it stays off.
    for (int i = 0; i < 27; ++i) alphas.push_back(drawnAlpha());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(alphas[size_t(i)], 160) << "frame " << i;
    // Frame 5 is 160 - 8 = 152 and frame 24 is 160 - 8 * 20 = 0. That last one is still drawn,
    // with alpha 0, and so differs from the -1 that follows.
    for (int i = 5; i < 25; ++i) EXPECT_EQ(alphas[size_t(i)], 160 - 8 * (i - 4)) << "frame " << i;
    EXPECT_EQ(alphas[24], 0);
    EXPECT_EQ(alphas[25], -1);
    EXPECT_EQ(alphas[26], -1);
}

TEST_F(FlashEffectTest, TriggerWhileRunningRestartsAtFullStrength) {
    m_flash->trigger();
    for (int i = 0; i < 15; ++i) drawnAlpha();
    // This check draws too: it is the 16th frame, at 160 - 8 * 11 = 72.
    ASSERT_LT(drawnAlpha(), 160);
    m_flash->trigger();
    int frames = 0;
    EXPECT_EQ(drawnAlpha(), 160);
    ++frames;
    while (drawnAlpha() >= 0) ++frames;
    // A full run again. Had the trigger restored only the strength and not the length, 25 - 16 = 9
    // frames would be left.
    EXPECT_EQ(frames, 25);
}

TEST_F(FlashEffectTest, FlashIsAnUntexturedRedQuadCoveringAnyWindow) {
    // Moved away from the origin, so the quad must reach well beyond its own position on all sides
    // to pass the corner checks below.
    m_flash->setPosition(285, 160);
    m_flash->trigger();
    RecordingRenderer r;
    r.beginFrame({0, 0, 0, 255});
    m_flash->visit(r, platform::AffineTransform::identity());
    ASSERT_EQ(r.drawCalls().size(), 1u);
    EXPECT_EQ(r.drawCalls()[0]->texture, nullptr);
    EXPECT_EQ(r.drawCalls()[0]->blend, platform::BlendFunc::normal());
    const platform::Quad& q = r.quads()[0];
    EXPECT_EQ(q.tr.color, (platform::Color4B{255, 50, 0, 160}));
    EXPECT_LT(q.bl.x, 0);
    EXPECT_LT(q.bl.y, 0);
    EXPECT_GT(q.tr.x, 1136);
    EXPECT_GT(q.tr.y, 640);
}

}  // namespace
