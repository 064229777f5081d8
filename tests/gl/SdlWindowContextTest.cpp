// The windowed context. Needs a display; ctest runs it once more under a virtual X server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/gl/GLRenderer.h"
#include "platform/gl/SdlWindowContext.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

TEST(SdlWindowContext, DrawsTheSurfaceAndMapsWindowPositionsBackThroughTheTurn) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    pinSoftwareRasteriser();
    auto context = SdlWindowContext::create({.width = 120, .height = 200, .window = true, .vsync = false});
    ASSERT_TRUE(context) << "a display is there but no GLES 1.1 window context";
    EXPECT_EQ(context->kind(), GLContext::KIND::WINDOW);
    ASSERT_NE(context->surfaceFramebuffer(), 0u);

    // The surface keeps its own size and pixels, whatever the window is.
    {
        GLRenderer renderer(*context);
        renderer.setProjection(windowProjection({120, 200}, ORIENTATION_PORTRAIT));
        const Color4B red{255, 0, 0, 255};
        Quad q{{0, 0, red, 0, 0}, {60, 0, red, 0, 0}, {0, 200, red, 0, 0}, {60, 200, red, 0, 0}};
        for (int turn = 0; turn < 4; ++turn) {
            context->setPresentTurn(turn);
            renderer.beginFrame({0, 0, 255, 255});
            renderer.drawQuads(nullptr, BlendFunc::normal(), &q, 1);
            renderer.endFrame();
        }
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.readSurfacePixels(rgba, &w, &h));
        EXPECT_EQ(w, 120);
        EXPECT_EQ(h, 200);
        EXPECT_EQ(rgba[(100 * 120 + 10) * 4], 255);
        EXPECT_EQ(rgba[(100 * 120 + 110) * 4 + 2], 255);
    }

    int ww = 0, wh = 0;
    SDL_GetWindowSize(context->window(), &ww, &wh);
    float sx = 0, sy = 0;
    for (int turn = 0; turn < 4; ++turn) {
        context->setPresentTurn(turn);
        ASSERT_TRUE(context->windowToSurface(ww / 2.0f, wh / 2.0f, &sx, &sy));
        EXPECT_NEAR(sx, 60, 1.5) << "turn " << turn;
        EXPECT_NEAR(sy, 100, 1.5) << "turn " << turn;
    }
    // Upright, the window's top edge shows the surface's top edge.
    context->setPresentTurn(0);
    ASSERT_TRUE(context->windowToSurface(ww / 2.0f, 0.5f, &sx, &sy));
    EXPECT_NEAR(sy, 0, 2);
    // Turned a quarter clockwise, the surface's top-left corner is shown at the picture's
    // top-right; the portrait window leaves bars above and below the landscape picture.
    context->setPresentTurn(1);
    EXPECT_FALSE(context->windowToSurface(ww / 2.0f, 0.5f, &sx, &sy));
    float pictureHeight = ww * 120.0f / 200.0f;
    ASSERT_TRUE(context->windowToSurface(ww - 0.5f, (wh - pictureHeight) / 2 + 0.5f, &sx, &sy));
    EXPECT_NEAR(sx, 0, 2);
    EXPECT_NEAR(sy, 0, 2);
}

}  // namespace
}  // namespace platform::test
