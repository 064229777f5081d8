// The avatar's tails in every drawn frame of a run's start, the frame in which the fly-in ends
// and nobody updates the avatar included: drawn into the recording renderer.
#include <gtest/gtest.h>

#include "platform/core/Director.h"
#include "platform/render/RecordingRenderer.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "tests/world/GameFixture.h"

namespace {

using platform::RecordingRenderer;

class JellyFishTailsRecorded : public world_test::GameFixture {
protected:
    bool wantsGL() const override { return false; }
    void TearDown() override {
        platform::Director::instance().setRenderer(nullptr);
        GameFixture::TearDown();
    }
    size_t tailStripsDrawn() const {
        size_t strips = 0;
        for (const RecordingRenderer::t_call* call : m_recorder.drawCalls()) {
            if (call->kind == RecordingRenderer::CALL_KIND::STRIPS &&
                call->texture == ZoruGlobal::m_ribbons->getTexture())
                strips += m_recorder.stripLengthsOf(*call).size();
        }
        return strips;
    }
    RecordingRenderer m_recorder;
};

TEST_F(JellyFishTailsRecorded, EveryFrameFromTheFlyInToPlayShowsThreeTails) {
    ASSERT_TRUE(startRun());
    platform::Director::instance().setRenderer(&m_recorder);
    bool sawArrival = false;
    for (int i = 0; i < 300 && !(sawArrival && state() == PS_INNER); ++i) {
        const int16_t before = state();
        frames(1);
        sawArrival = sawArrival || before == PS_ENTER_DONE;
        EXPECT_GE(tailStripsDrawn(), 3u) << "frame " << i << " in state " << before;
    }
    EXPECT_TRUE(sawArrival) << "the fly-in did not end";
}

}  // namespace
