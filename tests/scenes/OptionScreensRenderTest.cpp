// The options, statistics and credits screens drawn headless with the generated art, as the
// phone's portrait surface shows them, saved under test-output/ for a person to look at. The
// checks here are the coarse ones a picture can fail: something drawn, and the statistics
// digits on the page where their slots are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/render/Sprite.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/OptionScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/ui/SimpleLabel.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

constexpr int kSurfaceWidth = 480;
constexpr int kSurfaceHeight = 854;

class OptionScreensRenderTest : public OptionScreensTest {
protected:
    void SetUp() override {
        OptionScreensTest::SetUp();
        if (HasFatalFailure()) return;
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        m_context = platform::EglSurfacelessContext::create(kSurfaceWidth, kSurfaceHeight);
        if (!m_context) GTEST_SKIP() << "no EGL surfaceless device with GLES 1 here";
        m_renderer = std::make_unique<platform::GLRenderer>(*m_context);
        platform::Director::instance().setRenderer(m_renderer.get());
    }
    void TearDown() override {
        OptionScreensTest::TearDown();
        // The caches are empty now, so no texture outlives the renderer.
        m_renderer.reset();
        m_context.reset();
    }

    // Shows the scene for four seconds of frames on a phone held upright, as the desktop host
    // holds it, and saves what the surface holds.
    template <class T>
    T* drawAndSave(platform::Scene* scene, const std::string& name) {
        holdUpright();
        T* layer = show<T>(scene);
        for (int i = 0; i < 240; ++i) {
            holdUpright();
            runFrames(1);
        }
        EXPECT_TRUE(m_renderer->screenshot(std::string(MORVALIND_BINARY_DIR "/test-output/") + name));
        EXPECT_TRUE(m_renderer->readSurfacePixels(m_pixels, &m_width, &m_height));
        return layer;
    }

    static void holdUpright() { platform::Accelerometer::instance().deliver(0, -1, 0); }

    platform::Color4B pixel(int x, int y) const {
        const size_t at = (size_t(y) * size_t(m_width) + size_t(x)) * 4;
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
    }
    // The surface pixel showing a scene point.
    platform::Color4B pixelAt(const platform::Vec2& scene) const {
        const platform::Vec2 view = platform::Director::instance().convertToUI(scene);
        const platform::Size design = platform::Director::instance().getDesignSize();
        return pixel(int(view.x * kSurfaceWidth / design.width),
                     int(view.y * kSurfaceHeight / design.height));
    }
    static int brightness(platform::Color4B c) { return c.r + c.g + c.b; }
    // The brightest surface pixel over a grid across the node's content box.
    int brightestOver(const platform::Node* node) const {
        const platform::Size size = node->getContentSize();
        int brightest = 0;
        for (float dx = 0; dx <= 1; dx += 0.125f)
            for (float dy = 0; dy <= 1; dy += 0.125f)
                brightest = std::max(
                    brightest,
                    brightness(pixelAt(node->convertToWorldSpace({size.width * dx, size.height * dy}))));
        return brightest;
    }
    // Distinct colours in the picture, counted coarsely: a blank or one-colour surface has few.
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

    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_renderer;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

TEST_F(OptionScreensRenderTest, Options) {
    startProgram();
    OptionScene* options = drawAndSave<OptionScene>(OptionScene::scene(), "options.png");
    ASSERT_NE(options, nullptr);
    EXPECT_GT(coarseColourCount(), 40);
    // Every button glows over the sea where it stands.
    for (const Util::t_menuItemData* item :
         {&options->getHomeItem(), &options->getCreditsItem(), &options->getControlItem(),
          &options->getMusicItem(), &options->getSoundItem()}) {
        EXPECT_GT(brightestOver(item->node), 450) << item->base.x << "," << item->base.y;
    }
}

TEST_F(OptionScreensRenderTest, StatisticsWithRecords) {
    writeSave(saveText({{"user_game_mode", "1"},
                        {"blue_star_cnt", "7"},
                        {"green_star_cnt", "12"},
                        {"orange_star_cnt", "3"},
                        {"purple_star_cnt", "25"},
                        {"bonus_planet_cnt", "2"},
                        {"hiscore", "1234567"},
                        {"hiscore_babies", "321"},
                        {"rescue_skill", "5000"},
                        {"playing_time", "3725"},
                        {"monster_kill", "87"},
                        {"total_zone", "14"}}));
    startProgram();
    StatisticScene* page = drawAndSave<StatisticScene>(StatisticScene::scene(), "statistics.png");
    ASSERT_NE(page, nullptr);
    EXPECT_GT(coarseColourCount(), 40);
    // A value's digits show in its slot: somewhere across the first digit's cell the surface is
    // bright (the digits are light on the page's dark slots).
    for (int j = 0; j < StatisticScene::kValueCount; ++j) {
        const SimpleLabel* label = page->getLabel(j);
        const platform::Sprite* first = nullptr;
        for (const platform::Sprite* letter : label->getSprites())
            if (letter != nullptr && letter->isVisible()) first = letter;  // position 0 is the last
        ASSERT_NE(first, nullptr) << j;
        EXPECT_GT(brightestOver(first), 450) << "label " << j << " (" << label->getString() << ")";
    }
}

TEST_F(OptionScreensRenderTest, Credits) {
    startProgram();
    CreditsScene* credits = drawAndSave<CreditsScene>(CreditsScene::scene(), "credits.png");
    ASSERT_NE(credits, nullptr);
    EXPECT_GT(coarseColourCount(), 10);
    EXPECT_GT(brightestOver(credits->getBackItem().node), 450);
}

}  // namespace
