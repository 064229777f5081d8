#include "src/app/NativeInit.h"

#include <memory>
#include <utility>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "src/app/AppDelegate.h"
#include "src/app/GameScene.h"
#include "src/world/GameLayer.h"
#include "src/world/Player.h"

namespace {

struct t_nativeState {
    t_surfaceHooks hooks;
    bool viewAttached = false;
    std::unique_ptr<AppDelegate> app;
};

t_nativeState& state() {
    static t_nativeState s;
    return s;
}

bool hasView() {
    const t_nativeState& s = state();
    return s.hooks.hasView ? s.hooks.hasView() : s.viewAttached;
}

}  // namespace

void setSurfaceHooks(t_surfaceHooks hooks) {
    state().hooks = std::move(hooks);
}

platform::Size designSizeForSurface(int width, int height) {
    if (width == 480 && height == 800) return {320, 534};
    if (width == 480 && height == 854) return {320, 570};
    return {320, 480};
}

void nativeInit(int width, int height) {
    t_nativeState& s = state();
    if (hasView()) {
        // The surface was recreated (the device slept, say): the old GL names are gone.
        if (s.hooks.reloadTextures) {
            s.hooks.reloadTextures();
        } else {
            platform::TextureCache::instance().reloadAllTextures();
        }
        if (s.hooks.restoreGLDefaults) s.hooks.restoreGLDefaults();
        if (s.app) reloadLLRRTexInGame();
        return;
    }

    platform::Director& director = platform::Director::instance();
    director.setSurfaceSize(width, height);
    const platform::Size design = designSizeForSurface(width, height);
    director.setDesignSize(design.width, design.height);
    if (s.hooks.attachView) s.hooks.attachView(width, height);
    s.viewAttached = true;
    platform::logLine(" size %d %d\n", width, height);

    s.app = std::make_unique<AppDelegate>();
    s.app->run();
}

void reloadLLRRTexInGame() {
    if (Player::m_instance == nullptr || platform::Director::instance().getRunningScene() == nullptr) return;
    // A game in progress: its layer hands the strip renderers their textures again.
    GameScene* scene = GameScene::running();
    if (scene != nullptr && scene->getLayer() != nullptr) scene->getLayer()->returnFromBackground();
}

AppDelegate* getAppDelegate() {
    return state().app.get();
}

void nativeShutdown() {
    t_nativeState& s = state();
    s.app.reset();
    s.viewAttached = false;
}
