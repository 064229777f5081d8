/*
 * Shows the title picture, loads the shared frame lists inside init, and hands over to the main
 * menu. The timer and the touch handler both end in changeScene, which shuts off the two triggers
 * before it starts the fade. The layer holds its own reference to the picture's texture and drops
 * it, along with the cache entry, when it is destroyed.
 */
#include "src/app/HelloWorld.h"

#include <string>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/scenes/SceneFactory.h"

namespace {

constexpr const char* kSplashPicture = "kivostrel_480x854.png";
// The lists every later scene finds resident.
constexpr const char* kSharedSheets[] = {"normalBlend01", "additiveBlend01", "ribbon01",
                                         "outerplanets",  "UIPack000",       "UIPackAdd000"};

void preloadSheet(const std::string& base) {
    // On a tablet "ribbon01" becomes "ribbon01-hd.plist", otherwise "ribbon01.plist".
    platform::FrameCache::instance().addSpriteFramesWithFile(base + (isiPad() ? "-hd.plist" : ".plist"));
}

}  // namespace

platform::Scene* HelloWorld::scene() {
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    if (HelloWorld* layer = node()) scene->addChild(layer, 0, kLayerTag);
    authenticateLocalPlayer();
    return scene;
}

HelloWorld* HelloWorld::node() {
    HelloWorld* layer = new HelloWorld();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

HelloWorld::~HelloWorld() {
    // The sprite goes first, then the cache entry, and this layer's own reference last, which
    // keeps the pointer valid for the removeTexture call.
    removeAllChildrenWithCleanup(true);
    if (m_splashTexture != nullptr) {
        platform::TextureCache::instance().removeTexture(m_splashTexture);
        m_splashTexture->release();
    }
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    const platform::Size win = platform::Director::instance().getWinSize();

    m_splashTexture = platform::TextureCache::instance().addImage(kSplashPicture);
    if (m_splashTexture != nullptr) {
        m_splashTexture->retain();
        if (platform::Sprite* splash = platform::Sprite::createWithTexture(m_splashTexture)) {
            splash->setPosition(win.width / 2, win.height / 2);
            // The picture is portrait, as the phone is held.
            splash->setRotation(-90);
            addChild(splash, 0);
        }
    }
    setTouchEnabled(true);

    for (const char* sheet : kSharedSheets) preloadSheet(sheet);
    // Kept apart from the constant list because its name depends on the language. Asking for it
    // also settles an unset language id.
    preloadSheet(getStringPackFilename());

    schedule(&HelloWorld::onChangeScene, kSplashTime);
    return true;
}

void HelloWorld::onChangeScene(float dt) {
    (void)dt;
    changeScene();
}

void HelloWorld::ccTouchesEnded(const platform::TouchSet& touches) {
    (void)touches;
    changeScene();
}

void HelloWorld::changeScene() {
    // A touch at 0.5 s cancels the timer due at 2.0 s; if the timer comes first, touches are off
    // during the fade.
    unschedule(&HelloWorld::onChangeScene);
    setTouchEnabled(false);
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(true));
}
