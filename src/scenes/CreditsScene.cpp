#include "src/scenes/CreditsScene.h"

#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Menu.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/audio/SoundMgr.h"
#include "src/scenes/SceneFactory.h"
#include "src/ui/RotatingLabel.h"

platform::Scene* CreditsScene::scene() {
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    if (CreditsScene* layer = node()) scene->addChild(layer);
    return scene;
}

CreditsScene* CreditsScene::node() {
    CreditsScene* layer = new CreditsScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CreditsScene::~CreditsScene() {
    if (m_creditTexture != nullptr) m_creditTexture->release();
}

std::string CreditsScene::pictureName() {
    return "credit-" + getLanguage() + (isiPad() ? "-hd.png" : ".png");
}

bool CreditsScene::init() {
    if (!Layer::init()) return false;
    const platform::Size win = platform::Director::instance().getWinSize();

    m_creditTexture = platform::TextureCache::instance().addImage(pictureName());
    if (m_creditTexture != nullptr) {
        m_creditTexture->retain();
        if (platform::Sprite* picture = platform::Sprite::createWithTexture(m_creditTexture)) {
            picture->setPosition(win.width / 2, win.height / 2);
            // The picture is portrait, as the phone is held.
            picture->setRotation(-90);
            addChild(picture);
        }
    }

    m_backItem.node = Util::createButton(this, &CreditsScene::menuReturnToMainCallback, "mp_icon_s.png",
                                         "mp_icon_s_clk.png", "mp_icon_s.png", true);
    Util::setupBasicButton(m_backItem, b2Vec2(50, 280), "mp_i_back.png", "icon_back.png", b2Vec2(0, 0));
    if (platform::Menu* menu = platform::Menu::create(m_backItem.node)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }

    // Keeps the button upright however the device is held.
    RotatingLabel* turner = new RotatingLabel();
    turner->init(true, {m_backItem.node});
    turner->setFollowAccelerometer(true);
    addChild(turner);

    m_backItem.from = m_backItem.base;
    m_backItem.to = m_backItem.base;
    // A huge step ends the first leg at once, so the drift starts from home.
    m_backItem.update(100.0f);
    schedule(&CreditsScene::updateScene);
    return true;
}

void CreditsScene::onExit() {
    Layer::onExit();
    unschedule(&CreditsScene::updateScene);
    removeAllChildrenWithCleanup(true);
    m_backItem.node = nullptr;
    if (m_creditTexture != nullptr) {
        platform::TextureCache::instance().removeTexture(m_creditTexture);
        m_creditTexture->release();
        m_creditTexture = nullptr;
    }
}

void CreditsScene::updateScene(float dt) {
    m_backItem.update(dt);
    if (m_backItem.node != nullptr) m_backItem.node->setPosition(m_backItem.getPosition());
}

void CreditsScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    SceneFactory::fadeTo(SceneFactory::optionScene());
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
