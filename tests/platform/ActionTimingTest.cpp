/*
 * Checks on which frame, and with how much time, actions step. The tests depend on scheduled
 * callbacks running before the action step, so that an action run from a callback still gets its
 * zero step in the same frame. Time left over when one part ends must flow into the next part, or
 * into the next round of a repeat, so that long runs do not drift. Expected values are worked out
 * from the elapsed time.
 */
#include <cmath>
#include <functional>

#include "tests/platform/ActionTestSupport.h"

using namespace platform;
using namespace actiontest;

namespace {

// 1/60 has no exact float value, so sums of it may miss a duration by a rounding error; the tests
// still expect ends on exact frames.
constexpr float kFrame = 1 / 60.f;

class ActionTiming : public ActionFixture {};

// Runs an action on a probe from its per-frame callback in a chosen frame.
struct Starter : Probe {
    static Starter* make(Journal* journal, const int* frame) {
        auto* s = new Starter();
        s->journal = journal;
        s->frame = frame;
        s->autorelease();
        return s;
    }
    void tick(float) {
        if (*frame != startFrame) return;
        start();
        unschedule(&Starter::tick);
    }
    int startFrame = 0;
    std::function<void()> start;
};

// The bonus planet's breakaway overlay: wait 2.0, fade in 0.3, wait 0.3, call back, fade out 0.5.
Sequence* breakaway(Probe* overlay) {
    // Counted in 1/60 s frames after the zero step, the timed parts end at 120, 138, 156 and 186,
    // with the mark at 156.
    return Sequence::create(DelayTime::create(2.0f), FadeIn::create(0.3f), DelayTime::create(0.3f),
                            CallFunc::create(overlay, &Probe::mark), FadeOut::create(0.5f));
}

TEST_F(ActionTiming, SequenceLandsItsEventsOnExactFramesWhereverItIsRun) {
    enum class From { SCHEDULED_CALLBACK, BETWEEN_FRAMES };
    for (From from : {From::SCHEDULED_CALLBACK, From::BETWEEN_FRAMES}) {
        SCOPED_TRACE(from == From::SCHEDULED_CALLBACK ? "run from a callback" : "run between frames");
        journal.clear();
        frameNo = 0;
        Probe* overlay = addProbe();
        Starter* starter = Starter::make(&journal, &frameNo);
        stage->addChild(starter);
        const int n = 3;  // the frame whose time is the action's start
        starter->start = [overlay] {
            overlay->setOpacity(0);
            overlay->runAction(breakaway(overlay));
        };
        if (from == From::SCHEDULED_CALLBACK) {
            starter->startFrame = n;
            starter->schedule(&Starter::tick);
        }

        // Index 0 is a filler, so that opacity[f] and running[f] belong to frame f.
        std::vector<int> opacity(1, -1);
        std::vector<size_t> running(1, 0);
        for (int f = 1; f <= n + 200; ++f) {
            // Run just before frame n, the action takes its zero step in frame n, as it does when
            // the callback starts it within that frame.
            if (from == From::BETWEEN_FRAMES && f == n) starter->start();
            frame(kFrame);
            opacity.push_back(overlay->getOpacity());
            running.push_back(overlay->numberOfRunningActions());
        }

        EXPECT_EQ(opacity[n], 0);
        EXPECT_EQ(opacity[n + 120], 0) << "the 2.0 s delay ends on frame n + 120";
        EXPECT_EQ(opacity[n + 121], 14) << "first fade-in step: 255 * (1/60) / 0.3, truncated";
        EXPECT_LT(opacity[n + 137], 255);
        EXPECT_EQ(opacity[n + 138], 255);
        EXPECT_EQ(journal, (Journal{"mark@" + std::to_string(n + 156)}));
        // One frame before the end the opacity is 255 * (1/60) / 0.5 = 8.5, cut to 8, and the
        // sequence still runs; it goes in the frame that reaches 0.
        EXPECT_GT(opacity[n + 185], 0);
        EXPECT_EQ(running[n + 185], 1u);
        EXPECT_EQ(opacity[n + 186], 0);
        EXPECT_EQ(running[n + 186], 0u);
        stage->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(ActionTiming, ActionRunByAnotherActionsCallbackStartsInThatFrame) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    a->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([a, b] {
                                      a->note("a");
                                      // This sequence gets its zero step in frame 31 too, so its
                                      // mark falls on 61, not 62.
                                      b->runAction(Sequence::create(DelayTime::create(0.5f),
                                                                    CallFunc::create(b, &Probe::markB)));
                                  })));
    frames(70, kFrame);
    EXPECT_EQ(journal, (Journal{"a@31", "b@61"}));
}

