// Where the game restarts its random sequence: reseed() stands for srand48(time(NULL)) at each
// place the game reseeds, and a host may fix the seed it uses so a seeded run repeats exactly.
// Draws nothing itself (UtilRandom.h does).
#pragma once

namespace Util {

// srand48 with the fixed seed when one is set, else with the current time in seconds.
void reseed();
// Hosts and tests (--seed S): every later reseed() uses this seed.
void setFixedSeed(long seed);
// Back to the clock.
void clearFixedSeed();
bool hasFixedSeed();

}  // namespace Util
