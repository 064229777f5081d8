/*
 * Builds the main menu layer, animates it on every update and answers its taps. init loads the
 * pictures, builds the buttons, the title and the flock, and leaves records whose node pointers
 * update and the handlers use until onExit clears them. The buttons form two sets, 0 to 6 and 7 to
 * 9: play and return start a cross-fade between them, which update carries on, and while
 * m_isSwitching is set most handlers ignore taps. A new game first slides out a yes and a no
 * button, whose callbacks either start the story or slide them back.
 */
#include "src/scenes/MainMenuScene.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Menu.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/Util.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/FrontEndButtons.h"
#include "src/scenes/LayerScene.h"
#include "src/scenes/MainMenuBabies.h"
#include "src/scenes/SceneFactory.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/SimpleLabel.h"

namespace {

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

std::string suffix() {
    return isiPad() ? "-hd" : "";
}

b2Vec2 toB2(const platform::Vec2& v) {
    return b2Vec2(v.x, v.y);
}

platform::Vec2 toVec(const b2Vec2& v) {
    return platform::Vec2(v.x, v.y);
}

// The bb_score digits: every letter on one texture.
SimpleLabel::t_letterList digitPairs() {
    SimpleLabel::t_letterList pairs;
    for (int i = 0; i < 10; ++i)
        pairs.emplace_back(static_cast<char>('0' + i), "bb_score_" + std::to_string(i) + ".png");
    return pairs;
}

// The nine letters of the title, bottom to top, and the subtitle.
constexpr const char* kTitlePictures[MainMenuScene::kTitleItemCount] = {
    "title_01_m.png", "title_02_o.png", "title_03_r.png", "title_04_v.png", "title_05_a.png",
    "title_06_l.png", "title_07_i.png", "title_08_n.png", "title_09_d.png", "morvalind_cn.png"};
// Offsets from the title's origin in design units, scaled later in buildTitle. The last entry is
// the subtitle, level with the ninth letter and 40 units to its left.
constexpr float kTitleDx[MainMenuScene::kTitleItemCount] = {0, 0, 10, 0, 0, 5, 10, 5, 5, -35};
constexpr float kTitleDy[MainMenuScene::kTitleItemCount] = {0, 23, 43, 70, 93, 113, 140, 167, 189, 189};

struct t_buttonDesign {
    const char* normal;
    const char* pressed;
    const char* overlay;
    const char* caption;
    b2Vec2 casual;
    b2Vec2 advanced;
    b2Vec2 overlayOffset;
};

constexpr const char* kSmall = "mp_icon_s.png";
constexpr const char* kSmallPressed = "mp_icon_s_clk.png";

// Indexed by button number, like kButtonHandlers below: a row moved in one table must move in the
// other, and play has to stay last of the main set, or the ranges 0 to 6 and 7 to 9 no longer
// hold.
const t_buttonDesign kButtonDesigns[MainMenuScene::BUTTON_COUNT] = {
    {kSmall, kSmallPressed, "mp_i_score.png", "icon_leaderboard.png", {270, 60}, {260, 60}, {0, 0}},
    {kSmall, kSmallPressed, "mp_i_achiv.png", "icon_achievements.png", {335, 142}, {335, 142}, {0, 0}},
    {kSmall, kSmallPressed, "mp_i_options.png", "icon_options.png", {200, 267}, {181, 267}, {0, 0}},
    {kSmall, kSmallPressed, "mp_i_how.png", "icon_help.png", {133, 69}, {133, 69}, {0, 0}},
    {kSmall, kSmallPressed, "mp_i_stat.png", "icon_statistic.png", {98, 183}, {98, 183}, {0, 0}},
    {kSmall, kSmallPressed, "mp_i_fb.png", "icon_fb.png", {320, 190}, {308, 252}, {0, 0}},
    {"mp_icon_b.png", "mp_icon_b_clk.png", "mp_i_play.png", nullptr, {209, 159}, {209, 159}, {-5, 10}},
    {kSmall, kSmallPressed, "ps_i_replay.png", "icon_replay.png", {190, 159}, {190, 159}, {0, 0}},
    {kSmall, kSmallPressed, nullptr, "icon_startfrom.png", {100, 159}, {100, 159}, {0, 0}},
    {kSmall, kSmallPressed, "ps_i_home.png", "icon_home.png", {340, 159}, {340, 159}, {0, 0}},
};

using Handler = void (MainMenuScene::*)(platform::Ref*);
const Handler kButtonHandlers[MainMenuScene::BUTTON_COUNT] = {
    &MainMenuScene::menuRankingCallback,        &MainMenuScene::menuArchivementCallback,
    &MainMenuScene::menuCreditsCallback,        &MainMenuScene::menuHelpCallback,
    &MainMenuScene::menuStatsCallback,          &MainMenuScene::menuFaceBook,
    &MainMenuScene::menuPlayCallback,           &MainMenuScene::menuPlayNoCheckpointCallback,
    &MainMenuScene::menuPlayCheckpointCallback, &MainMenuScene::menuReturn,
};

// The set shown first and the set the play button fades to.
constexpr int kMainSetEnd = MainMenuScene::BUTTON_PLAY;        // 0 ... 6
constexpr int kPlaySetBegin = MainMenuScene::BUTTON_NEW_GAME;  // 7 ... 9

constexpr float kSlideTime = 0.3f;

void logSceneChange() {
    platform::logLine("change Scene\n");
}

}  // namespace

