/*
 * Exercises the node tree through its public calls: the order of children, the transform to world
 * space, and callbacks tied to a node entering and leaving. Time passes only when a test ticks the
 * scheduler by hand, a sixtieth of a second at a time. The scheduler and the autorelease pool are
 * shared between tests, so the fixture clears both after each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Node.h"
#include "platform/core/Scheduler.h"

using namespace platform;

namespace {

struct Counter : Node {
    static Counter* make() {
        auto* c = new Counter();
        c->autorelease();
        return c;
    }
    int ticks = 0;
    void tick(float) { ++ticks; }
    void tickOnce(float) {
        ++ticks;
        unschedule(&Counter::tickOnce);
    }
};

class NodeTree : public ::testing::Test {
protected:
    // Callbacks go before the drain, so the scheduler holds none for a node that the drain frees.
    void TearDown() override {
        Scheduler::instance().unscheduleAll();
        AutoreleasePool::drain();
    }
};

TEST_F(NodeTree, EqualZDrawsInInsertionOrderLaterOnTop) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
}

TEST_F(NodeTree, ClockwiseRotationAndAnchor) {
    Node* n = Node::create();
    n->setContentSize({10, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 50);
    n->setRotation(90);  // clockwise: the node's +x axis points down the screen
    Vec2 p = n->convertToWorldSpace({10, 10});  // right edge, centre height
    // With the anchor at (5, 10), the point lies 5 to its right; a clockwise quarter turn puts it
    // 5 below, so (100, 50) becomes (100, 45).
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 45, 1e-4);
}

TEST_F(NodeTree, NegativeScaleMirrorsAndCameraTranslatesSubtree) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    child->setPosition(10, 0);
    root->getCamera()->setCenterXYZ(4, 3, 0);
    root->getCamera()->setEyeXYZ(4, 3, 1);
    Vec2 p = child->convertToWorldSpace({0, 0});
    // Centre and eye shift together, so the view stays straight and the subtree moves by (-4, -3):
    // (10, 0) lands on (6, -3). Mirrored below, local x 1 gives 10 - 2 - 4 = 4.
    EXPECT_NEAR(p.x, 6, 1e-5);
    EXPECT_NEAR(p.y, -3, 1e-5);
    child->setScaleX(-2);
    p = child->convertToWorldSpace({1, 0});
    EXPECT_NEAR(p.x, 4, 1e-5);
}

TEST_F(NodeTree, CallbacksScheduledBeforeEnteringStartOnEnter) {
    Counter* c = Counter::make();
    c->schedule(&Counter::tick);
    Scheduler::instance().tick(1 / 60.f);
    EXPECT_EQ(c->ticks, 0);
    c->onEnter();
    Scheduler::instance().tick(1 / 60.f);
    EXPECT_EQ(c->ticks, 1);
    c->onExit();
}

TEST_F(NodeTree, UnscheduleFromInsideTheCallback) {
    Counter* c = Counter::make();
    c->onEnter();
    c->schedule(&Counter::tickOnce);
    for (int i = 0; i < 3; ++i) Scheduler::instance().tick(1 / 60.f);
    EXPECT_EQ(c->ticks, 1);
    EXPECT_FALSE(c->isScheduled(static_cast<SEL_SCHEDULE>(&Counter::tickOnce)));
    c->onExit();
}

TEST_F(NodeTree, IntervalFiresOnTheFrameItsTimeIsUpDespiteFloatSums) {
    Counter* c = Counter::make();
    c->onEnter();
    c->schedule(&Counter::tick, 2.0f);
    int frame = 0;
    // The bound makes a callback that never fires fail the test instead of hanging it.
    while (c->ticks == 0 && frame < 200) {
        Scheduler::instance().tick(1 / 60.f);
        ++frame;
    }
    // 120 steps of 1/60 s make 2 s; a rounded sum falling just short would push the callback to
    // frame 121.
    EXPECT_EQ(frame, 120);
    for (int i = 0; i < 119; ++i) Scheduler::instance().tick(1 / 60.f);
    EXPECT_EQ(c->ticks, 1);
    Scheduler::instance().tick(1 / 60.f);
    EXPECT_EQ(c->ticks, 2);
    c->onExit();
}

TEST_F(NodeTree, DeletingANodeInTheTreeDetachesIt) {
    Node* root = Node::create();
    Counter* single = new Counter();  // a node singleton, owned by its class
    root->addChild(single);
    root->onEnter();
    single->schedule(&Counter::tick);
    delete single;
    EXPECT_EQ(root->getChildrenCount(), 0u);
    Scheduler::instance().tick(1 / 60.f);  // must not call into freed memory
    root->onExit();
}

}  // namespace
