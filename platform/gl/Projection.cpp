/*
 * Builds the matrices that carry scene points to clip space and applies one on the CPU. Each
 * starts as the identity and has only its six plane entries overwritten, so z and w pass through
 * unchanged. projectToSurface reads those same six entries and never divides by w, which suits
 * only matrices of this kind.
 */
#include "platform/gl/Projection.h"

#include "platform/core/Director.h"

namespace platform {

namespace {

// x_ndc = ax * x + bx * y + cx, y_ndc = ay * x + by * y + cy.
Matrix4 planeMatrix(float ax, float bx, float cx, float ay, float by, float cy) {
    Matrix4 r;
    r.m[0] = ax;
    r.m[1] = ay;
    r.m[4] = bx;
    r.m[5] = by;
    r.m[12] = cx;
    r.m[13] = cy;
    return r;
}

}  // namespace

Matrix4 windowProjection(Size winSize, int orientation) {
    // A side of zero or less counts as 1, so the divisions below stay finite.
    float w = winSize.width > 0 ? winSize.width : 1;
    float h = winSize.height > 0 ? winSize.height : 1;
    switch (orientation) {
        case ORIENTATION_PORTRAIT_UPSIDE_DOWN: return planeMatrix(-2 / w, 0, 1, 0, -2 / h, 1);
        // For a 480 x 320 window, (0, 0) gives (-1, 1), the surface's top left, and (480, 0) gives
        // (-1, -1), its bottom left.
        case ORIENTATION_LANDSCAPE_LEFT: return planeMatrix(0, 2 / h, -1, -2 / w, 0, 1);
        case ORIENTATION_LANDSCAPE_RIGHT: return planeMatrix(0, -2 / h, 1, 2 / w, 0, -1);
        default: return planeMatrix(2 / w, 0, -1, 0, 2 / h, -1);
    }
}

Matrix4 directorProjection() {
    const Director& director = Director::instance();
    return windowProjection(director.getWinSize(), director.getDeviceOrientation());
}

Matrix4 affineMatrix(const AffineTransform& t) {
    Matrix4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Vec2 projectToSurface(const Matrix4& p, Vec2 point, Size surfacePixels) {
    float x = p.m[0] * point.x + p.m[4] * point.y + p.m[12];
    float y = p.m[1] * point.x + p.m[5] * point.y + p.m[13];
    return {(x + 1) * 0.5f * surfacePixels.width, (y + 1) * 0.5f * surfacePixels.height};
}

}  // namespace platform
