/*
 * Builds one how-to page per scene and moves between pages by replacing the scene. scene() creates
 * the layer, init() loads the pictures and lays out backdrop, page, tabs and buttons, and
 * updateScene() runs the pulsing and the drift once the transition has finished. The arrow and tab
 * callbacks go through changePage(), which builds the next page with the same end action; skip and
 * tutorial leave the pages instead. The layer's pointers to sprites and buttons are borrowed from
 * its child tree, so onExit() clears them along with it.
 */
#include "src/scenes/HowToScene.h"

#include <cstdio>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilScreen.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/FrontEndButtons.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/SceneFactory.h"

namespace {

// The frame list and the sheet picture both get their names here, so they carry the same device
// suffix: "UIPack003-hd.plist" goes with "UIPack003-hd.png".
std::string sheetFile(const char* extension) {
    return std::string(HowToScene::kSheetBase) + (isiPad() ? "-hd" : "") + extension;
}

}  // namespace

platform::Scene* HowToScene::scene(int page, END_CALLBACK end) {
    HowToScene* layer = new HowToScene();
    // The layer is not yet autoreleased here, so a failed one can be deleted directly. The end
    // action is set only after init() and cannot be used inside it.
    if (!layer->init(page)) {
        delete layer;
        return nullptr;
    }
    layer->setEndCallback(end);
    layer->autorelease();
    return sceneHolding([layer] { return layer; });
}

HowToScene::~HowToScene() {
    // A page that was built but never shown (its change came while another was running) still
    // holds its picture: it leaves the cache with it.
    if (m_pageTexture != nullptr) {
        platform::TextureCache::instance().removeTexture(m_pageTexture);
        m_pageTexture->release();
    }
}

std::string HowToScene::pageFileName(int page) {
    char name[64];
    // Page 3 with the code "en" on a phone gives "h2play_pg3-en.png". A name longer than 63
    // characters would be cut short by snprintf.
    std::snprintf(name, sizeof name, "h2play_pg%d-%s%s", page, getLanguage().c_str(),
                  isiPad() ? "-hd.png" : ".png");
    return name;
}

// The order of steps matters. m_page is set first because buildButtons() and placeTabs() read it,
// the frame list is loaded before sprites are looked up by name, and the page sprite is made
// before placeTabs() measures it. A page number out of range is refused before any picture is
// loaded.
bool HowToScene::init(int page) {
    m_page = page;
    m_pageTexture = nullptr;
    if (!Layer::init()) return false;
    // There is no picture for any other page: a page built from a missing texture would show
    // tabs and arrows around nothing.
    if (page < 1 || page > kPageCount) {
        platform::logLine("how-to page %d does not exist\n", page);
        return false;
    }
    const platform::Size win = platform::Director::instance().getWinSize();

    platform::FrameCache::instance().addSpriteFramesWithFile(sheetFile(".plist"));
    m_pageTexture = platform::TextureCache::instance().addImage(pageFileName(page));
    // A valid page whose picture is missing still builds: m_pageSprite stays null and placeTabs()
    // falls back to the middle of the window.
    if (m_pageTexture != nullptr) m_pageTexture->retain();

    platform::SpriteSheet* sheet = nullptr;
    platform::SpriteSheet* addSheet = nullptr;
    // The result can be ignored, since on failure both sheets are null and the calls below then
    // add no sprites. The jelly list is still filled, with null sprites.
    FrontEndBackdrop::addSheets(this, sheetFile(".png"), sheet, addSheet);
    FrontEndBackdrop::tileSea(sheet, win);

    if (m_pageTexture != nullptr) {
        m_pageSprite = platform::Sprite::createWithTexture(m_pageTexture);
        if (m_pageSprite != nullptr) {
            m_pageSprite->setPosition(win.width / 2, win.height / 2);
            // The page is portrait, as the phone is held.
            m_pageSprite->setRotation(-90);
            addChild(m_pageSprite);
        }
    }

    // The game mode only picks which jelly picture is used; count and movement stay the same.
    const bool advanced = UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
    FrontEndBackdrop::addJellies(m_jellies, addSheet, win, kJellyCount, 0.0f, advanced);

    buildButtons(win);
    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    FrontEndButtons::startAtHome(m_tutorialItem);
    // Replaying the tutorial means nothing before it has been played once.
    if (!UserPref::Instance()->getIsDoneTutorialZone() && m_tutorialItem.node != nullptr)
        m_tutorialItem.node->setVisible(false);
    return true;
}