// --- the title letters' wander ----------------------------------------------------------------------

void MainMenuScene::t_spriteItemData::update(float dt) {
    // Progress runs from 0 to 1 along one leg; at 0.3 to 0.5 a second a leg takes 2 to 3.3
    // seconds.
    progress += dt * speed;
    if (progress < 1.0f) return;
    // Time left over past the end is dropped, and the next leg starts where this one ended, so the
    // letter does not jump.
    progress = 0;
    from = to;
    const float k = tabletFactor();
    do {
        // Chosen around base, not around the last stop, so the letter cannot drift away; the loop
        // draws again until the leg is at least 2 design units long.
        to = base + 3.0f * k * Util::rand_dir();
    } while ((to - from).Length() < 2.0f * k);
    speed = Util::rand_float(0.3f, 0.5f);
}

platform::Vec2 MainMenuScene::t_spriteItemData::getPosition() const {
    // Half a sine wave eases both ends of a leg: progress 0 gives 0, 0.25 gives about 0.15, 0.5
    // gives 0.5 and 1 gives 1.
    const float rate = 0.5f + 0.5f * std::sin(Util::radians((progress - 0.5f) * 180.0f));
    return {from.x + rate * (to.x - from.x), from.y + rate * (to.y - from.y)};
}

// --- building ------------------------------------------------------------------------------------------

platform::Scene* MainMenuScene::scene(bool playMusic) {
    // Comes before the layer is made, whose build already draws random numbers for the letters and
    // the flock.
    Util::reseed();
    return sceneHolding([playMusic] { return node(playMusic); });
}

MainMenuScene* MainMenuScene::node(bool playMusic) {
    auto* layer = new MainMenuScene();
    return keepIfBuilt(layer, layer->init(playMusic));
}

MainMenuScene::~MainMenuScene() {
    // Cleared only if it still points here: on a switch of game mode a second menu may have
    // entered and registered itself by now.
    if (ZoruGlobal::m_mainMenuScene == this) ZoruGlobal::m_mainMenuScene = nullptr;
    delete m_babies;
}

