/*
 * Builds a front-end screen once in init and then reacts to two things: a scheduled tick that
 * moves the jellies and buttons, and button presses. The three toggle handlers flip a value in the
 * shared profile and read it back to pick the icon, and the two audio ones then update the sound
 * manager; the other two handlers change scene through SceneFactory. This screen's frame names are
 * registered only while init runs, so later icon swaps need frames that stay loaded. onExit
 * empties the layer and nulls its button and icon pointers.
 */
#include "src/scenes/OptionScene.h"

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
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/FrontEndButtons.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/SceneFactory.h"

namespace {

// One rule for the name keeps loading and releasing in step, since init and onExit must use the
// same string. With ".plist" a tablet gets UIPack004_option-hd.plist and other devices
// UIPack004_option.plist.
std::string sheetFile(const char* extension) {
    return std::string(OptionScene::kSheetBase) + (isiPad() ? "-hd" : "") + extension;
}

}  // namespace

platform::Scene* OptionScene::scene() {
    return sceneHolding(&OptionScene::node);
}

OptionScene* OptionScene::node() {
    OptionScene* layer = new OptionScene();
    return keepIfBuilt(layer, layer->init());
}

OptionScene::~OptionScene() = default;

// Only 1 picks the vpad picture; 0 or any other value falls back to touch.
const char* OptionScene::controlIconName(int controlType) {
    return controlType == 1 ? "mp_i_cntl_vpad.png" : "mp_i_cntl_touch.png";
}

// Any volume other than zero counts as on: 1 and 80 give the same picture, and 0 alone gives the
// off one.
const char* OptionScene::musicIconName(unsigned volume) {
    return volume != 0 ? "mp_i_music_on.png" : "mp_i_music_off.png";
}

const char* OptionScene::soundIconName(unsigned volume) {
    return volume != 0 ? "mp_i_sounds_on.png" : "mp_i_sounds_off.png";
}

bool OptionScene::init() {
    if (!Layer::init()) return false;

    platform::FrameCache::instance().addSpriteFramesWithFile(sheetFile(".plist"));
    platform::SpriteSheet* sheet = nullptr;
    platform::SpriteSheet* addSheet = nullptr;
    // Without the sheets there is no sea and there are no jellies, but the buttons are still built
    // and init still succeeds, so the player can leave the screen.
    if (FrontEndBackdrop::addSheets(this, sheetFile(".png"), sheet, addSheet)) buildBackground(sheet, addSheet);
    buildButtons();

    schedule(&OptionScene::updateScene);
    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    return true;
}

void OptionScene::buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet) {
    const platform::Size win = platform::Director::instance().getWinSize();
    FrontEndBackdrop::tileSea(sheet, win);
    const bool advanced = UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
    FrontEndBackdrop::addJellies(m_jellies, addSheet, win, kJellyCount, 0.0f, advanced);
}

void OptionScene::buildButtons() {
    UserPref* profile = UserPref::Instance();
    const b2Vec2 noOffset(0.0f, 0.0f);
    // All five buttons share the same round pictures and differ only in their handler; the icon on
    // top comes from setupBasicButton.
    auto button = [this](void (OptionScene::*handler)(platform::Ref*)) {
        return Util::createButton(this, handler, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png", true);
    };

    // The lower row sits at y 160 in steps of 80: control 100, sound 180, music 260, credits 340.
    // Home is one step further at x 420, raised to y 270.
    m_homeItem.node = button(&OptionScene::menuReturnToMainCallback);
    Util::setupBasicButton(m_homeItem, b2Vec2(420, 270), "ps_i_home.png", "icon_home.png", noOffset);
    m_creditsItem.node = button(&OptionScene::menuCreditsCallback);
    Util::setupBasicButton(m_creditsItem, b2Vec2(340, 160), "mp_i_credit.png", "icon_credits.png", noOffset);
    m_controlItem.node = button(&OptionScene::menuChangeControlType);
    // The returned icon sprite is kept for the three toggles because their handlers swap its frame
    // later; home and credits keep the icon they start with.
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

    FrontEndButtons::addUprightTurner(
        this, {m_homeItem.node, m_creditsItem.node, m_controlItem.node, m_musicItem.node, m_soundItem.node});

    for (Util::t_menuItemData* item :
         {&m_homeItem, &m_creditsItem, &m_controlItem, &m_musicItem, &m_soundItem})
        FrontEndButtons::startAtHome(*item);
}

// Nothing rebuilds the children on a later entry, so a layer that has left the stage would come
// back empty; each visit needs a new one from scene().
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

void OptionScene::updateScene(float dt) {
    FrontEndBackdrop::pulse(m_jellies, dt);
    for (Util::t_menuItemData* item :
         {&m_homeItem, &m_creditsItem, &m_controlItem, &m_musicItem, &m_soundItem})
        FrontEndButtons::follow(*item, dt);
}

void OptionScene::showIcon(platform::Sprite* icon, const char* frameName) {
    // The icon pointers are null once onExit has run.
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
    // The credits scene is made before fadeTo runs, and the press sound follows even if the result
    // was null.
    SceneFactory::fadeTo(SceneFactory::creditsScene());
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuChangeControlType(platform::Ref* sender) {
    (void)sender;
    UserPref* profile = UserPref::Instance();
    // The flip comes first and the value is read back, so the icon shows what the profile really
    // holds.
    profile->flipControlType();
    showIcon(m_controlIcon, controlIconName(profile->getControlType()));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void OptionScene::menuChangeMusicVol(platform::Ref* sender) {
    (void)sender;
    UserPref* profile = UserPref::Instance();
    profile->flipMusicVol();
    showIcon(m_musicIcon, musicIconName(profile->getMusicVol()));
    // Follows the flip, so the sound manager is told when the profile already holds the new
    // volume.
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
