#include "src/app/NativeInit.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "src/app/AppDelegate.h"
#include "src/app/DeviceUtil.h"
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
    return designSizeForSurface(width, height, isiPad());
}

platform::Size designSizeForSurface(int width, int height, bool tablet) {
    // The phones the layout was drawn for.
    static constexpr platform::Size kPhone[] = {{320, 480}, {320, 534}, {320, 570}};
    // Twice those: a tablet shows the double-size art, which is drawn for twice a phone's window
    // (full-screen pictures span exactly that), so a squarer tablet gets bars rather than a
    // window wider than its pictures.
    static constexpr platform::Size kTablet[] = {{640, 960}, {640, 1068}, {640, 1140}};
    if (!tablet && width == 480 && height == 800) return kPhone[1];
    if (!tablet && width == 480 && height == 854) return kPhone[2];
    if (width <= 0 || height <= 0) return tablet ? kTablet[0] : kPhone[0];

    // The shape nearest the surface's leaves the thinnest bars; shapes compare as ratios, so
    // a surface half again as tall is as far from one as a surface two thirds as tall.
    const double shape = std::log(static_cast<double>(height) / width);
    const platform::Size* best = nullptr;
    double bestDistance = 0;
    auto consider = [&](const platform::Size& size) {
        const double distance = std::fabs(std::log(static_cast<double>(size.height) / size.width) - shape);
        if (best == nullptr || distance < bestDistance) {
            best = &size;
            bestDistance = distance;
        }
    };
    if (tablet)
        for (const platform::Size& size : kTablet) consider(size);
    else
        for (const platform::Size& size : kPhone) consider(size);
    return *best;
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
