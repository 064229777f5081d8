// Interval actions that move, turn and scale a node through its (virtual) setters, from the
// values the node has when the action starts to the values asked for.
#pragma once

#include "platform/core/ActionInterval.h"
#include "platform/core/Geometry.h"

namespace platform {

// Straight line from the start position to a point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;
    Vec2 m_start, m_end;
};

// Adds degrees (clockwise) to the start rotation; repeated, the angle keeps growing.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;
    float m_start = 0, m_delta = 0;
};

// To a uniform scale or to separate x and y scales. While both axes agree the node's uniform
// setter is used, so nodes that override it see every step.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo() = default;
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

}  // namespace platform