bool MainMenuScene::init(bool playMusic) {
    if (!Layer::init()) return false;
    m_isSwitching = false;
    m_toMain = false;
    UserPref* profile = UserPref::Instance();
    // Read before the build steps, as the buttons' places, the jellies and the mode caption depend
    // on it; a change of mode therefore needs a new layer.
    m_gameMode = profile->getGameMode();
    const platform::Size win = platform::Director::instance().getWinSize();

    const std::string frameList = "UIPack001" + suffix() + ".plist";
    // The build steps below look up pictures by name, so the list must be in the cache before them
    // and is taken out only when they are done.
    platform::FrameCache::instance().addSpriteFramesWithFile(frameList);
    m_sheet = platform::SpriteSheet::create("UIPack001" + suffix() + ".png");
    m_addSheet = platform::SpriteSheet::create("UIPack001" + suffix() + ".png");
    m_babySheet = platform::SpriteSheet::create("normalBlend01" + suffix() + ".png");
    m_effectNode = platform::Node::create();
    if (m_addSheet != nullptr) m_addSheet->setBlendFunc(platform::BlendFunc::additive());
    for (platform::Node* node :
         {static_cast<platform::Node*>(m_sheet), static_cast<platform::Node*>(m_addSheet),
          static_cast<platform::Node*>(m_babySheet), m_effectNode}) {
        if (node == nullptr) continue;
        node->setPosition(0, 0);
        addChild(node);
    }

    buildBackground(win);
    buildButtons();
    buildModeSwitch();
    buildTitle();
    buildConfirmButtons();

    std::vector<platform::MenuItem*> items;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (i != BUTTON_PLAY) items.push_back(m_buttons[i].node);
    items.push_back(m_publisherItem.node);
    items.push_back(m_modeItem.node);
    items.push_back(m_yesItem.node);
    items.push_back(m_noItem.node);
    items.push_back(m_buttons[BUTTON_PLAY].node);  // last: on top of the buttons it overlaps
    m_menu = platform::Menu::createWithArray(items);
    if (m_menu != nullptr) {
        m_menu->setPosition(0, 0);
        addChild(m_menu);
    }

    // Every button but the mode switch stays upright as the device turns.
    std::vector<platform::Node*> turned;
    for (const Util::t_menuItemData& button : m_buttons) turned.push_back(button.node);
    turned.push_back(m_publisherItem.node);
    turned.push_back(m_yesItem.node);
    turned.push_back(m_noItem.node);
    m_rotatingLabel = FrontEndButtons::addUprightTurner(this, turned);

    // The build steps give the buttons their places, so this cannot come sooner; yes and no join
    // later, in completeAction.
    for (Util::t_menuItemData& button : m_buttons) FrontEndButtons::startAtHome(button);
    FrontEndButtons::startAtHome(m_publisherItem);
    for (t_spriteItemData& item : m_titleLetters) {
        item.from = item.to = item.base;
        // One step of 100 takes progress past 1 for any speed above 0.01, so each letter gets its
        // first goal at once instead of resting at base.
        item.update(100);
    }

    m_foundBabyB = profile->getIntUserPref(UP_BABIES_B_FOUND) != 0;
    m_foundBabyC = profile->getIntUserPref(UP_BABIES_C_FOUND) != 0;
    platform::FrameCache::instance().removeSpriteFramesFromFile(frameList);
    // The flock looks up its frames after the list above is removed, so they have to come from
    // another list in the cache.
    m_babies = new MainMenuBabies(m_babySheet, m_effectNode, m_foundBabyB, m_foundBabyC);

    if (playMusic) SoundMgr::Instance()->playMusic(MUSIC_THEME);

    m_logoBubbles = platform::ParticleSystem::create("logo_bubble.plist");
    if (m_logoBubbles != nullptr) {
        // The system must outlive any pause in its emission, since update moves its source through
        // this pointer on each frame.
        m_logoBubbles->setAutoRemoveOnFinish(false);
        m_logoBubbles->setScale(tabletFactor());
        m_logoBubbles->setPosition(0, 0);
        addChild(m_logoBubbles);
    }

    for (Util::t_menuItemData* confirm : {&m_yesItem, &m_noItem})
        if (confirm->node != nullptr) confirm->node->setVisible(false);
    m_confirmMode = 0;
    return true;
}

void MainMenuScene::buildBackground(const platform::Size& win) {
    FrontEndBackdrop::tileSea(m_sheet, win);
    FrontEndBackdrop::addJellies(m_jellies, m_addSheet, win, kJellyCount, 50.0f,
                                 m_gameMode == GAME_MODE_ADVANCED);
}

