#include "src/scenes/OptionScene.h"

#include <cmath>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Menu.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilMath.h"
#include "src/app/UtilRandom.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/SceneFactory.h"
#include "src/ui/RotatingLabel.h"

namespace {

std::string sheetFile(const char* extension) {
    return std::string(OptionScene::kSheetBase) + (isiPad() ? "-hd" : "") + extension;
}

void wanderFromHome(Util::t_menuItemData& item) {
    item.from = item.base;
    item.to = item.base;
    // A huge step ends the first leg at once, so the drift starts from home.
    item.update(100.0f);
}

void placeAtWander(Util::t_menuItemData& item, float dt) {
    item.update(dt);
    if (item.node != nullptr) item.node->setPosition(item.getPosition());
}

}  // namespace

platform::Scene* OptionScene::scene() {
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    if (OptionScene* layer = node()) scene->addChild(layer);
    return scene;
}

OptionScene* OptionScene::node() {
    OptionScene* layer = new OptionScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

OptionScene::~OptionScene() = default;

const char* OptionScene::controlIconName(int controlType) {
    return controlType == 1 ? "mp_i_cntl_vpad.png" : "mp_i_cntl_touch.png";
}

const char* OptionScene::musicIconName(unsigned volume) {
    return volume != 0 ? "mp_i_music_on.png" : "mp_i_music_off.png";
}

const char* OptionScene::soundIconName(unsigned volume) {
    return volume != 0 ? "mp_i_sounds_on.png" : "mp_i_sounds_off.png";
}

bool OptionScene::init() {
    if (!Layer::init()) return false;

    platform::FrameCache::instance().addSpriteFramesWithFile(sheetFile(".plist"));
    platform::SpriteSheet* sheet = platform::SpriteSheet::create(sheetFile(".png"));
    platform::SpriteSheet* addSheet = platform::SpriteSheet::create(sheetFile(".png"));
    if (sheet != nullptr && addSheet != nullptr) {
        addSheet->setBlendFunc(platform::BlendFunc::additive());
        sheet->setPosition(0, 0);
        addSheet->setPosition(0, 0);
        addChild(sheet);
        addChild(addSheet);
        buildBackground(sheet, addSheet);
    }
    buildButtons();

    schedule(&OptionScene::updateScene);
    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    return true;
}

void OptionScene::buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const float overlap = isiPad() ? 5.0f : 2.5f;

    if (platform::SpriteFrame* tile = platform::FrameCache::instance().spriteFrameByName("mp_bg.png")) {
        const platform::Size size = tile->getRect().size;
        const int rows = static_cast<int>(win.height / size.height + 1);
        const int columns = static_cast<int>(win.width / size.width + 1);
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(tile);
                sprite->setPosition(size.width / 2 + (size.width - overlap) * j,
                                    size.height / 2 + (size.height - overlap) * i);
                sheet->addChild(sprite);
            }
        }
    }

    const bool advanced = UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
    const char* jellyFrame = advanced ? "mp_advanced_jelly.png" : "mp_jelly.png";
    m_jellies.reserve(kJellyCount);
    for (int i = 0; i < kJellyCount; ++i) {
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(jellyFrame);
        if (sprite == nullptr) break;
        t_mpJellyData jelly;
        jelly.sprite = sprite;
        const float x = Util::rand_float(0.0f, win.width);
        const float y = Util::rand_float(0.0f, win.height);
        sprite->setPosition(x, y);
        jelly.minScale = Util::rand_float(0.3f, 1.0f);
        jelly.maxScale = jelly.minScale + Util::rand_float(0.5f, 0.8f);
        jelly.phase = Util::rand_float(0.0f, 1.0f);
        jelly.speed = Util::rand_float(0.5f, 1.0f);
        addSheet->addChild(sprite);
        m_jellies.push_back(jelly);
    }
    updateJellies(0.0f);
}

