#include "src/scenes/StoryScene.h"

#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/SceneFactory.h"

platform::Scene* StoryScene::scene(int panel) {
    StoryScene* layer = new StoryScene();
    if (!keepIfBuilt(layer, layer->init(panel))) return nullptr;
    return sceneHolding([layer] { return layer; });
}

StoryScene::~StoryScene() {
    removeAllChildrenWithCleanup(true);
    if (m_panelTexture != nullptr) {
        platform::TextureCache::instance().removeTexture(m_panelTexture);
        m_panelTexture->release();
    }
}

std::string StoryScene::panelFileName(int panel) {
    const std::string number = panel == 0 ? "01" : "02";
    const int32_t type = getDeviceType();
    if ((type == 1 || type == 2) && ZoruGlobal::m_contentScaleFactor > 1)
        return "comic_iphoneHD_" + number + ".png";
    if (type == 0) return "comic_ipad_" + number + ".png";
    return "comic_iphoneSD_" + number + ".png";
}

bool StoryScene::init(int panel) {
    m_panel = panel;
    if (!Layer::init()) return false;
    if (panel < 0 || panel >= kPanelCount) {
        platform::logLine("story panel %d does not exist\n", panel);
        return false;
    }
    const platform::Size win = platform::Director::instance().getWinSize();

    // A missing picture leaves the panel black; it still moves on, so the player is not stuck.
    m_panelTexture = platform::TextureCache::instance().addImage(panelFileName(panel));
    if (m_panelTexture != nullptr) {
        m_panelTexture->retain();
        if (platform::Sprite* picture = platform::Sprite::createWithTexture(m_panelTexture)) {
            picture->setPosition(win.width / 2, win.height / 2);
            // The panels are portrait, as the phone is held.
            picture->setRotation(-90);
            addChild(picture, 0);
        }
    }

    setTouchEnabled(true);
    if (panel == 0) {
        SoundMgr::Instance()->playMusic(MUSIC_COMIC);
        schedule(&StoryScene::onChangeScene, kFirstPanelTime);
    } else {
        // The comic's music goes on from the first panel.
        schedule(&StoryScene::onChangeScene, kSecondPanelTime);
    }
    return true;
}

void StoryScene::registerWithTouchDispatcher() {
    platform::TouchDispatcher::instance().addStandardDelegate(this, 0);
}

void StoryScene::ccTouchesEnded(const platform::TouchSet& touches) {
    (void)touches;
    leavePanel();
}

void StoryScene::onChangeScene(float dt) {
    (void)dt;
    leavePanel();
}

void StoryScene::leavePanel() {
    unschedule(&StoryScene::onChangeScene);
    setTouchEnabled(false);
    // A touch and the timer in the same frame both arrive here; only the first leaves.
    if (m_left) return;
    m_left = true;

    platform::Scene* next = nullptr;
    if (m_panel == 0) {
        platform::logLine("change Scene\n");
        next = scene(1);
    } else if (UserPref::Instance()->getIsDoneTutorialZone()) {
        next = SceneFactory::gameScene(false);
    } else {
        platform::logLine("change Scene\n");
        next = HowToScene::scene(1, HowToScene::END_CALLBACK_NEW_RUN);
    }
    // This panel listens to nothing any more: when what follows cannot be built, the menu is
    // the way out rather than a panel that never moves on.
    if (next == nullptr) {
        platform::logLine("story: what follows panel %d cannot be shown; back to the menu\n", m_panel);
        next = SceneFactory::mainMenuScene(true);
    }
    SceneFactory::fadeTo(next);
}
