/*
 * Checks application start-up from the choice of layout size to the first scene shown. A table of
 * surfaces exercises the size function alone, while the fixture tests start the application either
 * by constructing an AppDelegate or through nativeInit, which creates one itself. Results are read
 * from the static service instances and the shared director. A test that inspects the running
 * scene after a start first advances one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/AppDelegate.h"
#include "src/app/HelloWorld.h"
#include "src/app/NativeInit.h"
#include "tests/scenes/FrontEndFixture.h"

namespace {

using frontend_test::FrontEndFixture;

// The tablet flag is an input of its own, not derived from the size: 480x854 is listed with both
// values and expects 320x570 or 640x1140.
struct t_surfaceCase {
    int width, height;
    bool tablet;
    platform::Size design;
};

class DesignSize : public ::testing::TestWithParam<t_surfaceCase> {};

// The two phones the layout names keep their sizes; every other surface gets the layout of the
// nearest shape (and bars for the rest), a tablet twice a phone's so its double-size art fits.
TEST_P(DesignSize, FollowsTheSurfaceShape) {
    const t_surfaceCase& c = GetParam();
    EXPECT_EQ(designSizeForSurface(c.width, c.height, c.tablet), c.design);
}

// Shape here is height over width, and the sides are not swapped for a wide surface. 800x480 gives
// 0.6, nearest to 480/320 = 1.5, so it expects 320x480, whereas 480x800 gives 1.67 and expects
// 320x534. 1200x1920 gives 1.6, closer to 1.67 than to 1.5, hence 640x1068 on a tablet.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, DesignSize,
    ::testing::Values(
        t_surfaceCase{480, 800, false, {320, 534}}, t_surfaceCase{480, 854, false, {320, 570}},
        t_surfaceCase{320, 480, false, {320, 480}}, t_surfaceCase{640, 960, false, {320, 480}},
        t_surfaceCase{480, 320, false, {320, 480}}, t_surfaceCase{800, 480, false, {320, 480}},
        t_surfaceCase{720, 1280, false, {320, 570}}, t_surfaceCase{1080, 1920, false, {320, 570}},
        t_surfaceCase{1080, 2400, false, {320, 570}}, t_surfaceCase{1440, 3200, false, {320, 570}},
        t_surfaceCase{768, 1280, false, {320, 534}}, t_surfaceCase{480, 854, true, {640, 1140}},
        t_surfaceCase{1536, 2048, true, {640, 960}}, t_surfaceCase{1200, 1920, true, {640, 1068}},
        t_surfaceCase{800, 1280, true, {640, 1068}}));

// Records the order of the start-up steps and what each step found already built.
class TracingApp : public AppDelegate {
public:
    std::vector<std::string> steps;

protected:
    // Each override notes its step before calling the base, so the check sees the state on entry.
    // A service that already exists or is still missing changes the recorded word, which makes the
    // comparison of steps in the test fail.
    void startProfile() override {
        steps.push_back(SoundMgr::m_instance == nullptr && AchievmentMgr::m_instance == nullptr
                            ? "profile"
                            : "profile late");
        AppDelegate::startProfile();
    }
    void startSound() override {
        steps.push_back(UserPref::m_instance != nullptr ? "sound" : "sound early");
        AppDelegate::startSound();
    }
    void startAchievements() override {
        steps.push_back(SoundMgr::m_instance != nullptr ? "achievements" : "achievements early");
        AppDelegate::startAchievements();
    }
};

class AppStart : public FrontEndFixture {};

TEST_F(AppStart, ServicesComeUpProfileThenSoundThenAchievementsThenTheSplash) {
    TracingApp app;
    EXPECT_EQ(platform::Application::sharedApplication(), &app);
    ASSERT_TRUE(app.run());
    EXPECT_EQ(app.steps, (std::vector<std::string>{"profile", "sound", "achievements"}));
    // The profile was loaded (a first start writes the save file) before the sound read it.
    EXPECT_TRUE(std::filesystem::exists(m_dir + "save/dummy_user_pref.dat"));
    ASSERT_NE(AchievmentMgr::m_instance, nullptr);

    platform::Director& director = platform::Director::instance();
    EXPECT_EQ(director.getDeviceOrientation(), platform::ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_FALSE(director.isDisplayingFPS());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 120);
    EXPECT_EQ(ZoruGlobal::m_contentScaleFactor, director.getContentScaleFactor());

    // The splash is the first scene, shown from the next frame on.
    frames(1);
    platform::Scene* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The cast yields null both for a missing child and for one of another type, so this checks
    // the tag and the class together.
    EXPECT_NE(dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::kLayerTag)), nullptr);
}

TEST_F(AppStart, DestroyingTheApplicationDeletesItsServices) {
    {
        // The inner scope ends the application's life here, so its destructor has run before the
        // pointers are checked below.
        AppDelegate app;
        ASSERT_TRUE(app.initInstance());
        // Proves the services existed first; otherwise the null checks after the scope would pass
        // without anything having been deleted.
        ASSERT_NE(UserPref::m_instance, nullptr);
        ASSERT_NE(SoundMgr::m_instance, nullptr);
        ASSERT_NE(AchievmentMgr::m_instance, nullptr);
    }
    EXPECT_EQ(AchievmentMgr::m_instance, nullptr);
    EXPECT_EQ(SoundMgr::m_instance, nullptr);
    EXPECT_EQ(UserPref::m_instance, nullptr);
    EXPECT_EQ(platform::Application::sharedApplication(), nullptr);
}

TEST_F(AppStart, BackgroundPausesTheSceneRunnerAndForegroundResumesIt) {
    AppDelegate app;
    ASSERT_TRUE(app.run());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(platform::Director::instance().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(platform::Director::instance().isPaused());
}

TEST_F(AppStart, FirstSurfacePicksTheDesignSizeLogsItAndLaunches) {
    std::vector<std::pair<int, int>> attached;
    t_surfaceHooks hooks;
    hooks.attachView = [&](int w, int h) { attached.emplace_back(w, h); };
    setSurfaceHooks(hooks);
    ::testing::internal::CaptureStdout();
    nativeInit(480, 800);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" size 480 800\n"), std::string::npos);
    EXPECT_EQ(attached, (std::vector<std::pair<int, int>>{{480, 800}}));

    platform::Director& director = platform::Director::instance();
    EXPECT_EQ(director.getSurfaceSize(), platform::Size(480, 800));
    EXPECT_EQ(director.getDesignSize(), platform::Size(320, 534));
    // The window size is the design size with its sides swapped for landscape: 320x534 becomes
    // 534x320.
    EXPECT_EQ(director.getWinSize(), platform::Size(534, 320));
    ASSERT_NE(getAppDelegate(), nullptr);
    EXPECT_NE(UserPref::m_instance, nullptr);
    frames(1);
    EXPECT_NE(director.getRunningScene()->getChildByTag(HelloWorld::kLayerTag), nullptr);
}

TEST_F(AppStart, ARecreatedSurfaceReloadsTexturesAndKeepsTheApplication) {
    int reloads = 0, defaults = 0;
    bool viewExists = false;
    // The first nativeInit finds no view and attaches one, which sets viewExists; the second then
    // sees a view and takes the reload path.
    setSurfaceHooks({.hasView = [&] { return viewExists; },
                     .attachView = [&](int, int) { viewExists = true; },
                     .reloadTextures = [&] { ++reloads; },
                     .restoreGLDefaults = [&] { ++defaults; }});
    nativeInit(480, 854);
    AppDelegate* app = getAppDelegate();
    frames(1);
    platform::Scene* splash = platform::Director::instance().getRunningScene();

    ::testing::internal::CaptureStdout();
    nativeInit(480, 854);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find(" size "), std::string::npos);
    // Counted over both calls, so exactly one also shows that the first launch neither reloaded
    // textures nor restored the defaults.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(getAppDelegate(), app);
    frames(1);
    EXPECT_EQ(platform::Director::instance().getRunningScene(), splash);
}

TEST_F(AppStart, WithoutHooksARecreatedSurfaceDecodesEveryTextureAgain) {
    nativeInit(480, 854);
    frames(1);
    platform::Texture* splash = platform::TextureCache::instance().textureForKey("kivostrel_480x854.png");
    ASSERT_NE(splash, nullptr);
    // The number is copied out before the second call because the same texture object is read
    // again afterwards; a higher value shows that it was decoded anew in place.
    const unsigned generation = splash->getGeneration();
    nativeInit(480, 854);
    EXPECT_GT(splash->getGeneration(), generation);
}

TEST_F(AppStart, ReloadingInGameTexturesWithoutAGameDoesNothing) {
    reloadLLRRTexInGame();  // no scene at all
    nativeInit(480, 854);
    frames(1);
    platform::Scene* splash = platform::Director::instance().getRunningScene();
    // This time a scene is running, but it is the splash and not a game, so it must stay the
    // running scene.
    reloadLLRRTexInGame();
    EXPECT_EQ(platform::Director::instance().getRunningScene(), splash);
}

}  // namespace