void MainMenuScene::buildButtons() {
    const bool advanced = m_gameMode == GAME_MODE_ADVANCED;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const t_buttonDesign& design = kButtonDesigns[i];
        Util::t_menuItemData& button = m_buttons[i];
        button.node =
            Util::createButton(this, kButtonHandlers[i], design.normal, design.pressed, design.normal, true);
        Util::setupBasicButton(button, advanced ? design.advanced : design.casual, design.overlay,
                               design.caption, design.overlayOffset);
    }
    // Achievements exist only in the advanced mode; the play set waits behind play.
    if (!advanced) {
        setButtonVisible(BUTTON_ACHIEVEMENTS, false);
        setButtonEnabled(BUTTON_ACHIEVEMENTS, false);
    }
    for (int i = kPlaySetBegin; i < BUTTON_COUNT; ++i) setButtonVisible(i, false);

    if (platform::MenuItem* resume = m_buttons[BUTTON_CONTINUE].node) {
        const platform::Size size = resume->getContentSize();
        // Spacing in the digits' own units: the double-size digits overlap twice as far.
        m_checkpointLabel = SimpleLabel::create(digitPairs(), -10.0f * tabletFactor());
        // Zone 2 shows as 1. With no checkpoint the zone is 0 and the text would be -1, but
        // menuPlayCallback does not open this set then, so it is not seen.
        m_checkpointLabel->setString(std::to_string(UserPref::Instance()->getCheckpoint().zone - 1));
        m_checkpointLabel->setPosition(size.width / 2, size.height / 2);
        resume->addChild(m_checkpointLabel, 10, kCheckpointLabelTag);
        if (platform::Sprite* flag = platform::Sprite::createWithSpriteFrameName("icon_checkpoint.png")) {
            flag->setPosition(size.width / 2, isiPad() ? 90.0f : 45.0f);
            resume->addChild(flag);
        }
    }

    // Belongs to neither set, so cross-fades leave it in view and the question about a new game
    // does not disable it.
    m_publisherItem.node = Util::createButton(this, &MainMenuScene::menuOpenTremaxil, "mp_i_opf.png",
                                              "mp_i_opf_clk.png", "mp_i_opf_clk.png", true);
    Util::setupBasicButton(m_publisherItem, b2Vec2(50, 280), nullptr, nullptr, b2Vec2(0, 0));
}

void MainMenuScene::buildModeSwitch() {
    m_modeItem.node = Util::createButton(this, &MainMenuScene::menuSwitchGameMode, "mp_mode.png",
                                         "mp_mode_clk.png", "mp_mode.png", true);
    platform::MenuItem* item = m_modeItem.node;
    if (item == nullptr) return;
    // Gives the item its height on the screen; the next step replaces only x. update does not move
    // this item, so it stays at the edge.
    Util::setupBasicButton(m_modeItem, b2Vec2(23, 160), nullptr, nullptr, b2Vec2(0, 0));
    // Pinned to the screen's edge whatever the window's width.
    item->setPosition(isiPad() ? 44.0f : 22.0f, item->getPosition().y);
    item->setRotation(-90);

    const platform::Size size = item->getContentSize();
    const char* caption = m_gameMode == GAME_MODE_ADVANCED ? "mode_advanced.png" : "mode_casual.png";
    if (platform::Sprite* mode = platform::Sprite::createWithSpriteFrameName(caption)) {
        // In the item's own, unturned frame: the caption's top edge meets the item's, so an item
        // 100 high with a caption 20 high puts the centre at 90.
        mode->setPosition(size.width / 2, size.height - mode->getContentSize().height / 2);
        item->addChild(mode, 100);
    }
    if (platform::Sprite* tap = platform::Sprite::createWithSpriteFrameName("tap_switch_mode.png")) {
        tap->setPosition(size.width / 2, size.height / 2);
        item->addChild(tap, 100);
        tap->runAction(platform::RepeatForever::create(platform::Sequence::create(
            platform::FadeTo::create(1.0f, 75), platform::FadeTo::create(1.0f, 255))));
    }
}

