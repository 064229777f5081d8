/*
 * Drives the director through scene changes one frame at a time and checks what each frame leaves
 * behind: the journal of scene events, the recorded draw calls and the running scene. Typically
 * scene A runs, a transition wrapping B is handed to replaceScene, and the next mainLoop takes it
 * up with no time counted yet. Each further frame adds a fixed step until A leaves and B is told
 * that the transition has finished. Touches are sent between frames to check that neither scene
 * hears them meanwhile. Scenes are autoreleased and a frame drains the pool, so when a scene is
 * made matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Director.h"
#include "platform/core/TransitionCrossFade.h"
#include "platform/core/TransitionFade.h"
#include "platform/input/TouchDispatcher.h"
#include "tests/platform/DirectorTestScenes.h"

using namespace platform;
using namespace director_test;

namespace {

using Journal = std::vector<std::string>;
using CALL = RecordingRenderer::CALL_KIND;

// Exactly representable (and under the frame-time clamp), so a 0.5 s transition ends after
// eight frames.
constexpr float kStep = 0.0625f;

// A node of the incoming scene that claims every touch and counts what it hears.
struct TouchTaker : Node, TargetedTouchDelegate {
    // Swallowing at priority 0 keeps the touch from receivers further down. Being a node as well,
    // it falls under the dispatcher's active-root rule.
    TouchTaker() { TouchDispatcher::instance().addTargetedDelegate(this, 0, true); }
    ~TouchTaker() override { TouchDispatcher::instance().removeTargetedDelegate(this); }
    bool ccTouchBegan(Touch*) override {
        ++heard;
        return true;
    }
    // Began and ended share one counter, so a complete tap adds 2; cancelled touches are counted
    // apart.
    void ccTouchEnded(Touch*) override { ++heard; }
    void ccTouchCancelled(Touch*) override { ++cancelled; }
    int heard = 0;
    int cancelled = 0;
};

class Transitions : public DirectorFixture {
protected:
    // A runs; the transition to a new scene B has just started (its first frame is done).
    // B is made only now: anything made before start() would go with its frame's drain.
    template <class MakeTransition>
    void startWith(MakeTransition make) {
        start(a);
        b = HookScene::make("B");
        // The maker receives B and returns the transition around it, so a test can choose the kind
        // and duration or keep the pointer.
        director().replaceScene(make(b));
        director().mainLoop(kStep);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop(kStep);
    }
    static bool contains(const std::string& entry) {
        return std::find(journal().begin(), journal().end(), entry) != journal().end();
    }

    // Made with the fixture object, before SetUp runs, so a test can still schedule callbacks on
    // it before starting it.
    HookScene* a = HookScene::make("A");
    HookScene* b = nullptr;
};

TEST_F(Transitions, IncomingEntersAtTheStartAndOutgoingLeavesAtTheEnd) {
    startWith([&](Scene* in) { return TransitionFade::create(0.5f, in); });
    EXPECT_EQ(journal(), (Journal{"B:enter"}));
    EXPECT_TRUE(director().isInTransition());
    // B counts as the running scene from the first frame, although A goes on ticking and drawing.
    EXPECT_EQ(director().getRunningScene(), b);

    frames(7);
    EXPECT_EQ(journal(), (Journal{"B:enter"}));
    EXPECT_EQ(director().getRunningScene(), b);

    frames(1);
    // A exits and is destroyed before B hears that the transition has finished, so B is alone by
    // then.
    EXPECT_EQ(journal(), (Journal{"B:enter", "A:exit", "A:dtor", "B:didFinish"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), b);
}

TEST_F(Transitions, FadeShowsTheOutgoingSceneThenTheIncomingThroughTheColour) {
    const Color3B colour{10, 20, 30};
    startWith([&](Scene* in) { return TransitionFade::create(0.5f, in, colour); });
    struct Case {
        const char* shown;
        // Opacity of the colour over the scene. It is 255 times twice the progress up to the half,
        // then falls the same way: 1/8 gives 63.75, so 64; 2/8 gives 127.5, so 128; 3/8 gives
        // 191.25, so 191.
        uint8_t veil;
    };
    // One row per frame: progress 1/8 .. 7/8; the swap is at the half.
    const Case cases[] = {{"A", 64}, {"A", 128}, {"A", 191}, {"B", 255}, {"B", 191}, {"B", 128}, {"B", 64}};
    const Size win = director().getWinSize();
    for (const Case& c : cases) {
        frames(1);
        SCOPED_TRACE(c.shown + std::to_string(c.veil));
        auto calls = renderer.drawCalls();
        // The scene is drawn first and the veil second, over it. The assertion stops the test
        // before calls[1] is read if the veil is not there.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(drawnScenes(renderer), Journal{c.shown});
        const RecordingRenderer::t_call& veil = *calls[1];
        ASSERT_EQ(veil.kind, CALL::QUADS);
        EXPECT_EQ(veil.texture, nullptr);
        EXPECT_EQ(veil.blend, BlendFunc::normal());
        auto quads = renderer.quadsOf(veil);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].bl.color, (Color4B{10, 20, 30, c.veil}));
        // One corner at the origin and the other at the window size: the quad must cover the whole
        // screen.
        EXPECT_EQ(quads[0].bl.x, 0);
        EXPECT_EQ(quads[0].tr.x, win.width);
        EXPECT_EQ(quads[0].tr.y, win.height);
    }
    frames(1);
    // The eighth frame ends the fade, and the veil is gone altogether rather than drawn with zero
    // opacity.
    EXPECT_EQ(renderer.drawCalls().size(), 1u);
    EXPECT_EQ(drawnScenes(renderer), Journal{"B"});
}

TEST_F(Transitions, FadeDefaultsToBlack) {
    TransitionFade* t = TransitionFade::create(0.5f, a);
    EXPECT_EQ(t->getFadeColor(), (Color3B{0, 0, 0}));
}

TEST_F(Transitions, FadeOfZeroSwapsOnTheNextFrame) {
    a->logTicks = true;
    a->schedule(&HookScene::tick);
    start(a);
    b = HookScene::make("B");
    b->logTicks = true;
    b->schedule(&HookScene::tick);
    director().replaceScene(TransitionFade::create(0, b));
    // replaceScene only notes the change; the running scene stays until the next frame.
    EXPECT_EQ(director().getRunningScene(), a);

    director().mainLoop(kStep);
    // Both scenes have a logged tick, yet only B's appears: the swap comes before the callbacks of
    // that frame, so A does not tick again.
    EXPECT_EQ(journal(), (Journal{"B:enter", "A:exit", "A:dtor", "B:didFinish", "B:tick"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(renderer.drawCalls().size(), 1u);
    EXPECT_EQ(drawnScenes(renderer), Journal{"B"});
}

TEST_F(Transitions, OutgoingSceneRunsAndDrawsUntilItLeaves) {
    a->logTicks = true;
    a->schedule(&HookScene::tick);
    startWith([&](Scene* in) { return TransitionFade::create(0.5f, in); });
    frames(7);
    // Seven frames plus the one inside startWith make eight ticks, so A also runs in the frame
    // that starts the transition.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "A:tick"), 8);
    journal().clear();
    // The first of these three frames ends the transition. A must not tick even in that one.
    frames(3);
    EXPECT_FALSE(contains("A:tick"));
    EXPECT_TRUE(contains("A:dtor"));
    EXPECT_EQ(TouchDispatcher::instance().getActiveRoot(), b);
}

// A tap on a fading screen must not act on the screen coming in, which the player cannot see
// yet, nor on the one going: no scene takes touches until the transition has ended.
TEST_F(Transitions, NoSceneTakesTouchesWhileTheTransitionRuns) {
    struct t_case {
        const char* name;
        int beganAtFrame;  // frames after the transition's first (8 frames end it)
        int endedAtFrame;
        bool heard;
    };
    const t_case cases[] = {
        {"tap in the middle of the fade", 3, 3, false},
        {"down during the fade, up after it", 6, 10, false},
        {"tap in the fade's last frame", 7, 7, false},
        {"tap once it has ended", 8, 8, true},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh director and dispatcher, so the fixture is taken down and set up
        // by hand. A is made anew because the drain, or the end of the previous row's transition,
        // has let the old one go.
        TearDown();
        SetUp();
        a = HookScene::make("A");
        TouchTaker* inB = nullptr;
        startWith([&](Scene* in) {
            inB = new TouchTaker();
            inB->autorelease();
            in->addChild(inB);
            return TransitionFade::create(0.5f, in);
        });
        // Touches arrive before the frame is run. Frame 7 is the eighth step and ends the
        // transition, so a tap sent just ahead of it is still unheard, while one ahead of frame 8
        // is heard.
        for (int frame = 0; frame <= 10; ++frame) {
            intptr_t id = 1;
            float x = 5, y = 5;
            if (frame == c.beganAtFrame) TouchDispatcher::instance().handleTouchesBegin(1, &id, &x, &y);
            if (frame == c.endedAtFrame) TouchDispatcher::instance().handleTouchesEnd(1, &id, &x, &y);
            director().mainLoop(kStep);
        }
        // Two means began and ended. A touch put down during the fade stays at zero even if it
        // lifts after the end.
        EXPECT_EQ(inB->heard, c.heard ? 2 : 0);
    }
}

TEST_F(Transitions, AFingerDownWhenTheTransitionStartsIsCancelled) {
    start(a);
    auto* inA = new TouchTaker();
    inA->autorelease();
    a->addChild(inA);
    intptr_t id = 1;
    float x = 5, y = 5;
    TouchDispatcher::instance().handleTouchesBegin(1, &id, &x, &y);
    b = HookScene::make("B");
    director().replaceScene(TransitionFade::create(0.5f, b));
    director().mainLoop(kStep);
    TouchDispatcher::instance().handleTouchesEnd(1, &id, &x, &y);
    // Only the began was counted: the lift comes after the touch was cancelled and must not reach
    // the receiver, or this would be 2.
    EXPECT_EQ(inA->heard, 1);
    EXPECT_EQ(inA->cancelled, 1);
}

TEST_F(Transitions, CrossFadeLaysTheIncomingSceneOverThroughAnOffscreenPicture) {
    renderer.setOffscreenSupported(true);
    startWith([](Scene* in) { return TransitionCrossFade::create(0.25f, in); });
    frames(1);  // progress 1/4

    std::vector<CALL> kinds;
    for (const auto& c : renderer.calls()) kinds.push_back(c.kind);
    // A is drawn straight into the frame, B into the offscreen picture, and the picture is then
    // laid over A. The indices used below follow this order.
    EXPECT_EQ(kinds, (std::vector<CALL>{CALL::BEGIN_FRAME, CALL::CUSTOM, CALL::BEGIN_OFFSCREEN, CALL::CUSTOM,
                                        CALL::END_OFFSCREEN, CALL::COMPOSITE, CALL::END_FRAME}));
    const auto& calls = renderer.calls();
    EXPECT_EQ(drawnScenes(renderer), (Journal{"A", "B"}));
    // A target of -1 is a draw outside any offscreen picture. B's draw and the composite must name
    // the slot that was opened between them.
    EXPECT_EQ(calls[1].target, -1);
    EXPECT_EQ(calls[3].target, calls[2].slot);
    EXPECT_EQ(calls[5].slot, calls[2].slot);
    // A quarter of the way in, 255 / 4 = 63.75 rounds to 64.
    EXPECT_EQ(calls[5].opacity, 64);

    // A quarter second is four steps: these bring the count to three, and the next one ends it.
    frames(2);
    EXPECT_FALSE(contains("B:didFinish"));
    frames(1);
    EXPECT_EQ(journal(), (Journal{"B:enter", "A:exit", "A:dtor", "B:didFinish"}));
    EXPECT_EQ(renderer.countOf(CALL::COMPOSITE), 0u);
}

TEST_F(Transitions, CrossFadeWithoutOffscreenPicturesDrawsBothScenesDirectly) {
    startWith([](Scene* in) { return TransitionCrossFade::create(0.25f, in); });
    frames(1);
    // B still comes after A, so it lies on top even with no picture to blend.
    EXPECT_EQ(drawnScenes(renderer), (Journal{"A", "B"}));
    for (const auto* c : renderer.drawCalls()) EXPECT_EQ(c->target, -1);
    EXPECT_EQ(renderer.countOf(CALL::COMPOSITE), 0u);
}

// A second change asked for mid-fade (a double tap, a timer) would cut the first short and show
// its scene at full brightness; it is ignored and the first change runs to its end.
TEST_F(Transitions, AReplacementDuringATransitionIsIgnored) {
    startWith([&](Scene* in) { return TransitionFade::create(0.5f, in); });
    frames(2);
    HookScene* c = HookScene::make("C");
    director().replaceScene(TransitionFade::create(0.5f, c));
    director().replaceScene(HookScene::make("D"));
    frames(1);
    EXPECT_TRUE(director().isInTransition());
    // C and D were refused, so nothing but the pool held them. The frame's drain destroys them
    // without their ever entering.
    EXPECT_EQ(journal(), (Journal{"B:enter", "C:dtor", "D:dtor"}));
    // Two, one and five frames make eight, the full length of the first fade: the refused changes
    // neither shorten nor restart it.
    frames(5);
    EXPECT_EQ(journal(), (Journal{"B:enter", "C:dtor", "D:dtor", "A:exit", "A:dtor", "B:didFinish"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(director().isInTransition());

    // Once it has ended, changes go through again.
    director().replaceScene(HookScene::make("E"));
    frames(1);
    EXPECT_NE(director().getRunningScene(), b);
}

TEST_F(Transitions, PauseFreezesTransitionTimeWhileTheFrameStillDraws) {
    TransitionFade* t = nullptr;
    startWith([&](Scene* in) { return t = TransitionFade::create(0.5f, in); });
    frames(2);
    director().pause();
    frames(20);
    // Two steps were counted before the pause, and the twenty paused frames add nothing.
    EXPECT_FLOAT_EQ(t->getElapsed(), 2 * kStep);
    EXPECT_TRUE(director().isInTransition());
    // Progress stands at 2/8, before the swap at the half, so A is the scene still drawn.
    EXPECT_EQ(drawnScenes(renderer), Journal{"A"});
    director().resume();
    director().mainLoop(kStep);  // the first frame after resume counts a sixtieth
    EXPECT_FLOAT_EQ(t->getElapsed(), 2 * kStep + Director::kFirstFrameDt);
}

TEST_F(Transitions, TheFirstSceneMayArriveThroughAFade) {
    director().runWithScene(TransitionFade::create(0.25f, a));
    director().mainLoop(kStep);
    // There is no outgoing scene here, so the journal shows no exit, only A entering and later
    // finishing.
    EXPECT_EQ(journal(), (Journal{"A:enter"}));
    EXPECT_EQ(director().getRunningScene(), a);
    frames(4);
    EXPECT_EQ(journal(), (Journal{"A:enter", "A:didFinish"}));
    EXPECT_EQ(drawnScenes(renderer), Journal{"A"});
}

TEST_F(Transitions, TransitionsToNoSceneAreNullAndChangeNothing) {
    start(a);
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionCrossFade::create(0.2f, nullptr), nullptr);
    // create gives null for a null scene, so this passes null to replaceScene, which must leave A
    // running without an exit or a new enter.
    director().replaceScene(TransitionFade::create(0.5f, nullptr));
    director().mainLoop(kStep);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(Transitions, EndDuringATransitionLetsBothScenesGo) {
    startWith([](Scene* in) { return TransitionCrossFade::create(0.25f, in); });
    director().end();
    // Both scenes are gone as soon as end() returns, with no further frame needed.
    EXPECT_TRUE(contains("A:dtor"));
    EXPECT_TRUE(contains("B:dtor"));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // The dispatcher must let go of its root too, or it would point at a destroyed scene.
    EXPECT_EQ(TouchDispatcher::instance().getActiveRoot(), nullptr);
}

}  // namespace
