// Shared fixture of the GL tests: a headless EGL surfaceless context on llvmpipe, a GLRenderer
// on it, pixel read-back, and in-memory textures. Tests skip only when no EGL device exists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace platform::test {

// Same pixels on every machine: the software rasteriser, whatever GPU is present.
inline void pinSoftwareRasteriser() {
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

inline std::unique_ptr<EglSurfacelessContext> makeHeadless(int width, int height) {
    pinSoftwareRasteriser();
    return EglSurfacelessContext::create(width, height);
}

// A picture of one colour per pixel, given row by row from the top.
inline Image solidImage(unsigned width, unsigned height, Color4B color) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    return Image(width, height, std::move(rgba));
}

inline Image imageOf(unsigned width, unsigned height, const std::vector<Color4B>& pixels) {
    std::vector<uint8_t> rgba;
    for (const Color4B& c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Image(width, height, std::move(rgba));
}

// Channels within a tolerance (blending rounds differently by a step).
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
               << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

class GLFixture : public ::testing::Test {
protected:
    static constexpr int kSurfaceWidth = 480;
    static constexpr int kSurfaceHeight = 854;

    void SetUp() override {
        m_context = makeHeadless(kSurfaceWidth, kSurfaceHeight);
        if (!m_context) GTEST_SKIP() << "no EGL device: EGL surfaceless with GLES 1 is not available here";
        m_renderer = std::make_unique<GLRenderer>(*m_context);
        // The phone the game targets: 480 x 854 surface, 320 x 570 design, landscape-left.
        Director& director = Director::instance();
        director.setSurfaceSize(kSurfaceWidth, kSurfaceHeight);
        director.setDesignSize(320, 570);
        director.setDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    }

    void TearDown() override {
        m_keep.clear();
        Director::instance().setRenderer(nullptr);
        Director::instance().end();
        FrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        AutoreleasePool::drain();
        m_renderer.reset();
        m_context.reset();
    }

    // A texture that stays alive until the fixture ends.
    Texture* texture(Image image) {
        Texture* t = Texture::createWithImage(std::move(image));
        t->retain();
        m_keep.emplace_back(t);
        return t;
    }

    // Reads the surface as it is now; x from the left, y from the top, in surface pixels.
    Color4B pixel(int x, int y) {
        grab();
        size_t at = (size_t(y) * m_width + x) * 4;
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
    }
    // The surface pixel that shows a scene point of the director's window.
    Color4B pixelAtScenePoint(Vec2 scene) {
        Vec2 view = Director::instance().convertToUI(scene);
        Size design = Director::instance().getDesignSize();
        return pixel(int(view.x * kSurfaceWidth / design.width), int(view.y * kSurfaceHeight / design.height));
    }
    void grab() { ASSERT_TRUE(m_renderer->readSurfacePixels(m_pixels, &m_width, &m_height)); }
    void frame(Color4B clear = {0, 0, 0, 255}) { m_renderer->beginFrame(clear); }

    struct Releaser {
        void operator()(Ref* r) const { r->release(); }
    };

    std::unique_ptr<EglSurfacelessContext> m_context;
    std::unique_ptr<GLRenderer> m_renderer;
    std::vector<std::unique_ptr<Ref, Releaser>> m_keep;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

}  // namespace platform::test
