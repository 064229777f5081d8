// A real run drawn into the recording renderer: the avatar's tails arrive as strips of the
// tail texture, every strip of a renderer in one call, and the flash as one untextured quad.
#include <gtest/gtest.h>

#include "platform/core/Director.h"
#include "platform/render/RecordingRenderer.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/FlashEffect.h"
#include "src/fx/SwarmRibbons.h"
#include "tests/world/GameFixture.h"

namespace {

using platform::RecordingRenderer;

// A real game run without a GL context, as what is drawn goes to the recorder.
class SwarmRibbonsRecordedRun : public world_test::GameFixture {
protected:
    bool wantsGL() const override { return false; }
    void TearDown() override {
        // The director must let go of the recorder first, since the recorder is a member of this
        // fixture and is destroyed with it.
        platform::Director::instance().setRenderer(nullptr);
        GameFixture::TearDown();
    }
    RecordingRenderer m_recorder;
};

TEST_F(SwarmRibbonsRecordedRun, TailsAreOneStripCallOfTheTailTexture) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 1200)) << "state " << state();
    // The recorder is put in once the avatar has arrived, and the flash is triggered just before
    // the one recorded frame, so it is caught at its starting alpha.
    platform::Director::instance().setRenderer(&m_recorder);
    ZoruGlobal::m_flashEffect->trigger();
    frames(1);

    int tailCalls = 0;
    size_t tailStrips = 0;
    for (const RecordingRenderer::t_call* call : m_recorder.drawCalls()) {
        if (call->kind != RecordingRenderer::CALL_KIND::STRIPS) continue;
        // Other strip renderers may draw in the same frame, so the tails are told apart by their
        // texture.
        if (call->texture == ZoruGlobal::m_ribbons->getTexture()) {
            ++tailCalls;
            // One call can hold many strips; their number is the number of lengths recorded for
            // it.
            tailStrips = m_recorder.stripLengthsOf(*call).size();
            EXPECT_EQ(call->blend, platform::BlendFunc::normal());
        }
    }
    EXPECT_EQ(tailCalls, 1);
    EXPECT_GE(tailStrips, 3u) << "the avatar's three tails";

    int flashes = 0;
    for (const RecordingRenderer::t_call* call : m_recorder.drawCalls()) {
        // The flash has no texture, which sets its quads apart from sprites. Its colour then tells
        // it from other plain quads.
        if (call->kind != RecordingRenderer::CALL_KIND::QUADS || call->texture != nullptr) continue;
        const platform::Quad& q = m_recorder.quadsOf(*call)[0];
        flashes += q.bl.color == platform::Color4B{255, 50, 0, FlashEffect::kStartAlpha};
    }
    EXPECT_EQ(flashes, 1);
}

}  // namespace