void MainMenuScene::buildTitle() {
    const b2Vec2 origin = Util::relativePositionB2(b2Vec2(411.42856f, 75.29412f));
    const float k = tabletFactor();
    for (int j = 0; j < kTitleItemCount; ++j) {
        t_spriteItemData& item = m_titleLetters[j];
        item.base = b2Vec2(origin.x + kTitleDx[j] * k, origin.y + kTitleDy[j] * k);
        item.sprite = FrontEndBackdrop::sheetSprite(m_addSheet, kTitlePictures[j]);
        // A second copy on the same spot, kept at opacity 0 until update makes the letter glow; on
        // the additive sheet it adds light to the first.
        item.glowSprite = FrontEndBackdrop::sheetSprite(m_addSheet, kTitlePictures[j]);
        // The letters stand one above the other, reading upward on a phone held upright.
        for (platform::Sprite* sprite : {item.sprite, item.glowSprite}) {
            if (sprite == nullptr) continue;
            sprite->setRotation(-90);
            sprite->setPosition(toVec(item.base));
        }
        if (item.glowSprite != nullptr) item.glowSprite->setOpacity(0);
    }
}

void MainMenuScene::buildConfirmButtons() {
    m_yesItem.node = Util::createButton(this, &MainMenuScene::confirmOKCallback, "ps_i_yes.png",
                                        "ps_i_yes_clk.png", "ps_i_yes.png", true);
    m_noItem.node = Util::createButton(this, &MainMenuScene::confirmCancelCallback, "ps_i_no.png",
                                       "ps_i_no_clk.png", "ps_i_no.png", true);
    for (Util::t_menuItemData* confirm : {&m_yesItem, &m_noItem}) {
        // base is not set here: the resting place depends on where the new-game button is when the
        // question is asked, so completeAction fills it in.
        confirm->radius = 5.0f;
        confirm->minStep = 2.0f;
        if (confirm->node != nullptr) confirm->node->setPosition(0, 0);
    }
}

// --- stage ---------------------------------------------------------------------------------------------

void MainMenuScene::onEnter() {
    Layer::onEnter();
    ZoruGlobal::m_mainMenuScene = this;
}

void MainMenuScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Starting updates only now keeps the menu still during the fade-in, and textures that only
    // the previous scene used can be dropped once it has gone.
    scheduleUpdate();
    platform::TextureCache::instance().removeUnusedTextures();
}

// Leaves the layer empty, so coming back to the menu takes a new scene.
void MainMenuScene::onExit() {
    if (ZoruGlobal::m_mainMenuScene == this) ZoruGlobal::m_mainMenuScene = nullptr;
    unscheduleUpdate();
    // Before the children go: the flock's destructor takes its sprites and bubbles off parents
    // that should still be there.
    delete m_babies;
    m_babies = nullptr;
    Layer::onExit();
    removeAllChildrenWithCleanup(true);
    m_jellies.clear();
    // The nodes went with the children. Cleared pointers turn later calls of the button helpers
    // and the label refresh into no-ops.
    for (Util::t_menuItemData& button : m_buttons) button.node = nullptr;
    m_publisherItem.node = m_modeItem.node = m_yesItem.node = m_noItem.node = nullptr;
    for (t_spriteItemData& item : m_titleLetters) item.sprite = item.glowSprite = nullptr;
    m_sheet = m_addSheet = m_babySheet = nullptr;
    m_effectNode = nullptr;
    m_checkpointLabel = nullptr;
    m_logoBubbles = nullptr;
    m_menu = nullptr;
    m_rotatingLabel = nullptr;
}

void MainMenuScene::reUpdateMainMenuSetting() {
    if (m_checkpointLabel != nullptr)
        m_checkpointLabel->setString(std::to_string(UserPref::Instance()->getCheckpoint().zone - 1));
}

// --- every frame ---------------------------------------------------------------------------------------

