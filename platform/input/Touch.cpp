/*
 * Converts the stored view points anew on each call, so both locations follow the director's
 * current state.
 */
#include "platform/input/Touch.h"

#include "platform/core/Director.h"

namespace platform {

Vec2 Touch::getLocation() const {
    return Director::instance().convertToGL(m_point);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(m_previousPoint);
}

}  // namespace platform
