/*
 * Keeps the clock of timed actions: starting rewinds it, and each advance adds dt, passes the
 * elapsed fraction to update() and answers the time left over.
 */
#include "platform/core/ActionInterval.h"

#include <algorithm>

namespace platform {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

float ActionInterval::advance(float dt) {
    dt = std::max(dt, 0.0f);
    if (m_done) return dt;
    m_elapsed += dt;
    const double duration = m_duration;
    // A zero duration ends here, before the division below. With 0.4 s elapsed of 0.5 s, a dt of
    // 0.3 finishes the action and answers 0.2.
    if (m_elapsed + kTimeEpsilon >= duration) {
        m_done = true;
        update(1.0f);
        return static_cast<float>(std::max(m_elapsed - duration, 0.0));
    }
    update(static_cast<float>(m_elapsed / duration));
    return 0;
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

}  // namespace platform
