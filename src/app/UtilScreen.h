// The 480 x 320 design screen mapped onto the real window, the layout angle of the interface
// orientation, loaded-texture lookup, and a wall-clock stopwatch for profiling.
// Reads the director's window size; loads nothing.
#pragma once

#include <box2d/b2_math.h>

#include <string>

#include "platform/core/Geometry.h"

namespace platform {
class Texture;
}

namespace Util {

// (x / 480 * window width, y / 320 * window height).
platform::Vec2 relativePositionCCP(const platform::Vec2& designPoint);
b2Vec2 relativePositionB2(const b2Vec2& designPoint);

// The angle to turn on-screen items by for the current interface orientation (0 -> 180,
// 1 -> -90, 2 -> 0, 3 -> 90, else 0) and its two flags; a flag is written only through a
// pointer that is not null.
float getOrientationAngle(bool* firstFlag = nullptr, bool* secondFlag = nullptr);

// The texture the cache already holds for a picture name, or null; nothing is loaded.
platform::Texture* getTex(const std::string& name);

// Stopwatch: elapsed milliseconds since the last start; with a label, also printed.
void startProfiling();
float endProfiling(const char* label = nullptr);
double getCurrentTimeInMilisecond();

}  // namespace Util
