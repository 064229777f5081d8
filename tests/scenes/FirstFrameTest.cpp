// The first frame each front-end screen draws, on surfaces of other shapes than the design size
// and on tablets: the screen fills the part of the surface the director gives it, edge to edge,
// and the bars around it stay black (nothing overhanging the window, like the sea tiles or the
// jellies near the edge, spills onto them).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "src/app/DeviceUtil.h"
#include "src/app/NativeInit.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "src/scenes/StatisticScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

struct t_surface {
    int width, height;
    bool tablet;
};

enum class SCREEN { MAIN_MENU, OPTIONS, STATISTICS, CREDITS };

struct t_firstFrameCase {
    t_surface surface;
    SCREEN screen;
};

std::string caseName(const ::testing::TestParamInfo<t_firstFrameCase>& info) {
    const char* screens[] = {"menu", "options", "statistics", "credits"};
    const t_firstFrameCase& c = info.param;
    return std::string(screens[static_cast<int>(c.screen)]) + "_" + std::to_string(c.surface.width) + "x" +
           std::to_string(c.surface.height) + (c.surface.tablet ? "tablet" : "");
}

class FirstFrameTest : public OptionScreensTest, public ::testing::WithParamInterface<t_firstFrameCase> {
protected:
    void SetUp() override {
        OptionScreensTest::SetUp();
        if (HasFatalFailure()) return;
        const t_surface& s = GetParam().surface;
        if (s.tablet) {
            DeviceUtil_setDeviceType(0);
            for (const char* sheet : {"UIPack000-hd.plist", "UIPackAdd000-hd.plist"})
                ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        m_context = platform::EglSurfacelessContext::create(s.width, s.height);
        if (!m_context) GTEST_SKIP() << "no EGL surfaceless device with GLES 1 here";
        m_renderer = std::make_unique<platform::GLRenderer>(*m_context);
        platform::Director& director = platform::Director::instance();
        director.setSurfaceSize(s.width, s.height);
        const platform::Size design = designSizeForSurface(s.width, s.height);
        director.setDesignSize(design.width, design.height);
        director.setRenderer(m_renderer.get());
        startProgram();
    }
    void TearDown() override {
        OptionScreensTest::TearDown();
        m_renderer.reset();
        m_context.reset();
    }

    void showFirstFrame() {
        platform::Scene* scene = nullptr;
        switch (GetParam().screen) {
            case SCREEN::MAIN_MENU:
                scene = MainMenuScene::scene(false);
                break;
            case SCREEN::OPTIONS:
                scene = OptionScene::scene();
                break;
            case SCREEN::STATISTICS:
                scene = StatisticScene::scene();
                break;
            case SCREEN::CREDITS:
                scene = CreditsScene::scene();
                break;
        }
        ASSERT_NE(scene, nullptr);
        platform::Director::instance().runWithScene(scene);
        runFrames(1);
        ASSERT_TRUE(m_renderer->readSurfacePixels(m_pixels, &m_width, &m_height));
    }
    // x from the left, y from the top.
    bool black(int x, int y) const {
        const size_t at = (size_t(y) * size_t(m_width) + size_t(x)) * 4;
        return m_pixels[at] == 0 && m_pixels[at + 1] == 0 && m_pixels[at + 2] == 0;
    }

    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_renderer;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

TEST_P(FirstFrameTest, FillsItsPartOfTheSurfaceAndLeavesTheBarsBlack) {
    showFirstFrame();
    if (HasFatalFailure()) return;
    const platform::Rect drawn = platform::Director::instance().getDesignViewport();
    // Pixel rows from the top.
    const int left = int(drawn.minX()), right = int(drawn.maxX()) - 1;
    const int top = m_height - int(drawn.maxY()), bottom = m_height - int(drawn.minY()) - 1;
    int lit = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const bool onBar = x < left || x > right || y < top || y > bottom;
            if (onBar && !black(x, y)) ++lit;
        }
    EXPECT_EQ(lit, 0) << "pixels drawn on the bars";
    // The backdrop reaches every edge of the drawn part.
    for (int x : {left, (left + right) / 2, right})
        for (int y : {top, (top + bottom) / 2, bottom}) EXPECT_FALSE(black(x, y)) << x << "," << y;
}

std::vector<t_firstFrameCase> allCases() {
    // A tall phone, a sideways surface, a tablet of the phone's shape and a squarer tablet.
    const t_surface surfaces[] = {{216, 480, false}, {400, 240, false}, {480, 854, true}, {300, 400, true}};
    std::vector<t_firstFrameCase> cases;
    for (const t_surface& s : surfaces)
        for (SCREEN screen : {SCREEN::MAIN_MENU, SCREEN::OPTIONS, SCREEN::STATISTICS, SCREEN::CREDITS})
            cases.push_back({s, screen});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FirstFrameTest, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