void OptionScene::buildButtons() {
    UserPref* profile = UserPref::Instance();
    const b2Vec2 noOffset(0.0f, 0.0f);
    auto button = [this](void (OptionScene::*handler)(platform::Ref*)) {
        return Util::createButton(this, handler, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png", true);
    };

    m_homeItem.node = button(&OptionScene::menuReturnToMainCallback);
    Util::setupBasicButton(m_homeItem, b2Vec2(420, 270), "ps_i_home.png", "icon_home.png", noOffset);
    m_creditsItem.node = button(&OptionScene::menuCreditsCallback);
    Util::setupBasicButton(m_creditsItem, b2Vec2(340, 160), "mp_i_credit.png", "icon_credits.png", noOffset);
    m_controlItem.node = button(&OptionScene::menuChangeControlType);
    m_controlIcon =
        Util::setupBasicButton(m_controlItem, b2Vec2(100, 160), controlIconName(profile->getControlType()),
                               "icon_controls.png", noOffset);
    m_musicItem.node = button(&OptionScene::menuChangeMusicVol);
    m_musicIcon = Util::setupBasicButton(m_musicItem, b2Vec2(260, 160), musicIconName(profile->getMusicVol()),
                                         "icon_music.png", noOffset);
    m_soundItem.node = button(&OptionScene::menuChangeEffectVol);
    m_soundIcon = Util::setupBasicButton(m_soundItem, b2Vec2(180, 160),
                                         soundIconName(profile->getEffectVol()), "icon_sounds.png", noOffset);

    platform::Menu* menu = platform::Menu::create(m_homeItem.node, m_creditsItem.node, m_controlItem.node,
                                                  m_musicItem.node, m_soundItem.node);
    if (menu != nullptr) {
        menu->setPosition(0, 0);
        addChild(menu);
    }

    // Keeps the buttons upright however the device is held.
    RotatingLabel* turner = new RotatingLabel();
    turner->init(
        true, {m_homeItem.node, m_creditsItem.node, m_controlItem.node, m_musicItem.node, m_soundItem.node});
    turner->setFollowAccelerometer(true);
    addChild(turner);

    for (Util::t_menuItemData* item :
         {&m_homeItem, &m_creditsItem, &m_controlItem, &m_musicItem, &m_soundItem})
        wanderFromHome(*item);
}

void OptionScene::onExit() {
    Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // What pointed into the removed tree is gone with it.
    m_jellies.clear();
    m_controlIcon = m_musicIcon = m_soundIcon = nullptr;
    for (Util::t_menuItemData* item :
         {&m_homeItem, &m_creditsItem, &m_controlItem, &m_musicItem, &m_soundItem})
        item->node = nullptr;
    platform::TextureCache::instance().removeTextureForKey(sheetFile(".png"));
}

void OptionScene::updateJellies(float dt) {
    for (t_mpJellyData& jelly : m_jellies) {
        const float rate = jelly.phase < 0.5f ? 1.0f : 0.5f;
        jelly.phase += dt * rate * jelly.speed * 0.5f;
        if (jelly.phase >= 1.0f) jelly.phase = 0.0f;
        const float swell = std::sin(Util::radians(jelly.phase * 180.0f));
        jelly.sprite->setScale(jelly.minScale + (jelly.maxScale - jelly.minScale) * swell);
        jelly.sprite->setOpacity(static_cast<uint8_t>((0.3f + 0.7f * swell) * 255.0f));
    }
}

void OptionScene::updateScene(float dt) {
    updateJellies(dt);
    for (Util::t_menuItemData* item :
         {&m_homeItem, &m_creditsItem, &m_controlItem, &m_musicItem, &m_soundItem})
        placeAtWander(*item, dt);
}

void OptionScene::showIcon(platform::Sprite* icon, const char* frameName) {
    if (icon == nullptr) return;
    // The screen's own list is dropped by now: the toggle icons live in a resident sheet.
    if (platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(frameName))
        icon->setDisplayFrame(frame);
}

void OptionScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    // Back from the options the menu's music is already playing.
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuCreditsCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    SceneFactory::fadeTo(SceneFactory::creditsScene());
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuChangeControlType(platform::Ref* sender) {
    (void)sender;
    UserPref* profile = UserPref::Instance();
    profile->flipControlType();
    showIcon(m_controlIcon, controlIconName(profile->getControlType()));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuChangeMusicVol(platform::Ref* sender) {
    (void)sender;
    UserPref* profile = UserPref::Instance();
    profile->flipMusicVol();
    showIcon(m_musicIcon, musicIconName(profile->getMusicVol()));
    SoundMgr::Instance()->updateSetting(true);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuChangeEffectVol(platform::Ref* sender) {
    (void)sender;
    UserPref* profile = UserPref::Instance();
    profile->flipEffectVol();
    showIcon(m_soundIcon, soundIconName(profile->getEffectVol()));
    // The press sound below then plays at the new level.
    SoundMgr::Instance()->updateSetting(true);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
