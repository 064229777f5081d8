// Shared fixture of the text-widget tests: digit and letter frames made in memory on one texture
// (and one frame on a second texture), a sheet for the frame-form labels, and the orientation
// and tilt fed as the profile feeds them. TearDown empties every cache and singleton touched.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Accelerometer.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/progress/UserPref.h"
#include "src/ui/SimpleLabel.h"

namespace label_test {

// Cells of 16 x 20 points; the widest letter sets the cell.
constexpr float kCellW = 16;
constexpr float kCellH = 20;

inline SimpleLabel::t_letterList digits() {
    SimpleLabel::t_letterList pairs;
    for (int i = 0; i < 10; ++i) pairs.emplace_back(char('0' + i), "d" + std::to_string(i) + ".png");
    return pairs;
}

class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_texture = platform::Texture::createWithImage(
            platform::Image(256, 64, std::vector<uint8_t>(256 * 64 * 4, 255)));
        m_texture->retain();
        for (int i = 0; i < 10; ++i) {
            // Digit 1 is narrower than the others: the cell takes the widest.
            const float w = i == 1 ? 10 : kCellW;
            addFrame("d" + std::to_string(i) + ".png", m_texture,
                     platform::Rect(float(i) * 16, 0, w, kCellH));
        }
        addFrame("minus.png", m_texture, platform::Rect(0, 20, 12, 8));
        m_other =
            platform::Texture::createWithImage(platform::Image(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)));
        m_other->retain();
        addFrame("elsewhere.png", m_other, platform::Rect(0, 0, 8, 8));
        m_sheet = platform::SpriteSheet::createWithTexture(m_texture);
        m_sheet->retain();
    }

    void TearDown() override {
        m_sheet->release();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        m_texture->release();
        m_other->release();
        platform::AutoreleasePool::drain();
        delete UserPref::m_instance;
        platform::Accelerometer::instance().reset();
        DeviceUtil_reset();
    }

    static void addFrame(const std::string& name, platform::Texture* texture, platform::Rect rect) {
        platform::FrameCache::instance().addSpriteFrame(platform::SpriteFrame::create(texture, rect), name);
    }

    // The interface orientation code as the profile sets it from a sample held in that posture.
    static void holdDevice(int code) {
        static const double samples[4][3] = {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
        UserPref::Instance()->didAccelerate(samples[code][0], samples[code][1], samples[code][2]);
        DeviceUtil_checkUIOrientation();
    }
    // A tilt the labels read as `degrees` (the inverse of their formula), filling the history.
    static void tiltTo(float degrees) {
        const double a = (degrees - 90.0) / 180.0 * 3.0;
        for (int i = 0; i < 5; ++i) DeviceUtil_setupCurrentAccelometer(std::sin(a), std::cos(a), 0);
    }

    platform::Texture* m_texture = nullptr;
    platform::Texture* m_other = nullptr;
    platform::SpriteSheet* m_sheet = nullptr;
};

}  // namespace label_test
