// The game's one random source: the C library's lrand48 (reseeded with srand48 where the game
// says so), scaled to ranges, directions, ring positions and chance choices.
// Keeps no state of its own; every draw advances lrand48.
#pragma once

#include <box2d/b2_math.h>

namespace Util {

// Uniform over [lo, hi] for lo, hi the smaller and larger argument (hi itself can occur);
// one draw.
float rand_float(float a, float b);
// x then y from rand_float(-1, 1), scaled to unit length unless shorter than the epsilon.
b2Vec2 rand_dir();
// Uniform in the ring inner < |p| < outer (redrawing pairs until one falls inside). The caller
// passes 0 <= inner < outer; otherwise the answer is the origin without a draw.
b2Vec2 rand_pos_inside_sphereBox2D(float outer, float inner);
// weighted false: independent chances tried in order, the first success or -1.
// weighted true: roulette over the weights; n <= 0 draws once and answers n - 1.
int solveProbability(const float* chances, int n, bool weighted);

}  // namespace Util
