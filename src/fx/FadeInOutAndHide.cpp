/*
 * Turns the action's progress into opacity; a phase makes the showing and the hiding happen once
 * per start, and restarting resets it.
 */
#include "src/fx/FadeInOutAndHide.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Node.h"

FadeInOutAndHide* FadeInOutAndHide::actionWithDuration(float seconds) {
    auto* action = new FadeInOutAndHide();
    action->initWithDuration(seconds);
    action->setTag(kTag);
    action->autorelease();
    return action;
}

void FadeInOutAndHide::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    m_phase = 0;
}

void FadeInOutAndHide::update(float t) {
    if (!m_target || m_phase == 2) return;
    if (m_phase == 0) {
        m_target->setVisible(true);
        m_target->setOpacity(0);
        m_phase = 1;
    }
    const float c = 1.5f * t;
    // The peak lies at c = 0.5, a third of the way: t = 1/6 and t = 2/3 both give level 0.5, and t
    // = 1 gives 0.
    const float level = c <= 0.5f ? 2.0f * c : 1.0f - (c - 0.5f);
    m_target->setOpacity(static_cast<uint8_t>(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    if (t >= 1.0f) {
        m_phase = 2;
        m_target->setVisible(false);
    }
}
