/*
 * Creates GL contexts without a window, directly and through GLContext::create, and proves that
 * they draw by clearing to a colour and reading one pixel back. Contexts made side by side must
 * each keep working, even after another is destroyed. Where no context can be had for lack of an
 * EGL device, the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLContext.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

// Makes its context current first, so a test can switch between contexts just by passing another
// one. Only the centre pixel is read.
Color4B clearAndRead(GLContext& context, Color4B color) {
    context.makeCurrent();
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Color4B out;
    glReadPixels(context.surfaceWidth() / 2, context.surfaceHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &out);
    return out;
}

TEST(EglSurfacelessContext, GivesAGles1ContextDrawingIntoASurfaceOfTheAskedSize) {
    auto context = makeHeadless(480, 854);
    if (!context) GTEST_SKIP() << "no EGL device";
    EXPECT_EQ(context->kind(), GLContext::KIND::HEADLESS);
    EXPECT_EQ(context->surfaceWidth(), 480);
    EXPECT_EQ(context->surfaceHeight(), 854);
    // No makeCurrent comes before these queries, so creation itself has to leave the new context
    // current.
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;
    EXPECT_NE(std::string(context->rendererName()).find("llvmpipe"), std::string::npos) << context->rendererName();
    EXPECT_TRUE(context->extensions().framebufferObject);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLuint(bound), context->surfaceFramebuffer());
    EXPECT_NE(context->surfaceFramebuffer(), 0u);
    EXPECT_TRUE(near(clearAndRead(*context, {10, 200, 30, 255}), {10, 200, 30, 255}, 1));
}

TEST(EglSurfacelessContext, ContextsLiveSideBySideAndOutliveEachOther) {
    auto first = makeHeadless(64, 64);
    if (!first) GTEST_SKIP() << "no EGL device";
    auto second = makeHeadless(32, 16);
    ASSERT_TRUE(second);
    EXPECT_TRUE(near(clearAndRead(*second, {0, 0, 255, 255}), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(near(clearAndRead(*first, {255, 0, 0, 255}), {255, 0, 0, 255}, 0));
    // The shared display stays up for the survivor.
    first.reset();
    EXPECT_TRUE(near(clearAndRead(*second, {0, 255, 0, 255}), {0, 255, 0, 255}, 0));
}

TEST(GLContextCreate, HeadlessWhenNoWindowIsAskedFor) {
    // makeHeadless is bypassed here, so the rasteriser has to be pinned by hand before the context
    // is created.
    pinSoftwareRasteriser();
    auto context = GLContext::create({.width = 100, .height = 50});
    if (!context) GTEST_SKIP() << "no EGL device";
    EXPECT_EQ(context->kind(), GLContext::KIND::HEADLESS);
    EXPECT_EQ(context->surfaceWidth(), 100);
}

TEST(GLContextCreate, FallsBackToHeadlessWhenNoWindowCanBeHad) {
    pinSoftwareRasteriser();
    // SDL's dummy video driver has no GL, so the window way fails for sure.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto context = GLContext::create({.width = 40, .height = 30, .window = true});
    // Put back before the skip and the checks, so that no way out of this test leaves the dummy
    // driver set for later ones.
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (!context) GTEST_SKIP() << "no EGL device";
    EXPECT_EQ(context->kind(), GLContext::KIND::HEADLESS);
    EXPECT_TRUE(near(clearAndRead(*context, {1, 2, 3, 255}), {1, 2, 3, 255}, 0));
}

}  // namespace
}  // namespace platform::test
