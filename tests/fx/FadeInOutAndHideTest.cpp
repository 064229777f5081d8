/*
 * Checks an action that shows a hidden node, fades it in and out and hides it again, first by
 * feeding it progress values directly and then by running it on a node through the ActionManager's
 * clock. Both tests share a node that the fixture retains for the length of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ActionManager.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "src/fx/FadeInOutAndHide.h"

namespace {

class FadeInOutAndHideTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_node = platform::Node::create();
        m_node->retain();
        // Hidden and at an opacity the fade does not start from, so that both the showing and the
        // drop to 0 at the first step must come from the action.
        m_node->setVisible(false);
        m_node->setOpacity(200);
    }
    void TearDown() override {
        platform::ActionManager::instance().removeAllActions();
        m_node->release();
        platform::AutoreleasePool::drain();
    }
    platform::Node* m_node = nullptr;
};

// The life light over 0.7 s at 60 frames a second: shown at once, full at a third, gone and
// hidden at the end.
TEST_F(FadeInOutAndHideTest, ShowsFadesInToFullAtAThirdThenOutAndHides) {
    FadeInOutAndHide* fade = FadeInOutAndHide::actionWithDuration(0.6f);
    EXPECT_EQ(fade->getTag(), 1002);
    fade->retain();
    fade->startWithTarget(m_node);
    struct t_step {
        float t;
        int opacity;
        bool visible;
    };
    // Times are fractions of the duration, so the 0.6 s above plays no part. Opacity rises as 255
    // * 3t up to a third, then falls over the other two thirds: at 0.9 a tenth is left, 0.1 /
    // 0.667 * 255 = 38. The steps must ascend, because the action keeps a phase.
    const t_step steps[] = {{0.0f, 0, true},       {1.0f / 6, 127, true}, {1.0f / 3, 255, true},
                            {2.0f / 3, 127, true}, {0.9f, 38, true},      {1.0f, 0, false}};
    for (const t_step& s : steps) {
        fade->update(s.t);
        EXPECT_NEAR(m_node->getOpacity(), s.opacity, 1) << "t " << s.t;
        EXPECT_EQ(m_node->isVisible(), s.visible) << "t " << s.t;
    }
    // Done: a late step changes nothing.
    m_node->setOpacity(99);
    // A fade still running would set about 191 here.
    fade->update(0.5f);
    EXPECT_EQ(m_node->getOpacity(), 99);
    EXPECT_EQ(fade->getPhase(), 2);
    fade->release();
}

TEST_F(FadeInOutAndHideTest, RunsOnItsNodeThroughTheActionManager) {
    m_node->onEnter();
    m_node->runAction(FadeInOutAndHide::actionWithDuration(0.7f));
    int peak = 0;
    // 45 frames are 0.75 s, a little past the 42 frames that 0.7 s takes. Frame 20 is the 21st
    // update, about half way.
    for (int frame = 0; frame < 45; ++frame) {
        platform::ActionManager::instance().update(1.0f / 60);
        peak = std::max(peak, int(m_node->getOpacity()));
        if (frame == 20) {
            EXPECT_TRUE(m_node->isVisible());
        }
    }
    m_node->onExit();
    EXPECT_GE(peak, 250);
    EXPECT_FALSE(m_node->isVisible());
    EXPECT_EQ(m_node->getOpacity(), 0);
}

}  // namespace
