// The steps both hosts take around the game module's life: the surface hooks bound to the
// platform's GL view, going to the background and back, and the release of the game, its input receivers and
// the caches at the end. Header only, so each host links it without a library of its own. Does not own a GL
// context or a window (each host does) and does not shut the sound device.
#pragma once

#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/gl/GLView.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/NativeInit.h"

namespace host {

// The game's surface steps, done through the platform's GL view.
inline void installSurfaceHooks() {
    t_surfaceHooks hooks;
    hooks.hasView = [] { return platform::GLView::shared() != nullptr; };
    hooks.attachView = [](int width, int height) { platform::GLView::attach(width, height); };
    hooks.reloadTextures = [] {
        if (platform::GLView* view = platform::GLView::shared())
            platform::logLine("textures reloaded: %zu\n", view->reloadTextures());
    };
    hooks.restoreGLDefaults = [] {
        if (platform::GLView* view = platform::GLView::shared()) view->restoreDefaults();
    };
    setSurfaceHooks(std::move(hooks));
}

// The app leaves the screen: the fingers that were down are cancelled, as a phone does, the
// scene runner pauses and every sound pauses with it, so nothing plays behind other apps.
inline void enterBackground() {
    platform::TouchDispatcher::instance().cancelAllTouches();
    if (platform::Application* app = platform::Application::sharedApplication())
        app->applicationDidEnterBackground();
    pauseSound();
}

// Back on the screen: the scene runner and the sounds go on where they stopped.
inline void enterForeground() {
    if (platform::Application* app = platform::Application::sharedApplication())
        app->applicationWillEnterForeground();
    unpauseSound();
}

// The scene ends and the game's services go, then the hooks, the input receivers and the
// caches. The GL view stays attached: the host detaches it with its context current.
inline void releaseGame() {
    platform::Director::instance().end();
    nativeShutdown();
    setSurfaceHooks({});
    platform::TouchDispatcher::instance().reset();
    platform::Accelerometer::instance().reset();
    platform::FrameCache::instance().removeAll();
    platform::TextureCache::instance().removeAll();
    platform::AutoreleasePool::drain();
}

}  // namespace host
