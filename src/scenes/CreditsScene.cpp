/*
 * Shows one still picture, picked by language and device, with a drifting back button over it.
 * scene() wraps the layer from node(), init() builds the children and schedules updateScene(), and
 * that moves the button until onExit() takes everything down. The layer holds its own reference to
 * the picture's texture from init() to onExit(). The button's callback hands over to the options
 * scene through SceneFactory.
 */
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
#include "src/scenes/FrontEndButtons.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/SceneFactory.h"

platform::Scene* CreditsScene::scene() {
    return sceneHolding(&CreditsScene::node);
}

CreditsScene* CreditsScene::node() {
    CreditsScene* layer = new CreditsScene();
    return keepIfBuilt(layer, layer->init());
}

CreditsScene::~CreditsScene() {
    // Still set only when onExit() has not run since init(), because onExit() gives up the
    // reference and nulls the pointer.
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
        // This reference is paired with exactly one release, in onExit() or in the destructor.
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

    FrontEndButtons::addUprightTurner(this, {m_backItem.node});
    FrontEndButtons::startAtHome(m_backItem);
    schedule(&CreditsScene::updateScene);
    return true;
}

void CreditsScene::onExit() {
    Layer::onExit();
    unschedule(&CreditsScene::updateScene);
    removeAllChildrenWithCleanup(true);
    // The button left with the children, but m_backItem stays. With a null node, follow() skips
    // the move.
    m_backItem.node = nullptr;
    if (m_creditTexture != nullptr) {
        // The cache lets go first, while the layer's own reference still keeps the texture valid
        // for the call.
        platform::TextureCache::instance().removeTexture(m_creditTexture);
        m_creditTexture->release();
        m_creditTexture = nullptr;
    }
}

void CreditsScene::updateScene(float dt) {
    FrontEndButtons::follow(m_backItem, dt);
}

void CreditsScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    SceneFactory::fadeTo(SceneFactory::optionScene());
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
