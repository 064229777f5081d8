#include "src/scenes/StatisticScene.h"

#include <cstdio>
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
#include "src/ui/SimpleLabel.h"

namespace {

// Header first, then one per value from label 5 on.
constexpr const char* kCaptionPatterns[] = {
    "stat_bestresult-%s.png",   "stat_score-%s.png",    "stat_bulbyrescued-%s.png",
    "stat_rescuerating-%s.png", "stat_playtime-%s.png", "stat_monsterkill-%s.png",
    "stat_farthestzone-%s.png",
};
constexpr float kLetterSpacing = -10.0f;

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

std::string sheetFile(const char* extension) {
    return std::string(StatisticScene::kSheetBase) + (isiPad() ? "-hd" : "") + extension;
}

SimpleLabel::t_letterList digitLetters() {
    SimpleLabel::t_letterList letters;
    for (int i = 0; i < 10; ++i)
        letters.emplace_back(static_cast<char>('0' + i), "bb_score_" + std::to_string(i) + ".png");
    letters.emplace_back('.', "bb_score_dot.png");
    letters.emplace_back(':', "bb_score_dot2.png");
    return letters;
}

}  // namespace

platform::Scene* StatisticScene::scene() {
    return sceneHolding(&StatisticScene::node);
}

StatisticScene* StatisticScene::node() {
    StatisticScene* layer = new StatisticScene();
    return keepIfBuilt(layer, layer->init());
}

StatisticScene::~StatisticScene() = default;

platform::Vec2 StatisticScene::pagePoint(const b2Vec2& design, const platform::Size& win) {
    const float k = tabletFactor();
    // The page keeps its proportions and sits centred on wider or taller windows.
    const float w = (win.width - 480.0f * k) / 2;
    const float u = (win.height - 320.0f * k) / 2;
    return {design.x * k + w, design.y * k + u};
}

bool StatisticScene::init() {
    if (!Layer::init()) return false;
    const platform::Size win = platform::Director::instance().getWinSize();

    platform::FrameCache::instance().addSpriteFramesWithFile(sheetFile(".plist"));
    platform::SpriteSheet* sheet = nullptr;
    platform::SpriteSheet* addSheet = nullptr;
    platform::SpriteSheet* pageSheet = nullptr;
    if (FrontEndBackdrop::addSheets(this, sheetFile(".png"), sheet, addSheet)) {
        buildBackground(sheet, addSheet);
        // The page and its captions go on a sheet of their own above the jellies' additive one,
        // so the jellies swim beneath what the player reads.
        pageSheet = platform::SpriteSheet::create(sheetFile(".png"));
        if (pageSheet != nullptr) {
            pageSheet->setPosition(0, 0);
            addChild(pageSheet);
        } else {
            pageSheet = sheet;
        }
        if (platform::Sprite* page = platform::Sprite::createWithSpriteFrameName("statistic.png")) {
            page->setPosition(win.width / 2, win.height / 2);
            // Portrait page, as the phone is held.
            page->setRotation(-90);
            pageSheet->addChild(page);
        }
    }

    m_homeItem.node = Util::createButton(this, &StatisticScene::menuReturnToMainCallback, "mp_icon_s.png",
                                         "mp_icon_s_clk.png", "mp_icon_s.png", true);
    Util::setupBasicButton(m_homeItem, kHomeSlot, "ps_i_home.png", "icon_home.png", b2Vec2(0, 0));
    if (m_homeItem.node != nullptr) {
        // The page draws the button's socket at this design point of the page; the page keeps
        // its proportions and is centred, so on a window wider than the design page the
        // stretched design point would miss the socket.
        const platform::Vec2 home = pagePoint(kHomeSlot, win);
        m_homeItem.base = b2Vec2(home.x, home.y);
        m_homeItem.node->setPosition(home);
    }
    if (platform::Menu* menu = platform::Menu::create(m_homeItem.node)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }

    buildValues();
    if (pageSheet != nullptr) buildCaptions(pageSheet);

    FrontEndButtons::addUprightTurner(this, {m_homeItem.node});
    FrontEndButtons::startAtHome(m_homeItem);
    schedule(&StatisticScene::updateScene);

    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    return true;
}

void StatisticScene::buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet) {
    const platform::Size win = platform::Director::instance().getWinSize();
    FrontEndBackdrop::tileSea(sheet, win);
    const bool advanced = UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
    FrontEndBackdrop::addJellies(m_jellies, addSheet, win, kJellyCount, 0.0f, advanced);
}

void StatisticScene::buildValues() {
    const platform::Size win = platform::Director::instance().getWinSize();
    const SimpleLabel::t_letterList letters = digitLetters();
    const std::vector<std::string> values = UserPref::Instance()->getDataForStatistic();
    for (int j = 0; j < kValueCount; ++j) {
        // The spacing is in the digits' own units: the double-size digits overlap twice as far.
        SimpleLabel* label = SimpleLabel::create(letters, kLetterSpacing * tabletFactor());
        // The star counts sit in round slots; the records grow along their row.
        if (j > kLastCentredLabel) label->setAlignment(2);
        label->setPosition(pagePoint(kSlots[j], win));
        if (static_cast<size_t>(j) < values.size()) label->setString(values[j]);
        label->setRotation(-90);
        addChild(label);
        m_labels[j] = label;
    }
}

void StatisticScene::buildCaptions(platform::SpriteSheet* sheet) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const float k = tabletFactor();
    const std::string language = getLanguage();
    const platform::Vec2 origin = pagePoint(b2Vec2(0, 0), win);

    char name[64];
    for (int c = 0; c < static_cast<int>(std::size(kCaptionPatterns)); ++c) {
        std::snprintf(name, sizeof name, kCaptionPatterns[c], language.c_str());
        platform::Sprite* caption = platform::Sprite::createWithSpriteFrameName(name);
        if (caption == nullptr) continue;
        if (c == 0) {
            caption->setPosition(origin.x + 131 * k, origin.y + 162 * k);
        } else {
            // Above its value on the upright page, its start lined up with the others.
            const b2Vec2& slot = kSlots[c + kLastCentredLabel];
            const float width = caption->getTextureRect().size.width;
            caption->setPosition(slot.x * k - 25 * k + origin.x, slot.y * k + width / 2 - 23 * k + origin.y);
        }
        caption->setRotation(-90);
        sheet->addChild(caption);
    }
}

void StatisticScene::onExit() {
    Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // What pointed into the removed tree is gone with it.
    m_jellies.clear();
    m_labels.fill(nullptr);
    m_homeItem.node = nullptr;
    platform::TextureCache::instance().removeTextureForKey(sheetFile(".png"));
}

void StatisticScene::updateScene(float dt) {
    FrontEndBackdrop::pulse(m_jellies, dt);
    FrontEndButtons::follow(m_homeItem, dt);
}

void StatisticScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    // Back from the statistics the menu's music is already playing.
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