void MainMenuScene::update(float dt) {
    FrontEndBackdrop::pulse(m_jellies, dt);

    for (Util::t_menuItemData& button : m_buttons) FrontEndButtons::follow(button, dt);
    // Skipped while a slide is running, as MoveTo and follow would both set the position.
    for (Util::t_menuItemData* confirm : {&m_yesItem, &m_noItem})
        if (confirm->active) FrontEndButtons::follow(*confirm, dt);
    FrontEndButtons::follow(m_publisherItem, dt);

    // Remembers which letters glowed in this update, so one that has just gone dark is not lit
    // again before the next.
    bool glowing[kTitleItemCount] = {};
    int glowCount = 0;
    for (int j = 0; j < kTitleItemCount; ++j) {
        t_spriteItemData& item = m_titleLetters[j];
        item.update(dt);
        const platform::Vec2 at = item.getPosition();
        if (item.sprite != nullptr) item.sprite->setPosition(at);
        if (item.glowSprite != nullptr) item.glowSprite->setPosition(at);
        if (item.glow > 0) {
            // Glow falls from 1 to 0 in a second and the sine makes it swell and fade: 0.5 gives
            // opacity 178, the peak. Stopping at 0 leaves the copy dark and keeps the sine from
            // going negative, which a uint8_t cannot hold.
            item.glow = std::max(0.0f, item.glow - dt);
            if (item.glowSprite != nullptr)
                item.glowSprite->setOpacity(
                    static_cast<uint8_t>(std::sin(Util::radians(item.glow * 180.0f)) * 0.7f * 255.0f));
            glowing[j] = true;
            ++glowCount;
        }
    }
    if (glowCount <= 3) {
        // Every resting letter gets its chance; starts stop once four glow, so at most four do.
        for (int j = 0; j < kTitleItemCount; ++j) {
            if (glowing[j]) continue;
            // A 2 % chance each: with all ten at rest about one glow starts every five updates.
            // The count is tested again because it grows within this loop.
            if (Util::rand_float(0, 1) > 0.98f && glowCount <= 3) {
                m_titleLetters[j].glow = 1.0f;
                ++glowCount;
            }
        }
    }

    // A fresh title item each time, so over many frames the bubbles rise from the whole title.
    const long source = lrand48() % kTitleItemCount;
    if (m_logoBubbles != nullptr) {
        const platform::Vec2 at = m_titleLetters[source].getPosition();
        // The system is scaled by the tablet factor, so its source is given in its own units.
        m_logoBubbles->setSourcePosition(at * (1.0f / tabletFactor()));
    }

    if (m_babies != nullptr) m_babies->update();
    if (m_isSwitching) updateCrossFade(dt);
}

void MainMenuScene::updateCrossFade(float dt) {
    m_switchTime += dt;
    float f = m_switchTime / kSwitchTime;
    // Ends the fade but does not return: the set on its way out is hidden, and the loop below
    // still runs with f at exactly 1, so the other set ends at full opacity even if the last step
    // overshot.
    if (f >= 1.0f) {
        m_isSwitching = false;
        if (m_toMain) {
            for (int i = kPlaySetBegin; i < BUTTON_COUNT; ++i) setButtonVisible(i, false);
        } else {
            for (int i = 0; i <= kMainSetEnd; ++i) setButtonVisible(i, false);
        }
        f = 1.0f;
    }
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const bool inMainSet = i <= kMainSetEnd;
        // True for the main set on the way back and for the play set on the way there. A quarter
        // of the way through, the set coming in has opacity 63 and the one going out 191.
        const bool fadingIn = inMainSet == m_toMain;
        const float g = fadingIn ? f : 1.0f - f;
        setButtonOpacity(i, static_cast<uint8_t>(g * 255.0f));
    }
}

// --- button helpers ------------------------------------------------------------------------------------

void MainMenuScene::setButtonOpacity(int index, uint8_t opacity) {
    platform::MenuItem* item = m_buttons[index].node;
    if (item == nullptr) return;
    item->setOpacity(opacity);
    // Decorations too; the checkpoint digits take it through their label.
    for (platform::Node* child : item->getChildren()) child->setOpacity(opacity);
}