TEST_F(ActionTiming, UnevenStepsCarryOvershootThroughASequence) {
    Probe* p = addProbe();
    // The durations and the two long steps are sums of powers of two, so the leftovers are exact:
    // 0.1875 of the 0.25 s move puts it at 75.
    p->runAction(Sequence::create(DelayTime::create(0.125f), CallFunc::create(p, &Probe::markA),
                                  MoveTo::create(0.25f, Vec2(100, 0)), CallFunc::create(p, &Probe::markB),
                                  DelayTime::create(0.0625f), CallFunc::create(p, &Probe::markC)));
    frame(kFrame);   // the zero step
    frame(0.3125f);  // delay ends with 0.1875 left, which the move uses
    EXPECT_EQ(journal, (Journal{"a@2"}));
    EXPECT_FLOAT_EQ(p->getPosition().x, 75);
    frame(0.25f);  // the move ends with 0.1875 left; that covers the 0.0625 delay too
    EXPECT_FLOAT_EQ(p->getPosition().x, 100);
    EXPECT_EQ(journal, (Journal{"a@2", "b@3", "c@3"}));
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OneLongStepRunsNestedPartsOnceInOrder) {
    Probe* p = addProbe();
    auto* inner = Sequence::create(CallFunc::create(p, &Probe::markA), DelayTime::create(0.1f),
                                   CallFunc::create(p, &Probe::markB));
    p->runAction(
        Sequence::create(inner, DelayTime::create(0.1f), CallFunc::create(p, &Probe::markC), Hide::create()));
    frame(kFrame);
    EXPECT_EQ(journal, (Journal{"a@1"})) << "a leading instant fires in the zero step";
    EXPECT_TRUE(p->isVisible());
    // Longer than all parts together: both remaining callbacks fire in this one step, in order,
    // and the frames after it must add none.
    frame(10.0f);
    frames(3, kFrame);
    EXPECT_EQ(journal, (Journal{"a@1", "b@2", "c@2"}));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, AnIntervalEndsOnTheStepThatReachesItsDuration) {
    struct Case {
        float dt, duration;
        int steps;
    };
    // Stepped by hand there is no zero step, so the first step counts in full: 0.3 s in steps of
    // 0.1 takes 3. Even a duration of 0 needs one step before it is done.
    const Case cases[] = {
        {kFrame, 2.0f, 120},  {kFrame, 0.3f, 18}, {kFrame, 0.7f, 42}, {kFrame, 6.0f, 360}, {0.1f, 0.3f, 3},
        {1 / 30.f, 1.0f, 30}, {0.3f, 0.3f, 1},    {0.7f, 0.3f, 1},    {0.5f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", duration " << c.duration);
        DelayTime* d = DelayTime::create(c.duration);
        d->startWithTarget(stage);
        int steps = 0;
        // The cap stops an interval that never ends from hanging the run; the longest case needs
        // 360.
        while (!d->isDone() && steps < 1000) {
            d->step(c.dt);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        d->stop();
    }
}

TEST_F(ActionTiming, ZeroDurationFinishesOnItsFirstStep) {
    Probe* p = addProbe();
    p->runAction(MoveTo::create(0, Vec2(5, 7)));
    p->runAction(Sequence::create(DelayTime::create(0), CallFunc::create(p, &Probe::mark)));
    frame(kFrame);
    EXPECT_EQ(p->getPosition(), Vec2(5, 7));
    EXPECT_EQ(journal, (Journal{"mark@1"}));
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    // Items 9 and 10 pulse: 1.0 s to scale 1.2, 1.0 s back to 1.0, for ever.
    Probe* p = addProbe();
    p->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.2f), ScaleTo::create(1.0f, 1.0f))));
    frame(kFrame);
    // Steps of 2.5 and 4.5 s are longer than a 2 s round, so one step must carry through a whole
    // round or more.
    const float dts[] = {0.3f,  0.3f, 0.3f, 0.3f, 0.05f,  0.7f,   1.9f,
                         0.01f, 2.5f, 4.5f, 0.3f, 0.999f, 0.001f, 3.3f};
    double total = 0;
    for (float dt : dts) {
        frame(dt);
        total += dt;
        // After the seventh step total is 3.85, so the phase is 1.85 and the scale 1.2 - 0.2 *
        // 0.85 = 1.03.
        const double phase = std::fmod(total, 2.0);
        const double expected = phase < 1 ? 1 + 0.2 * phase : 1.2 - 0.2 * (phase - 1);
        EXPECT_NEAR(p->getScale(), expected, 1e-4) << "after " << total << " s";
    }
}

TEST_F(ActionTiming, RepeatedBlinkStartsEachFadeFromTheOpacityThen) {
    // A gauge blink: opacity 0, then for ever 0.3 s to 255 and 0.3 s to 77.
    Probe* p = addProbe();
    p->setOpacity(0);
    p->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.3f, 255), FadeTo::create(0.3f, 77))));
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        // 0.105 does not divide 0.3, so the fades change over inside a step: the third step after
        // the zero step ends 0.015 s into the fade down, at 246.
        frame(0.105f);
        seen.push_back(p->getOpacity());
    }
    // 0.105 s a frame after the zero step: 89.25, 178.5; then 255 -> 77 at 0.015, 0.12 and
    // 0.225 s; then the second round from 77 at 0.03, 0.135 and 0.24 s.
    EXPECT_EQ(seen, (std::vector<int>{0, 89, 178, 246, 183, 121, 94, 157, 219}));
}

TEST_F(ActionTiming, ZeroLengthRoundRunsOncePerStep) {
    Probe* p = addProbe();
    p->runAction(RepeatForever::create(CallFunc::create(p, &Probe::mark)));
    // A round without length uses up no time, so only the limit of one round a step keeps it from
    // repeating without end.
    frames(3, kFrame);
    EXPECT_EQ(journal, (Journal{"mark@1", "mark@2", "mark@3"}));
}

TEST_F(ActionTiming, RepeatedRotationKeepsAddingToTheAngle) {
    // Items 3 to 8 and 11 turn 360 degrees every 6 s.
    Probe* p = addProbe();
    p->setRotation(10);
    p->runAction(RepeatForever::create(RotateBy::create(6.0f, 360)));
    frame(kFrame);
    // 540 frames are 9 s, one and a half turns; the angle adds up across rounds and is not wrapped
    // at 360.
    frames(540, kFrame);
    EXPECT_NEAR(p->getRotation(), 10 + 540, 0.01);
}

}  // namespace
