// Angles, clamping and small pieces of 2-D geometry on b2Vec2 shared by the whole game.
// Positions are screen points, x right and y up; angles are degrees unless a name says radians;
// arithmetic is single precision unless a function says double. Keeps no state.
#pragma once

#include <box2d/b2_math.h>

#include <utility>

#include "platform/core/Geometry.h"

namespace Util {

// --- angles and scalars -----------------------------------------------------------------------

// pi/180 and 180/pi in single precision.
float radians(float degrees);
float degrees(float radians);
// The upper bound first, then the lower one, so min wins when min > max.
float clamp(float value, float min, float max);
double clampD(double value, double min, double max);
// centre - range < value < centre + range, both bounds strict.
bool isAboutRange(float value, float centre, float range);
// -1, +1, or 0 for 0.
float getSign(float x);
// The same direction on the other turn: angle - 360 above 0, angle + 360 below, 0 for 0.
float getRevertAngle(float angle);

// --- vectors ----------------------------------------------------------------------------------

// (eps > |a.x - b.x|, eps > |a.y - b.y|)
std::pair<bool, bool> equalEpsilon(const b2Vec2& a, const b2Vec2& b, float eps);
bool all(const std::pair<bool, bool>& flags);
// Unit length, or v unchanged when shorter than the single-precision epsilon.
b2Vec2 normalize(const b2Vec2& v);
// Turned counter-clockwise by the angle; v is not changed.
b2Vec2 rotate(const b2Vec2& v, float degrees);
// Unsigned angle between unit vectors, radians (0 to pi).
float getAngleNormalized(const b2Vec2& a, const b2Vec2& b);
// Signed angle from a to b (unit vectors), degrees in [-180, 180], positive counter-clockwise.
float orientedAngle(const b2Vec2& a, const b2Vec2& b);
float _orientedAngle(b2Vec2 a, b2Vec2 b);
// True when b lies clockwise of a or on its line (cross product <= 0).
bool calculateSide(const b2Vec2& a, const b2Vec2& b);

// --- geometry ---------------------------------------------------------------------------------

// Whether segment p1-p2 crosses segment p3-p4, end points included; hit is written only on
// success. Parallel and coincident segments answer false.
bool collisionBetweenTwoLine(const b2Vec2& p1, const b2Vec2& p2, const b2Vec2& p3, const b2Vec2& p4,
                             b2Vec2& hit);
// The side of a box centred on `centre` (the rectangle gives only its size) that the ray from
// centre + dir outward along dir leaves through: 0 left, 1 right, 2 top, 3 bottom (tried in
// that order, so a corner reports the earlier side), -1 none; hit gets the crossing point.
int findCollideRayAtSquare(const b2Vec2& centre, const b2Vec2& dir, const platform::Rect& rect, b2Vec2& hit);
// The circle touches or overlaps the rectangle (origin at its lower left).
bool intersectsCircleRect(const platform::Vec2& centre, float radius, const platform::Rect& rect);
// Writes 2n - 1 points through every input point with one softened point between each pair and
// answers their count; n must be at least 3 (n = 3 gives 3 points, fewer give none).
int smoothenLines(const b2Vec2* points, int n, b2Vec2* out);
// In place: x into [-halfWidth, halfWidth], y into [-halfHeight, halfHeight].
void clampToViewpoint(b2Vec2& v, float halfWidth, float halfHeight);

}  // namespace Util
