/*
 * Checks when layers receive touches and accelerometer samples, and what colour layers draw.
 * Receivers write to one shared log, so the order between different objects can be compared as
 * well as the calls themselves. Most input tests call onEnter and onExit by hand, because a layer
 * is registered only while its input is enabled and it is on stage. Drawing tests visit a layer
 * with a recording renderer and read back the quads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/ColorLayer.h"
#include "platform/render/RecordingRenderer.h"

using namespace platform;
using namespace touch_test;

namespace {

// Shared by all receivers in these tests and emptied in SetUp, so entries from an earlier test
// cannot satisfy a later one.
std::vector<std::string> g_log;

// The returned object belongs to the autorelease pool. A test that drains the pool must first
// retain it or give it a parent.
template <class T>
T* make() {
    T* t = new T();
    t->init();
    t->autorelease();
    return t;
}

struct RecordingLayer : Layer {
    std::string name = "layer";
    std::vector<double> samples;
    // Logs the size of the whole set, so one call with two touches reads differently from two
    // calls with one.
    void ccTouchesEnded(const TouchSet& touches) override {
        g_log.push_back(name + ":ended x" + std::to_string(touches.size()));
    }
    void didAccelerate(double x, double, double) override { samples.push_back(x); }
};

// Registers targeted with its own priority, as a panel or the game layer does.
struct TargetedLayer : Layer {
    std::string name = "targeted";
    int priority = 0;
    bool swallows = false;
    void registerWithTouchDispatcher() override {
        TouchDispatcher::instance().addTargetedDelegate(this, priority, swallows);
    }
    // Returning true claims the touch. Whether later receivers still see it depends on swallows,
    // which is off by default.
    bool ccTouchBegan(Touch*) override {
        g_log.push_back(name);
        return true;
    }
};

class Layers : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        g_log.clear();
    }
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
};

TEST_F(Layers, SizedToTheWindowWithItsCornerAtItsPosition) {
    Layer* layer = Layer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Director::instance().getWinSize());
    layer->setPosition(10, 20);
    // The position is where the lower-left corner goes; the anchor point has no effect on it.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10, 20));
}

TEST_F(Layers, TouchesRegisterOnlyWhileEnabledAndOnStage) {
    RecordingLayer* layer = make<RecordingLayer>();
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher.hasStandardDelegate(layer));  // not on stage yet
    layer->onEnter();
    EXPECT_TRUE(dispatcher.hasStandardDelegate(layer));
    EXPECT_FALSE(dispatcher.hasTargetedDelegate(layer));
    tap({1, 1});
    EXPECT_EQ(g_log, std::vector<std::string>{"layer:ended x1"});
    // Switching touches off on stage unregisters at once, and switching them on again registers
    // without a new onEnter.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher.hasStandardDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher.hasStandardDelegate(layer));
    layer->onExit();
    EXPECT_FALSE(dispatcher.hasStandardDelegate(layer));
}

TEST_F(Layers, OverriddenRegistrationIsTargetedAndUndoneOnExit) {
    TargetedLayer* layer = make<TargetedLayer>();
    layer->priority = -128;
    layer->swallows = true;
    layer->setTouchEnabled(true);
    layer->onEnter();
    EXPECT_TRUE(dispatcher.hasTargetedDelegate(layer));
    EXPECT_FALSE(dispatcher.hasStandardDelegate(layer));
    // Only registration is overridden. The layer's own exit must also remove a targeted entry, not
    // just the standard kind it makes by default.
    layer->onExit();
    EXPECT_FALSE(dispatcher.hasTargetedDelegate(layer));
}

TEST_F(Layers, ChildLayerAnswersBeforeItsParentAtEqualPriority) {
    TargetedLayer* parent = make<TargetedLayer>();
    TargetedLayer* child = make<TargetedLayer>();
    parent->name = "parent";
    child->name = "child";
    parent->setTouchEnabled(true);
    child->setTouchEnabled(true);
    parent->addChild(child);
    // Entering the parent enters the child too, so both register with priority 0. Neither
    // swallows, which lets the one touch reach both and show their order.
    parent->onEnter();
    began(1, {1, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"child", "parent"}));
    parent->onExit();
}

TEST_F(Layers, LayerDestroyedOnStageLeavesNoReceiver) {
    RecordingLayer* layer = make<RecordingLayer>();
    // Swaps the pool's reference for the test's own, so the release() below is the last one and
    // deletes the layer at a known point.
    layer->retain();
    AutoreleasePool::drain();
    layer->setTouchEnabled(true);
    layer->setAccelerometerEnabled(true);
    layer->onEnter();
    layer->release();  // deleted without leaving the stage
    // The touch and the sample are sent after the layer is gone. Its destruction must have taken
    // it out of both lists, or they would call into freed memory.
    tap({1, 1});
    Accelerometer::instance().deliver(1, 0, 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Layers, AccelerometerSamplesReachLayerOnlyWhileOnStage) {
    RecordingLayer* layer = make<RecordingLayer>();
    Accelerometer& acc = Accelerometer::instance();
    layer->setAccelerometerEnabled(true);
    acc.deliver(1, 0, 0);
    layer->onEnter();
    acc.deliver(2, 0, 0);
    layer->onExit();
    acc.deliver(3, 0, 0);
    // The samples are numbered by x: 1 comes before entering, 2 on stage and 3 after leaving, so
    // only 2 may arrive.
    EXPECT_EQ(layer->samples, std::vector<double>{2});
}

struct Sampler : AccelerometerDelegate {
    std::string name;
    std::function<void()> onSample;
    explicit Sampler(std::string n) : name(std::move(n)) {}
    void didAccelerate(double x, double y, double z) override {
        // The three numbers are joined without separators: (1, -1, 0) is logged as "1-10".
        g_log.push_back(name + " " + std::to_string(int(x)) + std::to_string(int(y)) +
                        std::to_string(int(z)));
        if (onSample) onSample();
    }
};

// The main receiver is set last yet must be called first. The added one removes its successor in
// the middle of the delivery, and that successor must miss even the sample being delivered.
TEST_F(Layers, AccelerometerMainReceiverFirstAndRemovalDuringDeliveryIsSafe) {
    Accelerometer& acc = Accelerometer::instance();
    Sampler main("main"), added("added"), later("later");
    acc.addDelegate(&added);
    acc.addDelegate(&later);
    acc.setDelegate(&main);
    added.onSample = [&] { acc.removeDelegate(&later); };
    acc.deliver(1, -1, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"main 1-10", "added 1-10"}));
    EXPECT_FALSE(acc.hasDelegate(&later));
    // Clearing the main receiver leaves the added ones in place, so the next sample reaches
    // "added" alone.
    acc.setDelegate(nullptr);
    g_log.clear();
    acc.deliver(0, 0, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"added 001"}));
}

TEST_F(Layers, ColorLayerDrawsOneUntexturedQuadOfItsColourAndOpacity) {
    ColorLayer* layer = ColorLayer::create({10, 20, 30, 100});
    ASSERT_NE(layer, nullptr);
    Size win = Director::instance().getWinSize();
    RecordingRenderer renderer;
    // With the identity transform and the layer at the origin, quad corners equal layer
    // coordinates and can be compared with the window size directly.
    layer->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.drawCalls().size(), 1u);
    const auto& call = *renderer.drawCalls()[0];
    EXPECT_EQ(call.texture, nullptr);
    EXPECT_EQ(call.blend, BlendFunc::normal());
    ASSERT_EQ(call.quadCount, 1u);
    const Quad& q = renderer.quadsOf(call)[0];
    EXPECT_EQ(q.bl.color, (Color4B{10, 20, 30, 100}));
    EXPECT_EQ(q.tr.color, (Color4B{10, 20, 30, 100}));
    EXPECT_FLOAT_EQ(q.bl.x, 0);
    EXPECT_FLOAT_EQ(q.bl.y, 0);
    EXPECT_FLOAT_EQ(q.tr.x, win.width);
    EXPECT_FLOAT_EQ(q.tr.y, win.height);

    // The quad's alpha comes from the opacity and its other channels from the colour, so the two
    // setters together replace all four values.
    layer->setOpacity(255);
    layer->setColor({1, 2, 3});
    renderer.clear();
    layer->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quadsOf(*renderer.drawCalls()[0])[0].br.color, (Color4B{1, 2, 3, 255}));
}

TEST_F(Layers, ColorLayerWithSizeAtAPosition) {
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 255}, 50, 40);
    layer->setPosition(5, 6);
    RecordingRenderer renderer;
    layer->visit(renderer, AffineTransform::translation(100, 0));
    ASSERT_EQ(renderer.drawCalls().size(), 1u);
    const Quad& q = renderer.quadsOf(*renderer.drawCalls()[0])[0];
    // The parent's shift and the layer's position add up: 100 + 5 = 105 and 0 + 6 = 6. The far
    // corner adds the size, 105 + 50 = 155 and 6 + 40 = 46.
    EXPECT_FLOAT_EQ(q.bl.x, 105);
    EXPECT_FLOAT_EQ(q.bl.y, 6);
    EXPECT_FLOAT_EQ(q.tr.x, 155);
    EXPECT_FLOAT_EQ(q.tr.y, 46);
}

TEST_F(Layers, TransparentColorLayerDrawsNothingButItsChildren) {
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 0});
    ColorLayer* child = ColorLayer::create({255, 255, 255, 100}, 10, 10);
    layer->addChild(child);
    RecordingRenderer renderer;
    layer->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.drawCalls().size(), 1u);
    // The right edge at 10 identifies the single draw call as the child's; the layer's own quad
    // would span the window.
    EXPECT_EQ(renderer.quadsOf(*renderer.drawCalls()[0])[0].tr.x, 10);
}

}  // namespace
