// Shared fixture of the world tests: the real program started headless over the generated
// bundle (splash, services, display) with a scratch profile, then a real game scene built the
// way the main menu builds it. Frames step at 1/60 s; touches and tilt arrive as a phone's host
// delivers them (view coordinates, stamped with the frame clock); a frame can be drawn to a PNG
// and the GL context can be lost and recreated. TearDown leaves the run and puts back every
// process-wide singleton and cache.
//
// Use: class MyTest : public world_test::GameFixture {}; then in a test startRun(); frames(10);
// read state through layer(), player() and the classes' own accessors.
#pragma once

#include <box2d/b2_math.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/ActionManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TransitionScene.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Animation.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/AchievmentMgr.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/HostActivity.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/world/GameLayer.h"
#include "src/world/Player.h"
#include "tests/files/TempFolder.h"

namespace world_test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kSurfaceWidth = 480;
    static constexpr int kSurfaceHeight = 854;

    // Overridden by tests that want the tablet branches (device type set before start, as the
    // desktop host's --tablet does) or no GL at all.
    virtual bool tablet() const { return false; }
    virtual bool wantsGL() const { return true; }
    virtual long seed() const { return 20261224; }
    // The asset bundle the program reads from its start (ends with '/').
    virtual std::string assetRoot() const { return MORVALIND_ASSET_DIR "/"; }

    void SetUp() override {
        m_viewAttached = false;
        m_hostCalls.clear();
        m_dir = makeScratchFolder("world");
        ASSERT_FALSE(m_dir.empty()) << "no scratch folder";
        ASSERT_TRUE(std::filesystem::exists(MORVALIND_ASSET_DIR "/normalBlend01.plist"))
            << "build the assets target first";
        platform::FileUtils::instance().setAssetRoot(assetRoot());
        platform::FileUtils::instance().setWritablePath(m_dir);
        setHostCallObserver([this](const t_hostCall& call) { m_hostCalls.push_back(call); });
        if (tablet()) DeviceUtil_setDeviceType(0);
        Util::setFixedSeed(seed());
        srand48(seed());

        if (wantsGL()) {
            setenv("GALLIUM_DRIVER", "llvmpipe", 0);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
            m_context = platform::EglSurfacelessContext::create(kSurfaceWidth, kSurfaceHeight);
            if (m_context) m_renderer = std::make_unique<platform::GLRenderer>(*m_context);
        }
        t_surfaceHooks hooks;
        hooks.hasView = [this] { return m_viewAttached; };
        hooks.attachView = [this](int, int) {
            m_viewAttached = true;
            if (m_renderer) platform::Director::instance().setRenderer(m_renderer.get());
        };
        hooks.reloadTextures = [this] {
            if (m_renderer)
                m_renderer->reloadAll();
            else
                platform::TextureCache::instance().reloadAllTextures();
        };
        setSurfaceHooks(hooks);
        // The program as a phone starts it: services, display, splash.
        nativeInit(kSurfaceWidth, kSurfaceHeight);
        ASSERT_NE(getAppDelegate(), nullptr);
        tilt(0, -1, 0);
        frames(1);
    }

    void TearDown() override {
        // Leaving the game scene runs its teardown, as going home does.
        platform::Director::instance().replaceScene(platform::Scene::create());
        frames(2);
        nativeShutdown();
        setSurfaceHooks({});
        platform::Director::instance().setRenderer(nullptr);
        platform::Director::instance().end();
        platform::TouchDispatcher::instance().reset();
        platform::Accelerometer::instance().reset();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        delete AchievmentMgr::m_instance;
        delete SoundMgr::m_instance;
        delete UserPref::m_instance;
        platform::AudioPlayer::instance().shutdown();
        platform::AnimationCache::instance().removeAll();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::AutoreleasePool::drain();
        m_renderer.reset();
        m_context.reset();
        DeviceUtil_reset();
        ZoruGlobal::reset();
        Util::clearFixedSeed();
        setHostCallObserver(nullptr);
        platform::FileUtils::instance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // --- the run ---------------------------------------------------------------------------------
    // A profile that has played the tutorial zone, so a new run is an ordinary one.
    void markTutorialDone() { UserPref::Instance()->setDoneTutorialZone(); }

    // Builds a game scene as the main menu does and shows it at once (no fade), then runs one
    // frame so the layer is on stage. False when the scene could not be built.
    bool startRun(bool fromCheckpoint = false, bool tutorialDone = true) {
        if (tutorialDone) markTutorialDone();
        GameScene* scene = GameScene::create(fromCheckpoint);
        if (scene == nullptr) return false;
        platform::Director::instance().replaceScene(scene);
        frames(1);
        return GameScene::running() == scene;
    }
    // Leaves the run for an empty scene (the game scene's teardown runs).
    void leaveRun() {
        platform::Director::instance().replaceScene(platform::Scene::create());
        frames(1);
    }

    static GameScene* scene() { return GameScene::running(); }
    static GameLayer* layer() {
        GameScene* s = scene();
        return s != nullptr ? s->getLayer() : nullptr;
    }
    static Player* player() { return Player::m_instance; }
    static int16_t state() { return Player::m_instance != nullptr ? Player::m_instance->m_state : -1; }

    // --- frames ----------------------------------------------------------------------------------
    // One frame as the desktop host runs it: the tilt sample, then the frame.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            platform::Accelerometer::instance().deliver(m_tilt.x, m_tilt.y, m_tilt.z);
            platform::Director::instance().mainLoop(dt);
        }
    }
    // Frames until the journey reaches `wanted` (true) or `limit` frames passed (false).
    bool framesUntilState(int16_t wanted, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (state() == wanted) return true;
            frames(1);
        }
        return state() == wanted;
    }

    // --- input -----------------------------------------------------------------------------------
    // The accelerometer sample delivered every frame from now on (g units; upright is 0 -1 0).
    void tilt(double x, double y, double z) { m_tilt = {x, y, z}; }

    // Host touch calls in view coordinates (points of the portrait surface, y down), stamped
    // with the frame clock as the hosts do.
    void touchDown(intptr_t id, platform::Vec2 view) { send(0, id, view); }
    void touchMove(intptr_t id, platform::Vec2 view) { send(1, id, view); }
    void touchUp(intptr_t id, platform::Vec2 view) { send(2, id, view); }
    void touchCancel(intptr_t id, platform::Vec2 view) { send(3, id, view); }

    // A drag from `from` to `to` over `frameCount` frames (0: down and up in one frame).
    void drag(intptr_t id, platform::Vec2 from, platform::Vec2 to, int frameCount) {
        touchDown(id, from);
        for (int i = 1; i <= frameCount; ++i) {
            frames(1);
            const float t = float(i) / float(frameCount);
            touchMove(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        touchUp(id, to);
    }

    // The view point that steers the avatar towards a world point, by the player's own mapping
    // (the view's two components are read crossed) and the current camera centre.
    static platform::Vec2 viewForWorld(b2Vec2 world) {
        const platform::Size win = platform::Director::instance().getWinSize();
        float cx = 0, cy = 0, cz = 0;
        if (layer() != nullptr) layer()->getCamera()->getCenterXYZ(&cx, &cy, &cz);
        return {world.y - cy + win.height / 2, world.x - cx + win.width / 2};
    }
    // The view point of a GL (scene) point.
    static platform::Vec2 viewOf(platform::Vec2 gl) { return platform::Director::instance().convertToUI(gl); }

    // --- drawing ---------------------------------------------------------------------------------
    bool hasGL() const { return m_renderer != nullptr; }
    // The last drawn frame as a PNG; false without GL.
    bool screenshot(const std::string& path) { return m_renderer != nullptr && m_renderer->screenshot(path); }
    // Draws the running scene as it is now, without stepping anything; false without GL.
    bool drawOnly() {
        platform::Scene* shown = platform::Director::instance().getRunningScene();
        if (m_renderer == nullptr || shown == nullptr) return false;
        m_renderer->beginFrame(platform::Color4B{0, 0, 0, 255});
        shown->visit(*m_renderer, platform::AffineTransform::identity());
        m_renderer->endFrame();
        return true;
    }
    bool surfacePixels(std::vector<uint8_t>& rgba) {
        int w = 0, h = 0;
        return m_renderer != nullptr && m_renderer->readSurfacePixels(rgba, &w, &h);
    }
    // The GL context dies and a new one comes, as when a phone sleeps: the host then runs the
    // game's surface initialisation again (textures reloaded, strips handed their textures).
    bool loseContext() {
        if (!m_renderer) return false;
        m_context.reset();
        m_context = platform::EglSurfacelessContext::create(kSurfaceWidth, kSurfaceHeight);
        if (!m_context) return false;
        m_renderer->contextRecreated(*m_context);
        nativeInit(kSurfaceWidth, kSurfaceHeight);
        return true;
    }
    const std::string& scratch() const { return m_dir; }

    struct t_tilt {
        double x = 0, y = -1, z = 0;
    };

    std::string m_dir;
    std::vector<t_hostCall> m_hostCalls;
    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_renderer;
    bool m_viewAttached = false;
    t_tilt m_tilt;

private:
    void send(int phase, intptr_t id, platform::Vec2 view) {
        platform::TouchDispatcher& d = platform::TouchDispatcher::instance();
        const double now = platform::Director::instance().getFrameClock();
        if (phase == 0) d.handleTouchesBegin(1, &id, &view.x, &view.y, now);
        if (phase == 1) d.handleTouchesMove(1, &id, &view.x, &view.y, now);
        if (phase == 2) d.handleTouchesEnd(1, &id, &view.x, &view.y, now);
        if (phase == 3) d.handleTouchesCancel(1, &id, &view.x, &view.y, now);
    }
};

}  // namespace world_test
