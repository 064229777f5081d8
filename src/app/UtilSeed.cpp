/*
 * Seeds lrand48 from a stored value or the clock, whose whole seconds make two reseeds within one
 * second restart the same sequence.
 */
#include "src/app/UtilSeed.h"

#include <cstdlib>
#include <ctime>

namespace Util {

namespace {
bool g_fixed = false;
long g_seed = 0;
}  // namespace

void reseed() {
    srand48(g_fixed ? g_seed : static_cast<long>(time(nullptr)));
}

void setFixedSeed(long seed) {
    g_fixed = true;
    g_seed = seed;
}

void clearFixedSeed() {
    g_fixed = false;
}

bool hasFixedSeed() {
    return g_fixed;
}

}  // namespace Util
