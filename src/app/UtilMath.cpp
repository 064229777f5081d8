/*
 * Works out angles, vectors, segment crossings and smoothed lines from the arguments alone. The
 * degree-based functions convert through radians and degrees, and both angle measurements go
 * through safeAcos, which relies on clamp. Vectors passed to those measurements must already have
 * unit length, since the dot product is not divided by their lengths.
 */
#include "src/app/UtilMath.h"

#include <cmath>

namespace Util {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;
constexpr float kEpsilon = 1.1920929e-7f;

// acos of a dot product that rounding may have pushed just past +-1.
float safeAcos(float cosine) {
    return std::acos(clamp(cosine, -1.0f, 1.0f));
}
}  // namespace

float radians(float degrees) {
    return degrees * kDegToRad;
}

float degrees(float radians) {
    return radians * kRadToDeg;
}

float clamp(float value, float min, float max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

double clampD(double value, double min, double max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

bool isAboutRange(float value, float centre, float range) {
    return centre - range < value && value < centre + range;
}

// The zero test avoids 0 / 0, which would give NaN.
float getSign(float x) {
    return x != 0.0f ? x / std::fabs(x) : 0.0f;
}

// For example 90 becomes -270 and -90 becomes 270.
float getRevertAngle(float angle) {
    if (angle > 0.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return 0.0f;
}

// The comparison is strict, so an eps of 0 reports even identical vectors as different.
std::pair<bool, bool> equalEpsilon(const b2Vec2& a, const b2Vec2& b, float eps) {
    return {eps > std::fabs(a.x - b.x), eps > std::fabs(a.y - b.y)};
}

bool all(const std::pair<bool, bool>& flags) {
    return flags.first && flags.second;
}

b2Vec2 normalize(const b2Vec2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Avoids dividing by a length near zero; callers can therefore get back a vector that is not
    // of unit length.
    if (length < kEpsilon) return v;
    const float inv = 1.0f / length;
    return b2Vec2(v.x * inv, v.y * inv);
}

b2Vec2 rotate(const b2Vec2& v, float degrees) {
    const float a = radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

float getAngleNormalized(const b2Vec2& a, const b2Vec2& b) {
    return safeAcos(a.x * b.x + a.y * b.y);
}

// acos gives only the size of the angle, so the sign comes from turning b by it and comparing with
// a. For a = (1, 0) and b = (0, 1), b turns to (-1, 0), which is not a, so the answer is +90; with
// the two swapped it lands on a and gives -90. Opposite vectors give -180.
float orientedAngle(const b2Vec2& a, const b2Vec2& b) {
    const float theta = safeAcos(a.x * b.x + a.y * b.y);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const b2Vec2 turned(c * b.x - s * b.y, s * b.x + c * b.y);
    // When turning b counter-clockwise reaches a, b lies clockwise of a.
    if (all(equalEpsilon(turned, a, 0.01f))) return -degrees(theta);
    return degrees(theta);
}

float _orientedAngle(b2Vec2 a, b2Vec2 b) {
    return orientedAngle(a, b);
}

bool calculateSide(const b2Vec2& a, const b2Vec2& b) {
    return a.x * b.y - a.y * b.x <= 0.0f;
}

bool collisionBetweenTwoLine(const b2Vec2& p1, const b2Vec2& p2, const b2Vec2& p3, const b2Vec2& p4,
                             b2Vec2& hit) {
    // ua and ub are the fractions along p1-p2 and p3-p4 where the two lines meet. For (0, 0)-(4,
    // 0) and (1, -1)-(1, 1), d is 8, ua is 2 / 8 = 0.25 and ub is 4 / 8 = 0.5, so hit is (1, 0).
    const float d = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / d;
    // Segments on one line give 0 / 0. The NaN needs its own test because every comparison in the
    // range check below would be false and let it through.
    if (std::isnan(ua)) return false;
    const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
    if (std::isnan(ub)) return false;
    // Parallel segments give an infinite ua, which fails here.
    if (ua < 0.0f || ua > 1.0f || ub < 0.0f || ub > 1.0f) return false;
    hit = b2Vec2(p1.x + ua * (p2.x - p1.x), p1.y + ua * (p2.y - p1.y));
    return true;
}

int findCollideRayAtSquare(const b2Vec2& centre, const b2Vec2& dir, const platform::Rect& rect, b2Vec2& hit) {
    const float halfWidth = rect.size.width / 2.0f;
    const float halfHeight = rect.size.height / 2.0f;
    const float left = centre.x - halfWidth;
    const float right = centre.x + halfWidth;
    const float top = centre.y + halfHeight;
    const float bottom = centre.y - halfHeight;
    const b2Vec2 from(centre.x + dir.x, centre.y + dir.y);
    const b2Vec2 to(from.x * 1000.0f, from.y * 1000.0f);

    // An edge's index in this table is the returned side number, so the order must not change.
    const b2Vec2 edges[4][2] = {
        {b2Vec2(left, top), b2Vec2(left, bottom)},
        {b2Vec2(right, top), b2Vec2(right, bottom)},
        {b2Vec2(left, top), b2Vec2(right, top)},
        {b2Vec2(left, bottom), b2Vec2(right, bottom)},
    };
    for (int side = 0; side < 4; ++side) {
        b2Vec2 point;
        if (collisionBetweenTwoLine(from, to, edges[side][0], edges[side][1], point)) {
            hit = point;
            return side;
        }
    }
    return -1;
}

bool intersectsCircleRect(const platform::Vec2& centre, float radius, const platform::Rect& rect) {
    const float hw = rect.size.width / 2.0f;
    const float hh = rect.size.height / 2.0f;
    // Absolute distances from the rectangle's centre fold the four quadrants into one.
    const float dx = std::fabs(centre.x - rect.origin.x - hw);
    const float dy = std::fabs(centre.y - rect.origin.y - hh);
    if (dx > hw + radius || dy > hh + radius) return false;
    // The circle's centre lies level with a side, so the test above has already settled it. What
    // remains is the corner case: a 4 x 2 rectangle with dx = 3 and dy = 3 leaves (1, 2), whose
    // squared length 5 passes for radius 3 but not for radius 2.
    if (dx <= hw || dy <= hh) return true;
    const float cx = dx - hw;
    const float cy = dy - hh;
    return cx * cx + cy * cy <= radius * radius;
}

// The output needs room for 2n - 1 points and must not overlap the input, which is still read
// after d is written.
int smoothenLines(const b2Vec2* s, int n, b2Vec2* d) {
    if (n < 3 || s == nullptr || d == nullptr) return 0;
    d[0] = s[0];
    d[1] = s[1] + 0.25f * (s[0] - s[1]) + 0.25f * (s[1] - s[2]);
    d[2] = s[1];
    if (n == 3) return 3;
    // Each inserted point carries on half of the previous turn.
    b2Vec2 m = d[2] - d[1];
    for (int k = 2; k < n; ++k) {
        // With s starting (0, 0), (4, 0), (4, 4) and n above 3, d[1] is (3, -1) and m is (1, 1),
        // so d[3] is (4, 0) + (0, 1) + (0.5, 0.5) = (4.5, 1.5).
        d[2 * k - 1] = s[k - 1] + 0.25f * (s[k] - s[k - 1]) + 0.5f * m;
        d[2 * k] = s[k];
        m = s[k] - d[2 * k - 1];
    }
    return 2 * n - 1;
}

void clampToViewpoint(b2Vec2& v, float halfWidth, float halfHeight) {
    v.x = clamp(v.x, -halfWidth, halfWidth);
    v.y = clamp(v.y, -halfHeight, halfHeight);
}

}  // namespace Util
