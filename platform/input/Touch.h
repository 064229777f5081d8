// One finger on the surface, from its first contact to its release. The dispatcher keeps one
// object per host touch id for that whole time, so receivers may compare touches by pointer.
// Does not deliver itself: TouchDispatcher does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Touch : public Ref {
public:
    // Points of the portrait surface, origin top-left, y down.
    Vec2 getLocationInView() const { return m_point; }
    Vec2 getPreviousLocationInView() const { return m_previousPoint; }
    // The same positions in scene points, through the director's orientation.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    // The host's id of this finger.
    intptr_t getId() const { return m_id; }
    // Seconds on the host's frame clock (the time the host has stepped the game so far) at
    // this finger's latest event and at its first contact. Durations measured with these follow
    // the game's time, so a replay that steps faster than real time sees the same durations.
    double getTime() const { return m_time; }
    double getStartTime() const { return m_startTime; }

private:
    friend class TouchDispatcher;
    Touch(intptr_t id, Vec2 viewPoint, double time)
        : m_id(id), m_point(viewPoint), m_previousPoint(viewPoint), m_time(time), m_startTime(time) {}
    void moveTo(Vec2 viewPoint, double time) {
        m_previousPoint = m_point;
        m_point = viewPoint;
        m_time = time;
    }

    intptr_t m_id;
    Vec2 m_point;
    Vec2 m_previousPoint;
    double m_time;
    double m_startTime;
};

// The touches of one host call, in the order the host listed them.
using TouchSet = std::vector<Touch*>;

}  // namespace platform
