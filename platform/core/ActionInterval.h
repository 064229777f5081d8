// Actions with a length: the timing core that sequences and repeats build on, the subclassable
// interval base (update(t) over the duration) and the plain delay. Timing rules: Actions.h.
#pragma once

#include "platform/core/Action.h"

namespace platform {

// An action that ends after a known duration (0 for instants).
class FiniteTimeAction : public Action {
public:
    // Float sums of frame times drift by far less than this; an action this close to its end
    // counts as finished, so a 2 s delay at 60 frames a second ends on frame 120, not 121.
    static constexpr float kTimeEpsilon = 1e-5f;

    float getDuration() const { return m_duration; }
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override { advance(dt); }

    // Moves the action's clock on by dt (negative counts as 0) and applies the new state.
    // Answers the part of dt left over once the action has finished (0 while it still runs),
    // which a sequence hands to the next part. A finished action answers all of dt.
    virtual float advance(float dt) = 0;

protected:
    FiniteTimeAction() = default;
    float m_duration = 0;
    bool m_done = false;
};

// The base for actions that run over a duration: advance() tracks the elapsed time and calls
// update(t) with t = elapsed / duration in [0, 1]. Every step calls update once; the step that
// reaches the end calls update(1) exactly. A duration of 0 finishes on its first step.
// Subclasses override update(t), and startWithTarget() to read their start values (calling
// the base first).
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    void startWithTarget(Node* target) override;
    float advance(float dt) override;

protected:
    ActionInterval() = default;
    // Negative durations count as 0. Answers true so factories can chain it.
    bool initWithDuration(float duration);

private:
    double m_elapsed = 0;  // double: long repeats add thousands of frame times
};

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

}  // namespace platform
