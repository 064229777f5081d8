/*
 * Checks what each tested kind of action does to a node: move, turn, scale, fade, hide, call back,
 * and a fade written as a subclass. The tests run actions on nodes of the fixture's stage and read
 * the nodes' state between frames. The first frame after runAction is a zero step that applies the
 * start values, so an action of n steps ends on frame n + 1. Callbacks write into lists that are
 * compared whole, so a missing, doubled or misordered call fails.
 */
#include <functional>

#include "tests/platform/ActionTestSupport.h"

using namespace platform;
using namespace actiontest;

namespace {

class ActionKinds : public ActionFixture {};

// Counts calls of the uniform scale setter, as labels that override it would see them.
struct ScaleWatcher : Node {
    static ScaleWatcher* make() {
        auto* n = new ScaleWatcher();
        n->autorelease();
        return n;
    }
    void setScale(float s) override {
        ++uniformCalls;
        Node::setScale(s);
    }
    int uniformCalls = 0;
};

// The actions take their start from the node as it stands when they run. A quarter of the way the
// move is at 10 + 0.25 * 100 = 35, the turn at 30 + 22.5 = 52.5 and the y scale at 4 + 0.25 * (-6)
// = 2.5; x and y scale run separately and may cross zero.
TEST_F(ActionKinds, TransformsStartFromTheValuesAtStart) {
    Probe* p = addProbe();
    p->setPosition(10, 20);
    p->setRotation(30);
    p->setScaleX(2);
    p->setScaleY(4);
    p->runAction(MoveTo::create(1.0f, Vec2(110, 220)));
    p->runAction(RotateBy::create(1.0f, 90));
    p->runAction(ScaleTo::create(1.0f, 1.0f, -2.0f));
    frame(0.25f);  // zero step
    frame(0.25f);
    EXPECT_FLOAT_EQ(p->getPosition().x, 35);
    EXPECT_FLOAT_EQ(p->getPosition().y, 70);
    EXPECT_FLOAT_EQ(p->getRotation(), 52.5f);
    EXPECT_FLOAT_EQ(p->getScaleX(), 1.75f);
    EXPECT_FLOAT_EQ(p->getScaleY(), 2.5f);
    frames(3, 0.25f);
    EXPECT_EQ(p->getPosition(), Vec2(110, 220));
    EXPECT_FLOAT_EQ(p->getRotation(), 120);
    EXPECT_FLOAT_EQ(p->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(p->getScaleY(), -2.0f);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(ActionKinds, UniformScaleGoesThroughTheUniformSetter) {
    ScaleWatcher* n = ScaleWatcher::make();
    stage->addChild(n);
    n->uniformCalls = 0;
    n->runAction(ScaleTo::create(0.5f, 3.0f));
    // 0.5 s is two steps after the zero step; the fourth frame finds the action gone and must add
    // no call.
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(n->getScale(), 3.0f);
    EXPECT_EQ(n->uniformCalls, 3) << "zero step, half way, end";
}

TEST_F(ActionKinds, FadesTruncateAndFadeToStartsFromTheCurrentOpacity) {
    struct Case {
        const char* name;
        // A factory, because the frames of earlier cases drain the autorelease pool; the action is
        // built just before it runs.
        std::function<FiniteTimeAction*()> make;
        uint8_t before;
        std::vector<int> expected;  // zero step, then steps of 0.1 s
    };
    // Opacities are cut, not rounded: FadeIn a quarter through gives 63.75, seen as 63. FadeIn
    // starts at 0 and FadeOut at 255 whatever the node had before, while FadeTo 250 from 75 passes
    // 75 + 43.75 = 118.75, seen as 118.
    const Case cases[] = {
        {"FadeIn from any opacity", [] { return FadeIn::create(0.4f); }, 200, {0, 63, 127, 191, 255}},
        {"FadeOut", [] { return FadeOut::create(0.4f); }, 10, {255, 191, 127, 63, 0}},
        {"FadeTo down", [] { return FadeTo::create(0.3f, 175); }, 255, {255, 228, 201, 175}},
        {"FadeTo up", [] { return FadeTo::create(0.4f, 250); }, 75, {75, 118, 162, 206, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = addProbe();
        p->setOpacity(c.before);
        p->runAction(c.make());
        std::vector<int> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            frame(0.1f);
            seen.push_back(p->getOpacity());
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(p->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionKinds, HideHidesExactlyOnce) {
    Probe* p = addProbe();
    p->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create()));
    // Frame 1 is the zero step, so 30 frames bring 29/60 s, one step short of the delay.
    frames(30, 1 / 60.f);
    EXPECT_TRUE(p->isVisible());
    frame(1 / 60.f);
    EXPECT_FALSE(p->isVisible());
    // Shown again by hand: a Hide that fired twice would hide it within the next frames.
    p->setVisible(true);
    frames(10, 1 / 60.f);
    EXPECT_TRUE(p->isVisible());
}

struct Base : Node {
    void baseMethod() { calls.push_back("base"); }
    std::vector<std::string> calls;
};
struct Owner : Base {
    static Owner* make() {
        auto* o = new Owner();
        o->autorelease();
        return o;
    }
    void plain() { calls.push_back("plain"); }
    void withSender(Node* sender) { calls.push_back(sender == expectedSender ? "sender" : "wrong sender"); }
    void withRefSender(Ref* sender) {
        calls.push_back(sender == expectedSender ? "ref sender" : "wrong sender");
    }
    // The data pointer arrives untyped and is read as a std::string, so the action must be given
    // the address of one that outlives it.
    void withData(void* data) { calls.push_back(*static_cast<std::string*>(data)); }
    void withSenderAndData(Node* sender, void* data) {
        calls.push_back((sender == expectedSender ? "sender+" : "wrong+") + *static_cast<std::string*>(data));
    }
    Node* expectedSender = nullptr;
};

TEST_F(ActionKinds, CallbacksGetWhatTheirKindPromises) {
    Owner* owner = Owner::make();
    stage->addChild(owner);
    Node* button = Node::create();
    stage->addChild(button);
    owner->expectedSender = button;
    std::string record = "record";
    std::vector<std::string> functionCalls;
    // The sequence runs on button while the methods belong to owner, so a matching sender proves
    // that the running node is passed, not the callback's object.
    button->runAction(Sequence::create(
        CallFunc::create(owner, &Owner::plain), CallFunc::create(owner, &Base::baseMethod),
        CallFuncN::create(owner, &Owner::withSender), CallFuncN::create(owner, &Owner::withRefSender),
        CallFuncND::create(owner, &Owner::withData, &record),
        CallFuncND::create(owner, &Owner::withSenderAndData, &record),
        CallFunc::create([&] { functionCalls.push_back("function"); }), CallFuncN::create([&](Node* sender) {
            functionCalls.push_back(sender == button ? "fn sender" : "wrong");
        })));
    frames(3, 1 / 60.f);
    EXPECT_EQ(owner->calls,
              (std::vector<std::string>{"plain", "base", "sender", "ref sender", "record", "sender+record"}));
    EXPECT_EQ(functionCalls, (std::vector<std::string>{"function", "fn sender"}));
}

TEST_F(ActionKinds, MissingPartsGiveNoAction) {
    Owner* none = nullptr;
    EXPECT_EQ(CallFunc::create(none, &Owner::plain), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    // One missing part voids the whole sequence rather than dropping out of it.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), CallFunc::create(none, &Owner::plain)), nullptr);
    Probe* p = addProbe();
    p->runAction(nullptr);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(
        Sequence::create(DelayTime::create(1), FadeIn::create(0.5f), Hide::create())->getDuration(), 1.5f);
}

// The game's own fade: shows the node at opacity 0, fades in over the first third, out over
// the rest, and hides it at the end.
class FadeInOutAndHide : public ActionInterval {
public:
    static FadeInOutAndHide* actionWithDuration(float seconds) {
        auto* a = new FadeInOutAndHide();
        a->initWithDuration(seconds);
        a->setTag(1002);
        a->autorelease();
        return a;
    }
    // The first update sets up the node and goes straight on into the curve. c runs from 0 to 1.5:
    // up to 0.5 the opacity rises, then it falls. At t = 1/7, c is 0.214 and the opacity 109; at t
    // = 4/7, c is 0.857 and the opacity 163.
    void update(float t) override {
        if (m_phase == 0) {
            m_target->setVisible(true);
            m_target->setOpacity(0);
            m_phase = 1;
        }
        if (m_phase == 1) {
            const float c = 1.5f * t;
            m_target->setOpacity(static_cast<uint8_t>(c <= 0.5f ? 2 * c * 255 : (1 - (c - 0.5f)) * 255));
            if (t >= 1) {
                // Phase 2 turns later updates into no-ops, so the node can be shown again without
                // this action touching it.
                m_phase = 2;
                m_target->setVisible(false);
            }
        }
    }

private:
    int m_phase = 0;
};

TEST_F(ActionKinds, SubclassedIntervalStepsThroughItsCurve) {
    Probe* light = addProbe();
    light->setVisible(false);
    light->setOpacity(200);
    light->runAction(FadeInOutAndHide::actionWithDuration(0.7f));
    std::vector<int> opacity;
    std::vector<bool> visible;
    // Seven steps after the zero step end the action on the eighth frame; the ninth checks that
    // nothing follows.
    for (int i = 0; i < 9; ++i) {
        frame(0.1f);
        opacity.push_back(light->getOpacity());
        visible.push_back(light->isVisible());
        if (i == 3) {
            EXPECT_NE(light->getActionByTag(1002), nullptr);
        }
    }
    // t = k / 7: 2 * 1.5t * 255 up to t = 1/3, then (1.5 - 1.5t) * 255.
    EXPECT_EQ(opacity, (std::vector<int>{0, 109, 218, 218, 163, 109, 54, 0, 0}));
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
    EXPECT_EQ(light->getActionByTag(1002), nullptr);
}

}  // namespace