void MainMenuScene::setButtonEnabled(int index, bool enabled) {
    if (index < 0 || index >= BUTTON_COUNT) return;
    if (m_buttons[index].node != nullptr) m_buttons[index].node->setEnabled(enabled);
}

void MainMenuScene::setButtonVisible(int index, bool visible) {
    if (index < 0 || index >= BUTTON_COUNT) return;
    if (m_buttons[index].node != nullptr) m_buttons[index].node->setVisible(visible);
}

// Opacity 0 keeps the button from flashing up at full strength before the first fade step. It is
// enabled already, but m_isSwitching holds its taps back until the fade is over.
void MainMenuScene::prepareFadeIn(int index) {
    setButtonVisible(index, true);
    setButtonEnabled(index, true);
    setButtonOpacity(index, 0);
}

void MainMenuScene::playButtonSound(int id) {
    SoundMgr::Instance()->playEffect(static_cast<UI_SFX_TYPE>(id));
}

// --- handlers ------------------------------------------------------------------------------------------

void MainMenuScene::menuRankingCallback(platform::Ref* sender) {
    (void)sender;
    // During a cross-fade a tap does nothing and makes no sound; most handlers below start the
    // same way.
    if (m_isSwitching) return;
    if (m_gameMode == GAME_MODE_ADVANCED) {
        showLeaderboard();
    } else {
        showLeaderboard_Casual();
    }
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuArchivementCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    showAchievement();
    playButtonSound(UI_SFX_BUTTON);
}

// Opens the options scene, whatever the name suggests.
void MainMenuScene::menuCreditsCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    logSceneChange();
    SceneFactory::fadeTo(SceneFactory::optionScene());
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuHelpCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    logSceneChange();
    // End action 1: the last page comes back here.
    SceneFactory::fadeTo(SceneFactory::howToScene(1, 1));
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuStatsCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    logSceneChange();
    SceneFactory::fadeTo(SceneFactory::statisticScene());
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuFaceBook(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    openFaceBookURL();
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuPlayCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    UserPref* profile = UserPref::Instance();
    // Only with the tutorial done and a checkpoint stored is there a choice to offer. A zone of 0,
    // or an unfinished tutorial, goes straight to the story without a question.
    if (profile->getIsDoneTutorialZone() && profile->getCheckpoint().zone != 0) {
        m_isSwitching = true;
        m_toMain = false;
        m_switchTime = 0;
        for (int i = kPlaySetBegin; i < BUTTON_COUNT; ++i) prepareFadeIn(i);
        // Disabled at once but left visible; updateCrossFade hides them when they have faded out.
        for (int i = 0; i <= kMainSetEnd; ++i) setButtonEnabled(i, false);
    } else {
        logSceneChange();
        SceneFactory::fadeTo(SceneFactory::storyScene(0));
        flurry_addCheckPoint("flurry_play");
    }
    playButtonSound(UI_SFX_PLAY);
}

