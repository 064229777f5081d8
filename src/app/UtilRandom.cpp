/*
 * Turns lrand48 draws into ranges, directions, ring points and choices, with rand_float as the
 * single place that draws. The number and order of draws matter, since a seeded run repeats only
 * while both stay the same.
 */
#include "src/app/UtilRandom.h"

#include <cmath>
#include <cstdlib>

namespace Util {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
// lrand48 answers [0, 2^31).
constexpr float kInvRange = 0x1p-31f;
}  // namespace

float rand_float(float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    const long r = lrand48();
    // Converting the largest draws to float rounds them up to 2^31, which is how hi itself can
    // occur.
    return lo + (static_cast<float>(r) * kInvRange) * (hi - lo);
}

b2Vec2 rand_dir() {
    const float x = rand_float(-1.0f, 1.0f);
    const float y = rand_float(-1.0f, 1.0f);
    const float length = std::sqrt(x * x + y * y);
    if (length < kEpsilon) return b2Vec2(x, y);
    return b2Vec2(x / length, y / length);
}

b2Vec2 rand_pos_inside_sphereBox2D(float outer, float inner) {
    if (!(inner < outer) || !(outer > 0.0f)) return b2Vec2(0.0f, 0.0f);
    // Rejecting whole pairs keeps the spread even over the ring, at the price of a varying number
    // of draws.
    for (;;) {
        const float x = rand_float(-outer, outer);
        const float y = rand_float(-outer, outer);
        const float l = std::sqrt(x * x + y * y);
        if (l >= outer || l <= inner) continue;
        return b2Vec2(x, y);
    }
}

int solveProbability(const float* p, int n, bool weighted) {
    if (!weighted) {
        for (int i = 0; i < n; ++i)
            if (rand_float(0.0f, 1.0f) <= p[i]) return i;
        return -1;
    }
    if (n <= 0) {
        rand_float(0.0f, 0.0f);
        return n - 1;
    }
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += p[i];
    // Weights need not add up to 1: for {1, 3}, u = 2.5 passes the first running total 1 and stops
    // at 4, giving index 1.
    const float u = rand_float(0.0f, sum);
    float running = 0.0f;
    for (int i = 0; i < n; ++i) {
        running += p[i];
        if (u <= running) return i;
    }
    return n - 1;
}

}  // namespace Util
