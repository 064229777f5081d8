// A surface of another shape than the design size: the window is drawn at one scale both ways,
// centred, and the rest of the surface stays bars, also through a cross-fade.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/TransitionCrossFade.h"
#include "platform/render/ColorLayer.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

struct t_tallSurface {
    int width, height;
    Size design;
};

class LetterboxTest : public ::testing::TestWithParam<t_tallSurface> {
protected:
    void SetUp() override {
        const t_tallSurface& c = GetParam();
        m_context = makeHeadless(c.width, c.height);
        if (!m_context) GTEST_SKIP() << "no EGL device";
        m_renderer = std::make_unique<GLRenderer>(*m_context);
        Director& director = Director::instance();
        director.setSurfaceSize(c.width, c.height);
        director.setDesignSize(c.design.width, c.design.height);
        director.setDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
        director.setRenderer(m_renderer.get());
    }
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        Director::instance().end();
        AutoreleasePool::drain();
        m_renderer.reset();
        m_context.reset();
    }
    // x from the left, y from the top, surface pixels.
    Color4B pixel(int x, int y) {
        EXPECT_TRUE(m_renderer->readSurfacePixels(m_pixels, &m_width, &m_height));
        size_t at = (size_t(y) * m_width + x) * 4;
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
    }
    // The run of pixels of a colour through a point, across and down.
    void extentAt(int x, int y, Color4B color, int* across, int* down) {
        pixel(x, y);
        auto is = [&](int px, int py) {
            size_t at = (size_t(py) * m_width + px) * 4;
            return near({m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]}, color, 8);
        };
        int left = x, right = x, top = y, bottom = y;
        while (left > 0 && is(left - 1, y)) --left;
        while (right + 1 < m_width && is(right + 1, y)) ++right;
        while (top > 0 && is(x, top - 1)) --top;
        while (bottom + 1 < m_height && is(x, bottom + 1)) ++bottom;
        *across = right - left + 1;
        *down = bottom - top + 1;
    }
    // The window's middle and the middle of a bar, in surface pixels from the top-left.
    Vec2 windowMiddle() const {
        const Rect box = Director::instance().getDesignViewport();
        return {box.origin.x + box.size.width / 2,
                float(GetParam().height) - (box.origin.y + box.size.height / 2)};
    }
    Vec2 barMiddle() const {
        const Rect box = Director::instance().getDesignViewport();
        if (box.origin.y >= 2) return {float(GetParam().width) / 2, box.origin.y / 2};
        return {box.origin.x / 2, float(GetParam().height) / 2};
    }

    std::unique_ptr<EglSurfacelessContext> m_context;
    std::unique_ptr<GLRenderer> m_renderer;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

TEST_P(LetterboxTest, SquareStaysSquareAndNothingSpillsOntoTheBars) {
    Director& director = Director::instance();
    const Size win = director.getWinSize();
    Scene* scene = Scene::create();
    // A layer larger than the window, as the sea tiles are: its overhang must not show.
    ColorLayer* sea = ColorLayer::create(kRed, win.width + 200, win.height + 200);
    sea->setPosition(-100, -100);
    scene->addChild(sea);
    ColorLayer* square = ColorLayer::create(kGreen, 60, 60);
    square->setPosition(win.width / 2 - 30, win.height / 2 - 30);
    scene->addChild(square);
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);

    const Vec2 middle = windowMiddle(), bar = barMiddle();
    int across = 0, down = 0;
    extentAt(int(middle.x), int(middle.y), kGreen, &across, &down);
    EXPECT_NEAR(across, down, 1) << "a square point box is drawn square";
    EXPECT_TRUE(near(pixel(int(bar.x), int(bar.y)), kBlack, 0));
    // The drawn part reaches the bars' edges and no further.
    const Rect box = director.getDesignViewport();
    EXPECT_TRUE(near(pixel(int(box.origin.x) + 1, GetParam().height - int(box.maxY()) + 1), kRed, 0));
}

TEST_P(LetterboxTest, CrossFadeMixesInTheSamePlace) {
    Director& director = Director::instance();
    Scene* outgoing = Scene::create();
    outgoing->addChild(ColorLayer::create(kRed));
    director.runWithScene(outgoing);
    director.mainLoop(1.0f / 60);
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    TransitionCrossFade* fade = TransitionCrossFade::create(1.0f, incoming);
    fade->retain();
    director.replaceScene(fade);
    while (fade->getElapsed() < 0.5f - 1e-4f) director.mainLoop(std::min(0.1f, 0.5f - fade->getElapsed()));
    const uint8_t a = fade->incomingOpacity();
    const Rect box = director.getDesignViewport();
    const int h = GetParam().height;
    // Both scenes mixed from edge to edge of the window, the bars untouched.
    for (Vec2 p : {windowMiddle(), Vec2(box.origin.x + 2, h - box.maxY() + 2),
                   Vec2(box.maxX() - 3, h - box.minY() - 3)})
        EXPECT_TRUE(near(pixel(int(p.x), int(p.y)), {uint8_t(255 - a), 0, a, 255})) << p.x << "," << p.y;
    const Vec2 bar = barMiddle();
    EXPECT_TRUE(near(pixel(int(bar.x), int(bar.y)), kBlack, 0));
    fade->release();
}

// Tall and wide phones, a surface turned sideways, a squarer screen.
INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxTest,
                         ::testing::Values(t_tallSurface{216, 480, {320, 570}},
                                           t_tallSurface{180, 400, {320, 570}},
                                           t_tallSurface{400, 240, {320, 480}},
                                           t_tallSurface{300, 400, {320, 480}}));

}  // namespace
}  // namespace platform::test
