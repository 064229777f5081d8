// The helpers every part of the game shares, under one name: math and geometry, the random
// source, the design-screen mapping and stopwatch, and the button builders.
#pragma once

#include "src/app/UtilButtons.h"
#include "src/app/UtilMath.h"
#include "src/app/UtilRandom.h"
#include "src/app/UtilScreen.h"
#include "src/app/UtilSeed.h"
