// Shared fixture of the effect tests: the generated bundle as the asset root, the world's
// additive sheet and the HUD's additive sheet built from their frame lists as the game layer
// and the game scene build them, a fixed random seed, and a TearDown that puts back every
// process-wide cache and global these effects touch.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"

namespace fx_test {

// Runs f with standard output captured and answers what it printed.
template <class F>
std::string printed(F&& f) {
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
}

class FxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(MORVALIND_ASSET_DIR "/additiveBlend01.plist"))
            << "build the assets target first";
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        srand48(20261224);
        platform::FrameCache& frames = platform::FrameCache::instance();
        ASSERT_TRUE(frames.addSpriteFramesWithFile("additiveBlend01.plist"));
        ASSERT_TRUE(frames.addSpriteFramesWithFile("UIPackAdd000.plist"));
        m_sheet = platform::SpriteSheet::create("additiveBlend01.pvr", 100);
        ASSERT_NE(m_sheet, nullptr);
        m_sheet->retain();
        m_uiSheet = platform::SpriteSheet::create("UIPackAdd000.png", 100);
        ASSERT_NE(m_uiSheet, nullptr);
        m_uiSheet->retain();
        ZoruGlobal::m_batchNode02 = m_sheet;
        ZoruGlobal::m_uiAdd001 = m_uiSheet;
    }

    void TearDown() override {
        if (m_sheet) m_sheet->release();
        if (m_uiSheet) m_uiSheet->release();
        m_sheet = m_uiSheet = nullptr;
        ZoruGlobal::reset();
        DeviceUtil_reset();
        platform::Director::instance().end();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::AutoreleasePool::drain();
    }

    platform::SpriteSheet* m_sheet = nullptr;
    platform::SpriteSheet* m_uiSheet = nullptr;
};

}  // namespace fx_test
