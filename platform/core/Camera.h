// A node's camera: centre and eye. The game always keeps eye.xy == centre.xy, so the camera
// acts as a 2-D translation of the node's content and subtree by -centre.
#pragma once

#include "platform/core/Ref.h"

namespace platform {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

class Camera : public Ref {
public:
    static Camera* create();

    void getCenterXYZ(float* x, float* y, float* z) const;
    void setCenterXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;
    void setEyeXYZ(float x, float y, float z);
    const Vec3& center() const { return m_center; }
    const Vec3& eye() const { return m_eye; }

    // True once centre or eye left their rest values; an untouched camera costs nothing.
    bool isDirty() const { return m_dirty; }
    void restore();

    // The distance of the default eye from the plane; only its z is ever read back.
    static constexpr float kDefaultEyeZ = 1.1920929e-07f;

private:
    Camera() = default;
    Vec3 m_center{0, 0, 0};
    Vec3 m_eye{0, 0, kDefaultEyeZ};
    bool m_dirty = false;
};

}  // namespace platform
