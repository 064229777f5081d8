#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Director.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/input/Accelerometer.h"
#include "platform/render/MenuItem.h"
#include "src/app/NativeInit.h"
#include "src/scenes/MainMenuScene.h"
#include "tests/gl/GLFixture.h"
#include "tests/scenes/FrontEndFixture.h"

namespace {

// The real start-up path on the generated art, drawn headless: splash, a tap, the fade, and the
// menu as a phone held upright shows it.
class MainMenuRender : public frontend_test::FrontEndFixture {
protected:
    bool bundleWanted() const override { return false; }
    std::string assetRoot() const override { return MORVALIND_ASSET_DIR "/"; }

    void SetUp() override {
        FrontEndFixture::SetUp();
        m_context = platform::test::makeHeadless(480, 854);
        if (!m_context) GTEST_SKIP() << "no EGL device: EGL surfaceless with GLES 1 is not available here";
        m_renderer = std::make_unique<platform::GLRenderer>(*m_context);
        t_surfaceHooks hooks;
        hooks.attachView = [this](int, int) { platform::Director::instance().setRenderer(m_renderer.get()); };
        hooks.reloadTextures = [this] { m_renderer->reloadAll(); };
        setSurfaceHooks(hooks);
    }
    void TearDown() override {
        FrontEndFixture::TearDown();
        m_renderer.reset();
        m_context.reset();
    }

    // One frame as the desktop host runs it: the upright phone's sample, then the frame.
    void hostFrames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Accelerometer::instance().deliver(0, -1, 0);
            frames(1);
        }
    }
    static MainMenuScene* menu() {
        platform::Scene* scene = shown();
        if (scene == nullptr) return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (auto* m = dynamic_cast<MainMenuScene*>(child)) return m;
        return nullptr;
    }
    platform::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, platform::Vec2 scene) {
        platform::Vec2 view = platform::Director::instance().convertToUI(scene);
        const platform::Size design = platform::Director::instance().getDesignSize();
        const int x = int(view.x * 480 / design.width), y = int(view.y * 854 / design.height);
        const size_t at = (size_t(y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_renderer;
};

TEST_F(MainMenuRender, TheMenuDrawsItsSeaTitleAndButtons) {
    ASSERT_TRUE(std::filesystem::exists(MORVALIND_ASSET_DIR "/UIPack001.plist")) << "build the assets target";
    nativeInit(480, 854);
    hostFrames(30);
    tap({285, 160});  // leave the splash early
    // The fade, then the tilt spring of the buttons settles on the upright phone (about 9 s).
    hostFrames(60 + 600);
    MainMenuScene* shownMenu = menu();
    ASSERT_NE(shownMenu, nullptr);
    ASSERT_FALSE(platform::Director::instance().isInTransition());
    // The splash asks for the menu with its music: the theme plays.
    const std::string music = platform::AudioPlayer::instance().getCurrentMusicFile();
    EXPECT_NE(music.find("Morvalind_opt2_Theme.mp3"), std::string::npos) << music;

    const std::string path = MORVALIND_BINARY_DIR "/test-output/main_menu.png";
    ASSERT_TRUE(m_renderer->screenshot(path));
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(m_renderer->readSurfacePixels(rgba, &width, &height));
    ASSERT_EQ(width, 480);
    ASSERT_EQ(height, 854);

    // The tiled sea covers the whole surface: no pixel is left at the clear colour.
    size_t black = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) black += rgba[i] < 4 && rgba[i + 1] < 4 && rgba[i + 2] < 4;
    EXPECT_LT(black, rgba.size() / 4 / 100);

    // Every shown button stands upright for the player and draws something brighter than the sea.
    for (int i :
         {MainMenuScene::BUTTON_LEADERBOARD, MainMenuScene::BUTTON_PLAY, MainMenuScene::BUTTON_OPTIONS}) {
        const platform::MenuItem* item = shownMenu->getButton(i).node;
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->getRotation(), -90, 1.0) << i;
        const platform::Vec2 centre = frontend_test::FrontEndFixture::centreOf(item);
        int brightest = 0;
        for (float dx = -20; dx <= 20; dx += 2)
            for (float dy = -20; dy <= 20; dy += 2) {
                const platform::Color4B c = pixelAt(rgba, width, {centre.x + dx, centre.y + dy});
                brightest = std::max(brightest, int(c.r) + c.g + c.b);
            }
        EXPECT_GT(brightest, 500) << "button " << i;
    }
}

}  // namespace
