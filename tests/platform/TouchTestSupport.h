// Host-style touch helpers in scene points, and a fixture that leaves the input singletons,
// the scheduler and the autorelease pool clean after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"

namespace touch_test {

using platform::Vec2;

// Landscape-left: scene (x, y) is view (y, x) on the portrait surface.
inline Vec2 viewOf(Vec2 scene) {
    return {scene.y, scene.x};
}

inline void began(intptr_t id, Vec2 scene) {
    Vec2 v = viewOf(scene);
    platform::TouchDispatcher::instance().handleTouchesBegin(1, &id, &v.x, &v.y);
}
inline void moved(intptr_t id, Vec2 scene) {
    Vec2 v = viewOf(scene);
    platform::TouchDispatcher::instance().handleTouchesMove(1, &id, &v.x, &v.y);
}
inline void ended(intptr_t id, Vec2 scene) {
    Vec2 v = viewOf(scene);
    platform::TouchDispatcher::instance().handleTouchesEnd(1, &id, &v.x, &v.y);
}
inline void tap(Vec2 scene, intptr_t id = 1) {
    began(id, scene);
    ended(id, scene);
}

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Director::instance().setDeviceOrientation(platform::ORIENTATION_LANDSCAPE_LEFT);
    }
    void TearDown() override {
        platform::TouchDispatcher::instance().reset();
        platform::Accelerometer::instance().reset();
        platform::Scheduler::instance().unscheduleAll();
        platform::AutoreleasePool::drain();
    }
};

}  // namespace touch_test
