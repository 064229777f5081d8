// How scene points reach the surface: the projection for the director's window (landscape
// points turned onto a portrait surface for landscape-left) and affine transforms as GL
// matrices. Pure arithmetic: no GL calls, so it is testable without a context.
#pragma once

#include "platform/core/Director.h"
#include "platform/core/Geometry.h"

namespace platform {

// Column-major 4x4, as glLoadMatrixf takes it.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Maps the window (winSize points, origin lower-left) onto the whole surface; `orientation` is
// one of the director's ORIENTATION codes. Portrait codes
// stretch the window over the surface as it is (upside down turns it by 180 degrees); the
// landscape codes turn the landscape window by 90 degrees onto the portrait surface: for
// landscape-left the window's x runs down the surface and its y runs to the right, which is
// what converting a touch to GL as (view.y, view.x) assumes.
Matrix4 windowProjection(Size winSize, int orientation);

// The projection of the director's current window and orientation.
Matrix4 directorProjection();

// An affine transform of the plane as a 4x4 matrix (z passes through).
Matrix4 affineMatrix(const AffineTransform& transform);

// Where a scene point lands on a surface of the given pixel size through a projection:
// pixels from the lower-left corner.
Vec2 projectToSurface(const Matrix4& projection, Vec2 point, Size surfacePixels);

}  // namespace platform