void MainMenuScene::menuReturn(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    m_isSwitching = true;
    m_switchTime = 0;
    m_toMain = true;
    for (int i = 0; i <= kMainSetEnd; ++i) {
        // prepareFadeIn would make it visible, and the casual menu keeps this button hidden.
        if (i == BUTTON_ACHIEVEMENTS && m_gameMode != GAME_MODE_ADVANCED) continue;
        prepareFadeIn(i);
    }
    for (int i = kPlaySetBegin; i < BUTTON_COUNT; ++i) setButtonEnabled(i, false);
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuPlayNoCheckpointCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    platform::MenuItem* newGame = m_buttons[BUTTON_NEW_GAME].node;
    // Taken now, as update may move the button: yes and no start from where it is at the moment of
    // the tap.
    const platform::Vec2 from = newGame != nullptr ? newGame->getPosition() : platform::Vec2();
    m_confirmMode = 1;
    // All ten numbered buttons are switched off, so that none of them answers while the question
    // is open; applyMoveTo then enables yes and no.
    for (int i = 0; i < BUTTON_COUNT; ++i) setButtonEnabled(i, false);
    applyMoveTo(from, false);
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::menuPlayCheckpointCallback(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    logSceneChange();
    SceneFactory::fadeTo(SceneFactory::gameScene(true));
}

void MainMenuScene::menuOpenTremaxil(platform::Ref* sender) {
    (void)sender;
    if (m_isSwitching) return;
    flurry_addCheckPoint("flurry_tremaxil");
    openTremaxilChannel();
}

void MainMenuScene::menuSwitchGameMode(platform::Ref* sender) {
    (void)sender;
    // Must be stored before the new scene is made, because its init reads the mode. m_gameMode
    // here stays as it was, so a second tap on this layer stores the same mode rather than
    // switching back.
    UserPref::Instance()->switchGameMode(m_gameMode == GAME_MODE_CASUAL ? GAME_MODE_ADVANCED
                                                                        : GAME_MODE_CASUAL);
    // The menu is rebuilt in the other mode, and its music restarts.
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(true));
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::confirmOKCallback(platform::Ref* sender) {
    (void)sender;
    // Set by menuPlayNoCheckpointCallback; with any other value the tap only makes its sound.
    if (m_confirmMode == 1) {
        SceneFactory::fadeTo(SceneFactory::storyScene(0));
        flurry_addCheckPoint("flurry_play");
    }
    playButtonSound(UI_SFX_BUTTON);
}

void MainMenuScene::confirmCancelCallback(platform::Ref* sender) {
    (void)sender;
    for (int i = 0; i < BUTTON_COUNT; ++i) setButtonEnabled(i, true);
    platform::MenuItem* newGame = m_buttons[BUTTON_NEW_GAME].node;
    // Read afresh, since the new-game button may have moved while the question was open; the pair
    // slides back into it.
    const platform::Vec2 into =
        m_confirmMode == 1 && newGame != nullptr ? newGame->getPosition() : platform::Vec2(0, 0);
    applyMoveTo(into, true);
    playButtonSound(UI_SFX_BUTTON);
}

// --- confirmation slide --------------------------------------------------------------------------------

void MainMenuScene::applyMoveTo(const platform::Vec2& target, bool hide) {
    const float k = tabletFactor();
    Util::t_menuItemData* records[2] = {&m_yesItem, &m_noItem};
    // Offsets in y: with the new-game button at (190, 159) on a phone, yes comes to rest at (250,
    // 134) and no at (250, 184).
    const float side[2] = {-25.0f * k, 25.0f * k};
    for (int n = 0; n < 2; ++n) {
        Util::t_menuItemData& record = *records[n];
        platform::MenuItem* item = record.node;
        if (item == nullptr) continue;
        // Drops a slide still running together with its callback, or a late completeAction could
        // set active again on an item being put away.
        item->stopAllActions();
        item->setVisible(true);
        record.active = false;
        if (!hide) {
            item->setPosition(target);
            item->setEnabled(true);
            const platform::Vec2 out(target.x + 60.0f * k, target.y + side[n]);
            item->runAction(platform::Sequence::create(
                platform::MoveTo::create(kSlideTime, out),
                platform::CallFuncND::create(this, &MainMenuScene::completeAction, &record)));
        } else {
            item->setEnabled(false);
            item->runAction(platform::Sequence::create(
                platform::MoveTo::create(kSlideTime, target),
                platform::CallFuncND::create(this, &MainMenuScene::completeActionEnd, &record)));
        }
    }
}

void MainMenuScene::completeAction(platform::Node* sender, void* record) {
    auto* data = static_cast<Util::t_menuItemData*>(record);
    // The end of the slide becomes the item's new home, and only then may update move it.
    data->base = toB2(sender->getPosition());
    FrontEndButtons::startAtHome(*data);
    data->active = true;
}

void MainMenuScene::completeActionEnd(platform::Node* sender, void* record) {
    // Hidden only once the slide is over; it also stays disabled until applyMoveTo brings it out
    // again.
    sender->setVisible(false);
    static_cast<Util::t_menuItemData*>(record)->active = false;
}