void HowToScene::buildButtons(const platform::Size& win) {
    m_prevItem.node = Util::createButton(this, &HowToScene::menuPrevCallback, "h2play_arrow.png",
                                         "h2play_arrow_p.png", "*h2play_arrow.png", true);
    m_nextItem.node = Util::createButton(this, &HowToScene::menuNextCallback, "h2play_arrow.png",
                                         "h2play_arrow_p.png", "*h2play_arrow.png", true, false, true);
    m_skipItem.node = Util::createButton(this, &HowToScene::menuSkipCallback, "h2play_skip.png",
                                         "h2play_skip_p.png", "h2play_skip.png", true);
    // The item is held by reference, so the loop below works on the layer's own members and not on
    // copies.
    struct t_placed {
        Util::t_menuItemData& item;
        platform::Vec2 design;
        bool hidden;
    };
    // Hiding the previous arrow on page 1 and the next arrow on page 9 keeps the player from
    // asking for page 0 or 10, which init() refuses.
    const t_placed placed[] = {
        {m_prevItem, {50, 160}, m_page == 1},
        {m_nextItem, {435, 160}, m_page == kPageCount},
        {m_skipItem, {435, 283}, false},
    };
    for (const t_placed& p : placed) {
        if (p.item.node == nullptr) continue;
        p.item.node->setRotation(90);
        p.item.node->setPosition(Util::relativePositionCCP(p.design));
        p.item.node->setVisible(!p.hidden);
    }

    // This has to come before the menu list is gathered, because it fills the tab nodes that go
    // into it.
    placeTabs(win);

    m_tutorialItem.node = Util::createButton(this, &HowToScene::menuTutorialCallback, "mp_icon_s.png",
                                             "mp_icon_s_clk.png", "mp_icon_s.png", true);
    Util::setupBasicButton(m_tutorialItem, b2Vec2(50, 50), "mp_i_tutorial.png", "icon_tutorial.png",
                           b2Vec2(0, 0));

    std::vector<platform::MenuItem*> items;
    for (const Util::t_menuItemData* item : {&m_prevItem, &m_nextItem, &m_skipItem})
        items.push_back(item->node);
    for (const Util::t_menuItemData& tab : m_tabItems) items.push_back(tab.node);
    items.push_back(m_tutorialItem.node);
    // A button whose picture is missing is left out rather than leaving a hole in the menu.
    std::erase(items, nullptr);
    // One menu holds all the buttons. It sits at (0, 0), so the positions given to the buttons
    // count from the layer's origin.
    if (platform::Menu* menu = platform::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }

    FrontEndButtons::addUprightTurner(this, {m_tutorialItem.node});
}

void HowToScene::placeTabs(const platform::Size& win) {
    // The tabs stand in a column along the page's long edge, tab 1 lowest, each overlapping the
    // next by 2 points.
    const platform::Vec2 pagePosition =
        m_pageSprite != nullptr ? m_pageSprite->getPosition() : platform::Vec2(win.width / 2, win.height / 2);
    const platform::Size pageSize =
        m_pageSprite != nullptr ? m_pageSprite->getContentSize() : platform::Size();
    const float edge = isiPad() ? 2.0f : 1.0f;
    const float foot = isiPad() ? 26.0f : 13.0f;
    for (int i = 0; i < kPageCount; ++i) {
        // The current page's tab gets the open picture and the others the closed one. The same
        // picture serves for all three button states, so a press does not change a tab's look.
        const char* picture = i + 1 == m_page ? "h2play_tab_open.png" : "h2play_tab_close.png";
        platform::MenuItemSprite* tab =
            Util::createButton(this, &HowToScene::menuGotoCallback, picture, picture, picture, true);
        // Stored before the null check, so a tab that could not be made leaves a null that
        // buildButtons() erases from its list. The other tabs keep their places, because each
        // position depends only on i.
        m_tabItems[i].node = tab;
        if (tab == nullptr) continue;
        // Tags count from 1, as pages do, and menuGotoCallback() reads the page number back from
        // them.
        tab->setTag(i + 1);
        tab->setRotation(-90);
        const platform::Size tabSize = tab->getContentSize();
        // A tab is turned a quarter, so its height lies across the window and its width runs up
        // the column. That is why x uses half the tab's height and y steps by its width less 2:
        // with tabs 40 wide, tab 3 stands 76 above tab 1.
        tab->setPosition(pagePosition.x + pageSize.width / 2 + tabSize.height / 2 - edge,
                         pagePosition.y - pageSize.height / 2 + tabSize.width / 2 + foot +
                             (tabSize.width - 2) * static_cast<float>(i));
    }
}

void HowToScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Scheduling here and not in init() leaves the jellies in the first look addJellies() gave
    // them while the transition runs.
    schedule(&HowToScene::updateScene);
}

void HowToScene::onExit() {
    Layer::onExit();
    // Updates stop before the children go, because updateScene() works on sprites and a button
    // inside that tree.
    unschedule(&HowToScene::updateScene);
    removeAllChildrenWithCleanup(true);
    // What pointed into the removed tree is gone with it.
    m_jellies.clear();
    m_pageSprite = nullptr;
    for (Util::t_menuItemData* item : {&m_prevItem, &m_nextItem, &m_skipItem, &m_tutorialItem})
        item->node = nullptr;
    for (Util::t_menuItemData& tab : m_tabItems) tab.node = nullptr;
    if (m_pageTexture != nullptr) {
        // The cache drops the texture while the layer's own reference still keeps it alive.
        // Nulling the pointer afterwards tells the destructor there is nothing left to release.
        platform::TextureCache::instance().removeTexture(m_pageTexture);
        m_pageTexture->release();
        m_pageTexture = nullptr;
    }
}

void HowToScene::updateScene(float dt) {
    FrontEndBackdrop::pulse(m_jellies, dt);
    // The drift advances even while the tutorial button is hidden, since follow() checks for a
    // missing node and not for visibility.
    FrontEndButtons::follow(m_tutorialItem, dt);
}

void HowToScene::changePage(int page) {
    platform::logLine("change Scene\n");
    // The new page is built here, while this one is still on screen. It is handed this page's end
    // action, so skipping leads to the same place from whichever page the player has reached.
    SceneFactory::crossFadeTo(scene(page, m_endCallback), kPageFadeTime);
}

void HowToScene::menuPrevCallback(platform::Ref* sender) {
    (void)sender;
    changePage(m_page - 1);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void HowToScene::menuNextCallback(platform::Ref* sender) {
    (void)sender;
    changePage(m_page + 1);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void HowToScene::menuGotoCallback(platform::Ref* sender) {
    // A sender that is null or not a Node gives null here and the press is ignored.
    const auto* tab = dynamic_cast<platform::Node*>(sender);
    if (tab == nullptr) return;
    const int page = tab->getTag();
    platform::logLine("%d pressed\n", page);
    // The open tab stays pressable, but pressing it only logs: no new scene and no sound.
    if (page == m_page) return;
    changePage(page);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void HowToScene::menuSkipCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    // Only END_CALLBACK_NEW_RUN starts a game. Any other value, including the member's default,
    // goes to the main menu.
    if (m_endCallback == END_CALLBACK_NEW_RUN) {
        SceneFactory::fadeTo(SceneFactory::gameScene(false));
    } else {
        // The menu's theme is still playing from before the pages.
        SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
    }
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void HowToScene::menuTutorialCallback(platform::Ref* sender) {
    (void)sender;
    // The next new run plays the tutorial zone again.
    ZoruGlobal::m_isReplayTutorialZone = true;
    platform::logLine("change Scene\n");
    SceneFactory::fadeTo(SceneFactory::gameScene(false));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
