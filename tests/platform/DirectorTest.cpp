/*
 * Drives the director frame by frame through mainLoop and reads the outcome from the shared
 * journal, recorded frame times and the recording renderer. A scene passed to runWithScene or
 * replaceScene takes the stage in the next mainLoop, so most tests settle one with start(), which
 * runs that frame and then clears the journal. What the journal holds afterwards comes from the
 * steps under test. The later tests set surface, design size and orientation and compare
 * conversions between view, window and surface with worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Action.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "tests/platform/DirectorTestScenes.h"

using namespace platform;
using namespace director_test;

namespace {

using Journal = std::vector<std::string>;

// Replaces the running scene from inside its own callback, as game code does.
struct LeavingScene : HookScene {
    static LeavingScene* make(const std::string& name) { return named(new LeavingScene(), name); }
    // Unschedules itself first, so the request is made once. Reading the running scene straight
    // after replaceScene shows whether the switch was immediate or left for the next frame.
    void leaveNow(float) {
        unschedule(&LeavingScene::leaveNow);
        Director::instance().replaceScene(next);
        runningAfterCall = Director::instance().getRunningScene();
    }
    // Holds no reference. The pool's reference keeps the scene alive until the callback hands it
    // to the director within the same frame.
    Scene* next = nullptr;
    Scene* runningAfterCall = nullptr;
};

// Is never done, so it goes on writing an entry in each frame that steps actions.
struct JournalAction : Action {
    static JournalAction* make() {
        auto* a = new JournalAction();
        a->autorelease();
        return a;
    }
    bool isDone() const override { return false; }
    void step(float) override { note("action"); }
};

struct JournalListener : FrameListener {
    void frameStep(float dt) override {
        note("listener");
        dts.push_back(dt);
    }
    std::vector<float> dts;
};

// Makes the draining of the pool visible: with the pool as its only owner, the destructor writes
// its entry at that very moment.
struct Autoreleased : Ref {
    ~Autoreleased() override { note("drained"); }
};

using DirectorScenes = DirectorFixture;

TEST_F(DirectorScenes, ReplacementWaitsForTheNextFrame) {
    LeavingScene* a = LeavingScene::make("A");
    HookScene* b = HookScene::make("B");
    a->next = b;
    a->schedule(&LeavingScene::leaveNow);
    start(a);  // the callback ran during this frame and asked for B

    EXPECT_EQ(a->runningAfterCall, a);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(journal(), Journal{});

    director().mainLoop(1 / 60.f);
    EXPECT_EQ(director().getRunningScene(), b);
    // Only the last recorded frame counts here, and A must have no part in it.
    EXPECT_EQ(drawnScenes(renderer), (Journal{"B"}));
}

TEST_F(DirectorScenes, WithoutTransitionTheOldSceneLeavesAndDiesBeforeTheNewEnters) {
    start(HookScene::make("A"));
    director().replaceScene(HookScene::make("B"));
    director().mainLoop(1 / 60.f);
    // The pool dropped its reference to A during start(), so the director's is the last one. A is
    // therefore destroyed as soon as the director lets go, before B's first hook.
    EXPECT_EQ(journal(), (Journal{"A:exit", "A:dtor", "B:enter", "B:didFinish"}));
}

TEST_F(DirectorScenes, FirstSceneEntersOnTheFirstFrame) {
    HookScene* a = HookScene::make("A");
    director().runWithScene(a);
    // runWithScene only files the request. Until a frame has run there is no running scene, and no
    // hook has been called.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    director().mainLoop(1 / 60.f);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(journal(), (Journal{"A:enter", "A:didFinish"}));
}

TEST_F(DirectorScenes, TheLastRequestOfAFrameWinsAndTheOtherIsNeverEntered) {
    start(HookScene::make("A"));
    HookScene* c = HookScene::make("C");
    director().replaceScene(HookScene::make("B"));
    director().replaceScene(c);
    director().mainLoop(1 / 60.f);
    EXPECT_EQ(director().getRunningScene(), c);
    // B only ever had the pool's reference, so it goes when the frame drains.
    EXPECT_EQ(journal(), (Journal{"A:exit", "A:dtor", "C:enter", "C:didFinish", "B:dtor"}));
}

TEST_F(DirectorScenes, NullAndSelfReplacementsAreIgnored) {
    HookScene* a = HookScene::make("A");
    start(a);
    director().replaceScene(nullptr);
    director().mainLoop(1 / 60.f);
    // Treating A as its own replacement would make it exit and enter again. The empty journal
    // shows that neither happens.
    director().replaceScene(a);
    director().mainLoop(1 / 60.f);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(DirectorScenes, SceneSpansTheWindowFromItsLowerLeftCorner) {
    Scene* s = Scene::create();
    EXPECT_EQ(s->getContentSize(), director().getWinSize());
    s->setPosition(5, 7);
    // The local origin lands exactly on the position, so the anchor point does not shift a scene
    // by part of its size.
    Vec2 corner = s->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 5);
    EXPECT_FLOAT_EQ(corner.y, 7);
}

TEST_F(DirectorScenes, EndLetsTheRunningSceneLeaveAndGo) {
    start(HookScene::make("A"));
    director().end();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // Both entries appear without another mainLoop: end() takes the scene off the stage and
    // releases it at once.
    EXPECT_EQ(journal(), (Journal{"A:exit", "A:dtor"}));
}

using DirectorFrame = DirectorFixture;

TEST_F(DirectorFrame, OneFrameRunsCallbacksActionsListenersDrawingThenDrains) {
    HookScene* a = HookScene::make("A");
    a->logTicks = true;
    a->schedule(&HookScene::tick);
    // Lives on the stack, so it must be unregistered before the test returns or the director would
    // be left with a dangling pointer.
    JournalListener listener;
    start(a);
    a->runAction(JournalAction::make());
    director().addFrameListener(&listener);
    // Without this the recorder lists custom nodes but does not call their draw(), and "A:draw"
    // would be missing from the journal.
    renderer.setRunCustomDraws(true);
    (new Autoreleased())->autorelease();

    director().mainLoop(1 / 60.f);
    EXPECT_EQ(journal(), (Journal{"A:tick", "action", "listener", "A:draw", "drained"}));
    director().removeFrameListener(&listener);
}

TEST_F(DirectorFrame, PauseStopsCallbacksActionsAndListenersButDrawingGoesOn) {
    HookScene* a = HookScene::make("A");
    a->logTicks = true;
    a->schedule(&HookScene::tick);
    JournalListener listener;
    start(a);
    a->runAction(JournalAction::make());
    director().addFrameListener(&listener);

    director().pause();
    director().mainLoop(1 / 60.f);
    director().mainLoop(1 / 60.f);
    EXPECT_EQ(journal(), Journal{});
    // The picture is still recorded while paused. The journal has no "A:draw" because custom draws
    // are not switched on in this test.
    EXPECT_EQ(drawnScenes(renderer), (Journal{"A"}));

    director().resume();
    // The first frame after resume ignores the 0.09 s passed in and steps with kFirstFrameDt, so
    // time spent paused does not reach the game as a jump.
    director().mainLoop(0.09f);
    EXPECT_EQ(journal(), (Journal{"A:tick", "action", "listener"}));
    EXPECT_FLOAT_EQ(listener.dts.back(), Director::kFirstFrameDt);
    director().removeFrameListener(&listener);
}

// Negative time becomes 0 and anything above 0.1 becomes 0.1, so 0.25 and infinity give the same
// step. NaN compares false with every bound, which is why it has a case of its own; it must come
// out as 0.
TEST_F(DirectorFrame, RealFrameTimeIsClampedToATenthOfASecond) {
    struct Case {
        float realDt;
        float expected;
    };
    const Case cases[] = {
        {0.02f, 0.02f},
        {0.0f, 0.0f},
        {-0.5f, 0.0f},
        {0.25f, 0.1f},
        {std::numeric_limits<float>::infinity(), 0.1f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    HookScene* a = HookScene::make("A");
    a->schedule(&HookScene::tick);
    // Uses up the first frame, whose time is fixed, so the cases below see the value they pass in.
    start(a);
    for (const Case& c : cases) {
        a->dts.clear();
        director().mainLoop(c.realDt);
        // Must stop the test on failure, as the next line reads dts[0].
        ASSERT_EQ(a->dts.size(), 1u);
        EXPECT_FLOAT_EQ(a->dts[0], c.expected) << "real dt " << c.realDt;
        EXPECT_FLOAT_EQ(director().getDeltaTime(), c.expected);
    }
}

// B is scheduled before it is on stage and first ticks in the frame that brings it in. That tick
// gets kFirstFrameDt in place of 0.09; the following frame passes 0.09 through.
TEST_F(DirectorFrame, TheFrameThatChangesTheSceneRunsWithASixtiethOfASecond) {
    start(HookScene::make("A"));
    HookScene* b = HookScene::make("B");
    b->schedule(&HookScene::tick);
    director().replaceScene(b);
    director().mainLoop(0.09f);
    director().mainLoop(0.09f);
    ASSERT_EQ(b->dts.size(), 2u);
    EXPECT_FLOAT_EQ(b->dts[0], Director::kFirstFrameDt);
    EXPECT_FLOAT_EQ(b->dts[1], 0.09f);
}

// The remover is registered first, so it takes the victim out while the director is still going
// through its listeners. The victim must be passed over in that same frame. One removal is enough
// because the second add was refused; a duplicate entry would still write "listener".
TEST_F(DirectorFrame, AListenerRemovedDuringAFrameIsNotSteppedAgain) {
    struct Remover : FrameListener {
        void frameStep(float) override {
            note("remover");
            Director::instance().removeFrameListener(victim);
        }
        FrameListener* victim = nullptr;
    };
    JournalListener victim;
    Remover remover;
    remover.victim = &victim;
    start(HookScene::make("A"));
    director().addFrameListener(&remover);
    director().addFrameListener(&victim);
    director().addFrameListener(&victim);  // a second add is refused
    director().mainLoop(1 / 60.f);
    // With both listeners gone the second frame adds nothing, so "remover" stands in the journal
    // once.
    director().removeFrameListener(&remover);
    director().mainLoop(1 / 60.f);
    EXPECT_EQ(journal(), (Journal{"remover"}));
}

TEST_F(DirectorFrame, WithoutARendererFramesRunAndNothingIsDrawn) {
    HookScene* a = HookScene::make("A");
    a->schedule(&HookScene::tick);
    start(a);
    director().setRenderer(nullptr);
    // Drops what start() recorded, so any call found below would come from the frame without a
    // renderer.
    renderer.clear();
    director().mainLoop(1 / 60.f);
    // One tick comes from start(), which clears the journal but not dts, and one from the frame
    // without a renderer.
    EXPECT_EQ(a->dts.size(), 2u);
    EXPECT_TRUE(renderer.calls().empty());
}

// --- display --------------------------------------------------------------------------------

struct SurfaceCase {
    int surfaceW, surfaceH;
    float designW, designH;
    Size winSize;
    Rect drawn;  // the part of the surface the window covers, pixels from the lower-left
};

class DirectorDisplay : public DirectorFixture, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(DirectorDisplay, LandscapeLeftTurnsTheWindowAndSwapsViewCoordinates) {
    const SurfaceCase& c = GetParam();
    director().setSurfaceSize(c.surfaceW, c.surfaceH);
    director().setDesignSize(c.designW, c.designH);
    director().setDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(director().getWinSize(), c.winSize);
    EXPECT_EQ(director().getContentScaleFactor(), 1.0f);

    // In this orientation the view's y becomes the window's x and the view's x its y. No size
    // enters the sum, so one pair of numbers holds for all surfaces.
    EXPECT_EQ(director().convertToGL({10, 200}), Vec2(200, 10));
    EXPECT_EQ(director().convertToUI({200, 10}), Vec2(10, 200));

    // The window's lower-left corner is the drawn part's top-left, its top-right the
    // bottom-right; a surface of another shape keeps bars rather than stretching the window.
    EXPECT_EQ(director().getDesignViewport(), c.drawn);
    AffineTransform proj = director().getSceneToSurfaceTransform();
    Vec2 lowerLeft = proj.apply({0, 0});
    Vec2 upperRight = proj.apply({c.winSize.width, c.winSize.height});
    EXPECT_NEAR(lowerLeft.x, c.drawn.minX(), 1e-3);
    EXPECT_NEAR(lowerLeft.y, c.drawn.maxY(), 1e-3);
    EXPECT_NEAR(upperRight.x, c.drawn.maxX(), 1e-3);
    EXPECT_NEAR(upperRight.y, c.drawn.minY(), 1e-3);
    // One point is as long across as down, within a pixel's rounding over the whole window.
    const float across = c.drawn.size.width / c.designW, down = c.drawn.size.height / c.designH;
    // The drawn part has whole-pixel sides, so the two scales may differ slightly. For 1080x2400
    // they are 1080/320 = 3.375 and 1924/570 = 3.3754, well within the allowed 0.0049.
    EXPECT_NEAR(across, down, 1.0f / c.designH + 1.0f / c.designW);
    // A touch on the surface reaches the view point drawn under it.
    Vec2 view = director().convertSurfaceToView(
        {c.drawn.minX() + across * 10, c.surfaceH - c.drawn.maxY() + down * 200});
    EXPECT_NEAR(view.x, 10, 1e-3);
    EXPECT_NEAR(view.y, 200, 1e-3);
}

// The smaller of the two side ratios sets the scale and the rest is split into equal bars. For
// 600x1024 it is 600/320 = 1.875, so 480 points take 900 pixels and leave 62 above and below. For
// 800x480 the height decides with scale 1, leaving 240 at each side. The first two surfaces miss
// the design's shape by less than a pixel and are filled completely.
INSTANTIATE_TEST_SUITE_P(Surfaces, DirectorDisplay,
                         ::testing::Values(SurfaceCase{480, 854, 320, 570, {570, 320}, {0, 0, 480, 854}},
                                           SurfaceCase{480, 800, 320, 534, {534, 320}, {0, 0, 480, 800}},
                                           SurfaceCase{600, 1024, 320, 480, {480, 320}, {0, 62, 600, 900}},
                                           SurfaceCase{
                                               1080, 2400, 320, 570, {570, 320}, {0, 238, 1080, 1924}},
                                           SurfaceCase{1080, 1920, 320, 570, {570, 320}, {1, 0, 1078, 1920}},
                                           SurfaceCase{800, 480, 320, 480, {480, 320}, {240, 0, 320, 480}}));

using DirectorOrientation = DirectorFixture;

TEST_F(DirectorOrientation, EveryOrientationConvertsBothWaysAndKeepsTheWindowOnScreen) {
    struct Case {
        int orientation;
        Size winSize;
        Vec2 glOfView;  // where the view point (10, 200) lands
    };
    // With a 320x570 view, the right-hand landscape mirrors both axes of the left one: (570 - 200,
    // 320 - 10) = (370, 310). Portrait flips only y, 570 - 200 = 370, and upside down flips only
    // x, 320 - 10 = 310.
    const Case cases[] = {
        {ORIENTATION_LANDSCAPE_LEFT, {570, 320}, {200, 10}},
        {ORIENTATION_LANDSCAPE_RIGHT, {570, 320}, {370, 310}},
        {ORIENTATION_PORTRAIT, {320, 570}, {10, 370}},
        {ORIENTATION_PORTRAIT_UPSIDE_DOWN, {320, 570}, {310, 200}},
    };
    director().setSurfaceSize(480, 854);
    director().setDesignSize(320, 570);
    for (const Case& c : cases) {
        director().setDeviceOrientation(c.orientation);
        SCOPED_TRACE(c.orientation);
        EXPECT_EQ(director().getWinSize(), c.winSize);
        Vec2 gl = director().convertToGL({10, 200});
        EXPECT_NEAR(gl.x, c.glOfView.x, 1e-4);
        EXPECT_NEAR(gl.y, c.glOfView.y, 1e-4);
        Vec2 back = director().convertToUI(gl);
        EXPECT_NEAR(back.x, 10, 1e-4);
        EXPECT_NEAR(back.y, 200, 1e-4);
        // The window's corners land on the surface's corners.
        AffineTransform proj = director().getSceneToSurfaceTransform();
        for (Vec2 corner : {Vec2(0, 0), Vec2(c.winSize.width, c.winSize.height)}) {
            Vec2 px = proj.apply(corner);
            // Which surface corner a window corner reaches depends on the orientation, so either
            // edge is accepted on each axis.
            EXPECT_TRUE(std::fabs(px.x) < 1e-3 || std::fabs(px.x - 480) < 1e-3) << px.x;
            EXPECT_TRUE(std::fabs(px.y) < 1e-3 || std::fabs(px.y - 854) < 1e-3) << px.y;
        }
    }
}

TEST_F(DirectorOrientation, PortraitTopLeftOfTheViewIsTheWindowsTopLeft) {
    director().setDeviceOrientation(ORIENTATION_PORTRAIT);
    Size win = director().getWinSize();
    // View y runs down and window y runs up, so the view's origin sits at the full window height.
    EXPECT_EQ(director().convertToGL({0, 0}), Vec2(0, win.height));
}

TEST_F(DirectorOrientation, InvalidSettingsAreRefused) {
    director().setDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    director().setDeviceOrientation(4);
    director().setDeviceOrientation(-1);
    EXPECT_EQ(director().getDeviceOrientation(), ORIENTATION_LANDSCAPE_LEFT);
    director().setSurfaceSize(480, 800);
    director().setSurfaceSize(0, 800);
    EXPECT_EQ(director().getSurfaceSize(), Size(480, 800));
    director().setDesignSize(320, 534);
    // A refused pair is dropped whole: the 10 is not taken over either, and the height stays 534.
    director().setDesignSize(-1, 10);
    EXPECT_EQ(director().getDesignSize(), Size(320, 534));
}

}  // namespace
