/*
 * Moves, turns and scales a node by blending from a start value towards a goal. The factories
 * store only the goal; startWithTarget() reads the start from the node. Each update(t) computes
 * the state afresh from those two, so rounding does not pile up over the steps.
 */
#include "platform/core/ActionTransform.h"

#include "platform/core/Node.h"

namespace platform {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->m_end = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in create(), so a move that follows another begins where that one left the
    // node.
    if (target) m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // The end point exactly, not start + (end - start), which can miss it by a rounding.
    m_target->setPosition(t >= 1.0f ? m_end : m_start + (m_end - m_start) * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->m_delta = deltaDegrees;
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Not wrapped at 360: a start of 350 and a delta of 90 end at 440.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    const bool end = t >= 1.0f;
    const float x = end ? m_endX : m_startX + (m_endX - m_startX) * t;
    const float y = end ? m_endY : m_startY + (m_endY - m_startY) * t;
    // Scaling from 1, 1 to 2, 3 takes this branch at t = 0; at t = 0.5 the axes are 1.5 and 2 and
    // are set separately.
    if (x == y) {
        m_target->setScale(x);
    } else {
        m_target->setScaleX(x);
        m_target->setScaleY(y);
    }
}

}  // namespace platform
