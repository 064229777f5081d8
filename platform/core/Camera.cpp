/*
 * Stores a node's camera centre and eye, and flags the camera as changed on every set until
 * restore() puts the rest values back.
 */
#include "platform/core/Camera.h"

namespace platform {

Camera* Camera::create() { return static_cast<Camera*>((new Camera())->autorelease()); }

void Camera::getCenterXYZ(float* x, float* y, float* z) const {
    if (x) *x = m_center.x;
    if (y) *y = m_center.y;
    if (z) *z = m_center.z;
}

void Camera::setCenterXYZ(float x, float y, float z) {
    m_center = {x, y, z};
    // Set even when the values equal the old ones; only restore() clears it.
    m_dirty = true;
}

void Camera::getEyeXYZ(float* x, float* y, float* z) const {
    if (x) *x = m_eye.x;
    if (y) *y = m_eye.y;
    if (z) *z = m_eye.z;
}

void Camera::setEyeXYZ(float x, float y, float z) {
    m_eye = {x, y, z};
    m_dirty = true;
}

void Camera::restore() {
    m_center = {0, 0, 0};
    m_eye = {0, 0, kDefaultEyeZ};
    m_dirty = false;
}

}  // namespace platform
