/*
 * Builds a one-button screen in init(), animates it from updateScene() and takes it apart in
 * onExit(). The sheet's frames have to be loaded before the backdrop and the caption are made from
 * them, and their names are dropped once everything stands. onExit() removes the children before
 * the sheet's texture and clears what pointed into them. Only init() builds the content, so a
 * layer that has been left cannot be shown again; a new one is needed.
 */
#include "src/scenes/TutorialFinScene.h"

#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Menu.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/FrontEndButtons.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/SceneFactory.h"

namespace {

// The suffix goes between base name and extension, so a tablet loads
// UIPack005_tutorialfin-hd.plist. init() and onExit() both ask here, which keeps the key of the
// removed texture equal to the name it was loaded under.
std::string sheetFile(const char* extension) {
    return std::string(TutorialFinScene::kSheetBase) + (isiPad() ? "-hd" : "") + extension;
}

}  // namespace

platform::Scene* TutorialFinScene::scene() {
    TutorialFinScene* layer = node();
    if (layer == nullptr) return nullptr;
    return sceneHolding([layer] { return layer; });
}

TutorialFinScene* TutorialFinScene::node() {
    TutorialFinScene* layer = new TutorialFinScene();
    return keepIfBuilt(layer, layer->init());
}

TutorialFinScene::~TutorialFinScene() = default;

std::string TutorialFinScene::captionName() {
    return "congratulation-" + getLanguage() + ".png";
}

bool TutorialFinScene::init() {
    if (!Layer::init()) return false;
    const platform::Size win = platform::Director::instance().getWinSize();

    platform::FrameCache::instance().addSpriteFramesWithFile(sheetFile(".plist"));
    platform::SpriteSheet* sheet = nullptr;
    platform::SpriteSheet* addSheet = nullptr;
    // Fills both sheet pointers, so it has to run before the sea and the caption, which go into
    // the first, and the jellies, which go into the second.
    FrontEndBackdrop::addSheets(this, sheetFile(".png"), sheet, addSheet);
    FrontEndBackdrop::tileSea(sheet, win);
    const bool advanced = UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
    FrontEndBackdrop::addJellies(m_jellies, addSheet, win, kJellyCount, 0.0f, advanced);

    // A language without a caption picture leaves m_caption null; the screen still opens and the
    // home button still leads out.
    m_caption = FrontEndBackdrop::sheetSprite(sheet, captionName().c_str());
    if (m_caption != nullptr) {
        // A fifth of the width from the left edge: x = 96 on a window 480 wide.
        m_caption->setPosition(win.width / 5, win.height / 2);
        // Written across the portrait phone.
        m_caption->setRotation(-90);
    }

    m_homeItem.node = Util::createButton(this, &TutorialFinScene::menuReturnToMainCallback, "mp_icon_s.png",
                                         "mp_icon_s_clk.png", "mp_icon_s.png", true);
    Util::setupBasicButton(m_homeItem, b2Vec2(330, 168), "ps_i_home.png", "icon_home.png", b2Vec2(0, 0));
    if (platform::Menu* menu = platform::Menu::create(m_homeItem.node)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }
    FrontEndButtons::addUprightTurner(this, {m_homeItem.node});

    FrontEndButtons::startAtHome(m_homeItem);
    schedule(&TutorialFinScene::updateScene);
    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    SoundMgr::Instance()->playMusic(MUSIC_THEME);
    // From now on the story leads straight into runs and the pages offer the replay.
    UserPref::Instance()->setDoneTutorialZone();
    return true;
}

void TutorialFinScene::onExit() {
    Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // What pointed into the removed tree is gone with it.
    m_jellies.clear();
    m_caption = nullptr;
    m_homeItem.node = nullptr;
    platform::TextureCache::instance().removeTextureForKey(sheetFile(".png"));
}

void TutorialFinScene::updateScene(float dt) {
    FrontEndBackdrop::pulse(m_jellies, dt);
    FrontEndButtons::follow(m_homeItem, dt);
}

void TutorialFinScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    // The menu's theme is playing already: this screen started it.
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
