/*
 * Scales design points to the window, reads the interface orientation, looks up cached textures
 * and measures wall-clock time. The stopwatch keeps its start and end in file-level variables, so
 * there is one for the whole program: startProfiling must run before endProfiling, and a nested
 * start replaces the outer one.
 */
#include "src/app/UtilScreen.h"

#include <sys/time.h>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"

namespace Util {

namespace {
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;

timeval g_profileStart{};
timeval g_profileEnd{};
}  // namespace

platform::Vec2 relativePositionCCP(const platform::Vec2& designPoint) {
    const platform::Size win = platform::Director::instance().getWinSize();
    // Each axis scales on its own, so (240, 160) is the centre of a window of any shape.
    return {designPoint.x / kDesignWidth * win.width, designPoint.y / kDesignHeight * win.height};
}

b2Vec2 relativePositionB2(const b2Vec2& designPoint) {
    const platform::Vec2 p = relativePositionCCP(platform::Vec2(designPoint.x, designPoint.y));
    return b2Vec2(p.x, p.y);
}

float getOrientationAngle(bool* firstFlag, bool* secondFlag) {
    float angle = 0.0f;
    bool first = false;
    bool second = false;
    switch (DeviceUtil_getCurrentUIOrientation()) {
        case 0:
            angle = 180.0f;
            first = true;
            second = true;
            break;
        case 1:
            angle = -90.0f;
            break;
        case 2:
            angle = 0.0f;
            first = true;
            break;
        case 3:
            angle = 90.0f;
            second = true;
            break;
        // An unknown orientation shares angle 0 with case 2, but leaves both flags false.
        default:
            break;
    }
    if (firstFlag != nullptr) *firstFlag = first;
    if (secondFlag != nullptr) *secondFlag = second;
    return angle;
}

platform::Texture* getTex(const std::string& name) {
    return platform::TextureCache::instance().textureForKey(name);
}

void startProfiling() {
    gettimeofday(&g_profileStart, nullptr);
}

float endProfiling(const char* label) {
    gettimeofday(&g_profileEnd, nullptr);
    // The microsecond difference may be negative and still adds up: from 1.9 s to 2.1 s is 1000 -
    // 800 = 200 ms.
    const double elapsed = static_cast<double>(g_profileEnd.tv_sec - g_profileStart.tv_sec) * 1000.0 +
                           static_cast<double>(g_profileEnd.tv_usec - g_profileStart.tv_usec) / 1000.0;
    const float ms = static_cast<float>(elapsed);
    if (label != nullptr && label[0] != '\0')
        platform::logLine(":: System [%s] :: Profile result [%.5f] ms\n", label, static_cast<double>(ms));
    return ms;
}

double getCurrentTimeInMilisecond() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Stays in double because milliseconds since 1970 are too large for a float to tell
    // neighbouring values apart.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_usec) / 1000.0;
}

}  // namespace Util
