// The how-to pages, the story comic and the tutorial-finished screen drawn headless with the
// generated art on the phone's portrait surface, saved under test-output/ for a person to look
// at. The checks are the coarse ones a picture can fail: something drawn, and every button the
// player should see glowing where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/StoryScene.h"
#include "src/scenes/TutorialFinScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// The portrait surface size, which the context is created with and pixelAt scales by, so the two
// uses must agree.
constexpr int kSurfaceWidth = 480;
constexpr int kSurfaceHeight = 854;

class HowToStoryRenderTest : public OptionScreensTest {
protected:
    // The base set-up runs first, and a fatal failure there only returns from the base method,
    // hence the explicit check. On a machine without a suitable device the test is skipped with no
    // renderer made; TearDown still runs then and finds empty pointers.
    void SetUp() override {
        OptionScreensTest::SetUp();
        if (HasFatalFailure()) return;
        // The final 0 keeps a value already in the environment, so a caller can still pick another
        // driver. Both variables have to be in place before the context is created.
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        m_context = platform::EglSurfacelessContext::create(kSurfaceWidth, kSurfaceHeight);
        if (!m_context) GTEST_SKIP() << "no EGL surfaceless device with GLES 1 here";
        m_renderer = std::make_unique<platform::GLRenderer>(*m_context);
        platform::Director::instance().setRenderer(m_renderer.get());
    }
    void TearDown() override {
        // The base tears the program down while the renderer and its context still exist. The
        // renderer goes next, because it was built on a reference to the context.
        OptionScreensTest::TearDown();
        m_renderer.reset();
        m_context.reset();
    }

    // Shows the scene for a second on a phone held upright and saves what the surface holds.
    template <class T>
    T* drawAndSave(platform::Scene* scene, const std::string& name) {
        // One upright sample is delivered before the scene is shown and one more before each of
        // the 60 frames, so the scene does not start from an older tilt.
        platform::Accelerometer::instance().deliver(0, -1, 0);
        T* layer = show<T>(scene);
        for (int i = 0; i < 60; ++i) {
            platform::Accelerometer::instance().deliver(0, -1, 0);
            runFrames(1);
        }
        // These are EXPECT checks because the method returns a value, and an ASSERT needs a void
        // function.
        EXPECT_TRUE(m_renderer->screenshot(std::string(MORVALIND_BINARY_DIR "/test-output/") + name));
        EXPECT_TRUE(m_renderer->readSurfacePixels(m_pixels, &m_width, &m_height));
        return layer;
    }

    // The director forgets its renderer when it ends; the next screen draws through it again.
    void nextScreen() {
        platform::Director::instance().end();
        platform::Director::instance().setRenderer(m_renderer.get());
    }

    // Reads the last saved picture at a scene point, so drawAndSave must have filled m_pixels
    // first. With a design width of 320, for instance, a view x of 160 falls in column 160 * 480 /
    // 320 = 240. Points outside the surface are clamped to its border pixels.
    platform::Color4B pixelAt(const platform::Vec2& scene) const {
        const platform::Vec2 view = platform::Director::instance().convertToUI(scene);
        const platform::Size design = platform::Director::instance().getDesignSize();
        const int x = std::clamp(int(view.x * kSurfaceWidth / design.width), 0, m_width - 1);
        const int y = std::clamp(int(view.y * kSurfaceHeight / design.height), 0, m_height - 1);
        const size_t at = (size_t(y) * size_t(m_width) + size_t(x)) * 4;
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
    }
    // The brightest surface pixel over a grid across the node's content box.
    int brightestOver(const platform::Node* node) const {
        const platform::Size size = node->getContentSize();
        int brightest = 0;
        // The step 0.125 is exact in binary, so both loops reach 1 and sample 9 by 9 points, edges
        // included.
        for (float dx = 0; dx <= 1; dx += 0.125f)
            for (float dy = 0; dy <= 1; dy += 0.125f) {
                const platform::Color4B c =
                    pixelAt(node->convertToWorldSpace({size.width * dx, size.height * dy}));
                // Brightness is the plain sum of three channels, from 0 to 765.
                brightest = std::max(brightest, c.r + c.g + c.b);
            }
        return brightest;
    }
    // Counts distinct colours by the top four bits of each channel, which gives 16 * 16 * 16 =
    // 4096 keys and ignores alpha. The colour (0x12, 0x34, 0x56) becomes key 0x135, or 309, so
    // small shading differences count once.
    int coarseColourCount() const {
        std::vector<bool> seen(4096, false);
        int n = 0;
        for (size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
            const int key = (m_pixels[i] >> 4) << 8 | (m_pixels[i + 1] >> 4) << 4 | (m_pixels[i + 2] >> 4);
            if (!seen[size_t(key)]) {
                seen[size_t(key)] = true;
                ++n;
            }
        }
        return n;
    }

    // Declared before the renderer so that default destruction, which runs in reverse, also drops
    // the renderer first.
    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_renderer;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

TEST_F(HowToStoryRenderTest, FirstAndLastHowToPages) {
    writeSave(saveText({{"played_tutorial_zone", "1"}}));
    startProgram();
    // The two ends of the book: page 1 is checked for its next button and page 9 for its previous
    // one.
    for (int pageNumber : {1, 9}) {
        SCOPED_TRACE(pageNumber);
        HowToScene* page =
            drawAndSave<HowToScene>(HowToScene::scene(pageNumber, HowToScene::END_CALLBACK_MAIN_MENU),
                                    "howto-page" + std::to_string(pageNumber) + ".png");
        ASSERT_NE(page, nullptr);
        EXPECT_GT(coarseColourCount(), 40);
        std::vector<const platform::Node*> shown = {page->getSkipItem().node, page->getTutorialItem().node};
        shown.push_back(pageNumber == 1 ? page->getNextItem().node : page->getPrevItem().node);
        for (int i = 0; i < HowToScene::kPageCount; ++i) shown.push_back(page->getTabItem(i).node);
        for (const platform::Node* button : shown) {
            ASSERT_NE(button, nullptr);
            // A sum above 300 means more than 100 per channel on average at the brightest sample.
            EXPECT_GT(brightestOver(button), 300)
                << button->getPosition().x << "," << button->getPosition().y;
        }
        nextScreen();
    }
}

TEST_F(HowToStoryRenderTest, BothComicPanels) {
    startProgram();
    for (int panel : {0, 1}) {
        SCOPED_TRACE(panel);
        ASSERT_NE(
            drawAndSave<StoryScene>(StoryScene::scene(panel), "story-panel" + std::to_string(panel) + ".png"),
            nullptr);
        EXPECT_GT(coarseColourCount(), 40);
        nextScreen();
    }
}

TEST_F(HowToStoryRenderTest, TutorialFinished) {
    startProgram();
    TutorialFinScene* screen =
        drawAndSave<TutorialFinScene>(TutorialFinScene::scene(), "tutorial-finished.png");
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(coarseColourCount(), 40);
    // Stricter than the how-to pages: 450 asks for an average of 150 per channel.
    EXPECT_GT(brightestOver(screen->getHomeItem().node), 450);
    ASSERT_NE(screen->getCaption(), nullptr);
    EXPECT_GT(brightestOver(screen->getCaption()), 450);
}

}  // namespace
