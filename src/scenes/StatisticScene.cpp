#include "src/scenes/StatisticScene.h"

#include <cmath>
#include <cstdio>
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
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    if (StatisticScene* layer = node()) scene->addChild(layer);
    return scene;
}

StatisticScene* StatisticScene::node() {
    StatisticScene* layer = new StatisticScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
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
    platform::SpriteSheet* sheet = platform::SpriteSheet::create(sheetFile(".png"));
    platform::SpriteSheet* addSheet = platform::SpriteSheet::create(sheetFile(".png"));
    if (sheet != nullptr && addSheet != nullptr) {
        addSheet->setBlendFunc(platform::BlendFunc::additive());
        sheet->setPosition(0, 0);
        addSheet->setPosition(0, 0);
        addChild(sheet);
        addChild(addSheet);
        buildBackground(sheet, addSheet);
        if (platform::Sprite* page = platform::Sprite::createWithSpriteFrameName("statistic.png")) {
            page->setPosition(win.width / 2, win.height / 2);
            // Portrait page, as the phone is held.
            page->setRotation(-90);
            sheet->addChild(page);
        }
    }

    m_homeItem.node = Util::createButton(this, &StatisticScene::menuReturnToMainCallback, "mp_icon_s.png",
                                         "mp_icon_s_clk.png", "mp_icon_s.png", true);
    Util::setupBasicButton(m_homeItem, b2Vec2(420, 270), "ps_i_home.png", "icon_home.png", b2Vec2(0, 0));
    if (platform::Menu* menu = platform::Menu::create(m_homeItem.node)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }

    buildValues();
    if (sheet != nullptr) buildCaptions(sheet);

    // Keeps the button upright however the device is held.
    RotatingLabel* turner = new RotatingLabel();
    turner->init(true, {m_homeItem.node});
    turner->setFollowAccelerometer(true);
    addChild(turner);

    m_homeItem.from = m_homeItem.base;
    m_homeItem.to = m_homeItem.base;
    // A huge step ends the first leg at once, so the drift starts from home.
    m_homeItem.update(100.0f);
    schedule(&StatisticScene::updateScene);

    // The sprites keep their frames; only the names go.
    platform::FrameCache::instance().removeSpriteFramesFromFile(sheetFile(".plist"));
    return true;
}

void StatisticScene::buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet) {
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

void StatisticScene::buildValues() {
    const platform::Size win = platform::Director::instance().getWinSize();
    const SimpleLabel::t_letterList letters = digitLetters();
    const std::vector<std::string> values = UserPref::Instance()->getDataForStatistic();
    for (int j = 0; j < kValueCount; ++j) {
        SimpleLabel* label = SimpleLabel::create(letters, kLetterSpacing);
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

void StatisticScene::updateJellies(float dt) {
    for (t_mpJellyData& jelly : m_jellies) {
        const float rate = jelly.phase < 0.5f ? 1.0f : 0.5f;
        jelly.phase += dt * rate * jelly.speed * 0.5f;
        if (jelly.phase >= 1.0f) jelly.phase = 0.0f;
        const float swell = std::sin(Util::radians(jelly.phase * 180.0f));
        jelly.sprite->setScale(jelly.minScale + (jelly.maxScale - jelly.minScale) * swell);
        jelly.sprite->setOpacity(static_cast<uint8_t>((0.3f + 0.7f * swell) * 255.0f));
    }
}

void StatisticScene::updateScene(float dt) {
    updateJellies(dt);
    m_homeItem.update(dt);
    if (m_homeItem.node != nullptr) m_homeItem.node->setPosition(m_homeItem.getPosition());
}

void StatisticScene::menuReturnToMainCallback(platform::Ref* sender) {
    (void)sender;
    platform::logLine("change Scene\n");
    // Back from the statistics the menu's music is already playing.
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
