// The base of every action: something that changes a node over time. The concrete kinds
// (intervals, instants, sequences, repeats) and their timing rules are in Actions.h.
#pragma once

#include "platform/core/Ref.h"

namespace platform {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action is run on a node; restarts the action from its beginning.
    virtual void startWithTarget(Node* target) {
        m_target = target;
        ++m_epoch;
    }
    // Called when the action ends or is stopped; the target is forgotten. May run from the
    // target's destructor, so overrides must not touch the target.
    virtual void stop() {
        m_target = nullptr;
        ++m_epoch;
    }
    virtual bool isDone() const { return true; }
    // Advance by dt seconds of frame time.
    virtual void step(float dt) { (void)dt; }
    // Apply the state at normalised time t in [0, 1].
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;  // not retained: the node owns its running actions' lifetime
    int m_tag = kInvalidTag;
    // Changes on every start and stop. A composite compares it around a child's step to see
    // that a callback inside that step stopped (or restarted) the composite itself.
    unsigned m_epoch = 0;
};

}  // namespace platform
