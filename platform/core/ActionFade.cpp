/*
 * Drives a node's opacity from the interval's normalised time. Each update goes through opacityAt,
 * which interpolates between two ends; these are fixed for FadeIn and FadeOut, while FadeTo
 * captures its first end in startWithTarget.
 */
#include "platform/core/ActionFade.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace platform {

namespace {
// Truncates, as every computed opacity in the game is; clamped for curves a subclass bends.
uint8_t opacityAt(float from, float to, float t) {
    // From t = 1 the end value is used directly, free of rounding error. Halfway from 0 to 255 is
    // 127.5, stored as 127. Clamping precedes the cast because converting an out-of-range float is
    // undefined.
    const float v = t >= 1.0f ? to : from + (to - from) * t;
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

void FadeIn::update(float t) {
    if (m_target) m_target->setOpacity(opacityAt(0, 255, t));
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

void FadeOut::update(float t) {
    if (m_target) m_target->setOpacity(opacityAt(255, 0, t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->m_to = opacity;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so a fade later in a sequence sees the opacity earlier
    // parts left.
    if (target) m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(opacityAt(m_from, m_to, t));
}

}  // namespace platform
