/*
 * Builds the pause layer once, hidden, and afterwards opens and closes it by switching its
 * visibility, its menu and ScoreUI's pause flag together. Opening first refreshes what depends on
 * the game: the zone, the checkpoint and the tutorial or bonus mode. Resume closes at once, while
 * the other main buttons go through askToConfirm, which stores the pending choice in
 * m_confirmMode. The yes button hands that mode to ConfirmSlide, and the no button uses it to find
 * the button to slide back into. A scheduled step places the buttons each frame.
 */
#include "src/ui/PauseMenuUI.h"

#include <string>
#include <vector>

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ConfirmSlide.h"
#include "src/ui/GameOverMenuLinks.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "src/world/Player.h"

namespace {

float tabletK() {
    return isiPad() ? 2.0f : 1.0f;
}

// Only the characters 0 to 9 are given a picture, so '7' is drawn with the frame bb_score_7.png.
SimpleLabel* digitLabel(float spacing) {
    SimpleLabel::t_letterList letters;
    for (int i = 0; i < 10; ++i)
        letters.emplace_back(static_cast<char>('0' + i), "bb_score_" + std::to_string(i) + ".png");
    return SimpleLabel::create(letters, spacing);
}

// A sheet draws its children from one texture, so a sprite whose frame lies in another texture is
// refused. The result is also null when the frame or the sheet is missing, and callers must test
// it.
platform::Sprite* sheetSprite(platform::SpriteSheet* sheet, const char* frame) {
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr || sheet == nullptr || sprite->getTexture() != sheet->getTexture()) return nullptr;
    sheet->addChild(sprite);
    return sprite;
}

}  // namespace

PauseMenuUI* PauseMenuUI::create() {
    PauseMenuUI* menu = new PauseMenuUI();
    if (!menu->init()) {
        // The layer is not in the autorelease pool yet, so a failed one is deleted directly.
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// The order is home, resume, replay, checkpoint. For 0 to 3 the record itself is never null, but
// its node is when the button could not be created, so the two are tested separately.
Util::t_menuItemData* PauseMenuUI::mainItem(int index) {
    Util::t_menuItemData* items[4] = {&m_homeItem, &m_resumeItem, &m_replayItem, &m_checkpointItem};
    return index >= 0 && index < 4 ? items[index] : nullptr;
}

// Leaves the yes and no buttons alone, which lets them be answered while the four main ones are
// locked.
void PauseMenuUI::setMainEnabled(bool enabled) {
    for (int i = 0; i < 4; ++i)
        if (mainItem(i)->node != nullptr) mainItem(i)->node->setEnabled(enabled);
}

bool PauseMenuUI::init() {
    if (!initWithColor(platform::Color4B{0, 0, 0, 100})) return false;
    const float k = tabletK();
    const float H = platform::Director::instance().getWinSize().height;
    const float px = 70 * k;

    m_sheet =
        platform::SpriteSheet::create(std::string("UIPackAdd000") + (isiPad() ? "-hd.png" : ".png"), 29);
    if (m_sheet != nullptr) {
        m_sheet->setBlendFunc(platform::BlendFunc{770, 1});
        addChild(m_sheet, 101);
    }
    m_background = sheetSprite(m_sheet, "st_i_bg.png");
    if (m_background != nullptr) {
        m_background->setPosition(platform::Vec2(px, H / 2));
        m_background->setRotation(-90);
    }
    m_zoneLabel = digitLabel(ZoruGlobal::m_contentScaleFactor > 1 ? -8.0f : -12.0f);
    m_zoneLabel->setPosition(platform::Vec2(px, H / 2));
    m_zoneLabel->setString("99");
    m_zoneLabel->setRotation(-90);
    addChild(m_zoneLabel, 200);
    // Each caption starts hidden because readyToOpenMenu picks the one that fits the mode. A
    // missing frame gives null, and the uses of the captions test for that.
    auto caption = [&](const char* frame) -> platform::Sprite* {
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
        if (sprite == nullptr) return nullptr;
        sprite->setVisible(false);
        sprite->setPosition(platform::Vec2(px, H / 2));
        sprite->setRotation(-90);
        addChild(sprite, 200);
        return sprite;
    };
    m_zoneCaption = caption("st_i_zone.png");
    if (m_zoneCaption != nullptr) {
        const float w = m_zoneCaption->getContentSize().width;
        // The turned caption runs along y, so it and the number share the middle: with a width of
        // 80 the caption moves to 20 below H / 2 and the number to 40 above it.
        m_zoneCaption->setPosition(platform::Vec2(px, H / 2 - 0.25f * w));
        m_zoneLabel->setPosition(platform::Vec2(px, H / 2 + 0.5f * w));
    }
    m_bonusCaption = caption("st_i_mobase.png");
    m_tutorialCaption = caption("st_i_tutorial.png");

    const bool tutorial = ZoruGlobal::m_isTutorialZoneMode;
    struct t_button {
        Util::t_menuItemData* record;
        void (PauseMenuUI::*handler)(platform::Ref*);
        const char* overlay;
        const char* caption;
        b2Vec2 position;
    };
    // Home sits at y 98 opposite replay at 234, but in the tutorial, where replay is hidden, it
    // moves to 164, level with resume. The checkpoint button has no overlay because it gets a flag
    // and a number of its own below.
    const t_button buttons[4] = {
        {&m_homeItem, &PauseMenuUI::menuCallback, "ps_i_home.png", "icon_home.png",
         tutorial ? b2Vec2(265, 164) : b2Vec2(265, 98)},
        {&m_resumeItem, &PauseMenuUI::continueCallback, "ps_i_resume.png", "icon_resume.png",
         b2Vec2(142, 164)},
        {&m_replayItem, &PauseMenuUI::replayCallback, "ps_i_replay.png", "icon_replay.png", b2Vec2(265, 234)},
        {&m_checkpointItem, &PauseMenuUI::replayCheckpointCallback, nullptr, "icon_startfrom.png",
         b2Vec2(370, 164)},
    };
    for (const t_button& b : buttons) {
        b.record->node =
            Util::createButton(this, b.handler, "mp_icon_s.png", "mp_icon_s_clk.png", "*mp_icon_s.png", true);
        if (b.record->node != nullptr)
            Util::setupBasicButton(*b.record, b.position, b.overlay, b.caption, b2Vec2(0, 0));
    }
    if (platform::MenuItem* button = m_checkpointItem.node) {
        const platform::Size size = button->getContentSize();
        if (platform::Sprite* flag = platform::Sprite::createWithSpriteFrameName("icon_checkpoint.png")) {
            flag->setPosition(platform::Vec2(size.width / 2, isiPad() ? 90 : 45));
            // The flag and the number are children of the button, so they move and hide with it.
            button->addChild(flag, 5);
        }
        m_checkpointLabel = digitLabel(-10);
        // The number shown is one less than the stored zone: a saved zone of 5 reads "4".
        m_checkpointLabel->setString(std::to_string(UserPref::Instance()->getCheckpoint().zone - 1));
        m_checkpointLabel->setPosition(platform::Vec2(size.width / 2, size.height / 2));
        button->addChild(m_checkpointLabel, 10, 2000);
    }
    m_yesItem.node = Util::createButton(this, &PauseMenuUI::confirmOKCallback, "ps_i_yes.png",
                                        "ps_i_yes_clk.png", "ps_i_yes.png", true);
    m_noItem.node = Util::createButton(this, &PauseMenuUI::confirmCancelCallback, "ps_i_no.png",
                                       "ps_i_no_clk.png", "ps_i_no.png", true);
    std::vector<platform::MenuItem*> items;
    std::vector<platform::Node*> nodes;
    for (Util::t_menuItemData* data :
         {&m_homeItem, &m_resumeItem, &m_replayItem, &m_checkpointItem, &m_yesItem, &m_noItem}) {
        // Buttons that could not be created are left out, so neither the menu nor the rotating
        // label is handed a null node.
        if (data->node == nullptr) continue;
        items.push_back(data->node);
        nodes.push_back(data->node);
    }
    m_menu = platform::Menu::createWithArray(items);
    // With the menu at the origin, the button positions count from the layer's own corner.
    m_menu->setPosition(platform::Vec2(0, 0));
    addChild(m_menu, 1);
    RotatingLabel* rotator = new RotatingLabel();
    rotator->init(true, nodes);
    rotator->setFollowAccelerometer(true);
    addChild(rotator, 2);
    for (int i = 0; i < 4; ++i) {
        Util::t_menuItemData* data = mainItem(i);
        // Start and end are both the base position, so a main button has no distance to travel
        // when updateButton asks for its place.
        data->from = data->to = data->base;
        data->update(100);
    }
    if (m_yesItem.node != nullptr) m_yesItem.node->setVisible(false);
    if (m_noItem.node != nullptr) m_noItem.node->setVisible(false);
    schedule(&PauseMenuUI::updateButton);
    // The layer starts in its closed state, with the menu disabled as well as hidden. ScoreUI's
    // pause flag is not touched here.
    m_menu->setEnabled(false);
    setVisible(false);
    return true;
}

// Does nothing while the game-over menu is showing or the player cannot be controlled. No result
// is returned, so a caller that needs to know must ask isOpen afterwards.
void PauseMenuUI::readyToOpenMenu() {
    GameScene* scene = GameScene::running();
    if (scene != nullptr && scene->getGameOverMenuUI() != nullptr && scene->getGameOverMenuUI()->isVisible())
        return;
    if (Player::m_instance != nullptr && Player::m_instance->isUncontrolable()) return;
    // A visit that ended with yes closes with the main buttons still locked and the pair still
    // out, so each opening resets both.
    setMainEnabled(true);
    if (m_yesItem.node != nullptr) m_yesItem.node->setVisible(false);
    if (m_noItem.node != nullptr) m_noItem.node->setVisible(false);
    const int32_t savedZone = UserPref::Instance()->getCheckpoint().zone;
    const bool tutorial = ZoruGlobal::m_isTutorialZoneMode;
    // A saved zone of 0 counts as no checkpoint, and the button is then hidden.
    if (m_checkpointItem.node != nullptr) m_checkpointItem.node->setVisible(savedZone != 0 && !tutorial);
    if (m_replayItem.node != nullptr) m_replayItem.node->setVisible(!tutorial);
    // Tutorial takes precedence over bonus, and zone is what remains, so exactly one of the three
    // flags is true and at most one caption shows.
    const bool bonus = !tutorial && ZoruGlobal::m_bonusPlanetMode;
    const bool zone = !tutorial && !bonus;
    if (m_tutorialCaption != nullptr) m_tutorialCaption->setVisible(tutorial);
    if (m_bonusCaption != nullptr) m_bonusCaption->setVisible(bonus);
    if (m_zoneCaption != nullptr) m_zoneCaption->setVisible(zone);
    m_zoneLabel->setVisible(zone);
    if (zone) {
        // Without a ScoreKeeper the zone falls back to 1, which is shown as 0.
        const int32_t z = ScoreKeeper::m_instance != nullptr ? ScoreKeeper::m_instance->m_zone : 1;
        m_zoneLabel->setString(std::to_string(z - 1));
    }
    if (m_checkpointLabel != nullptr) m_checkpointLabel->setString(std::to_string(savedZone - 1));
    m_menu->setEnabled(true);
    setVisible(true);
    ScoreUI::Instance()->setPaused(true);
    m_confirmMode = 0;
}

void PauseMenuUI::readyToCloseMenu() {
    m_menu->setEnabled(false);
    setVisible(false);
    // The pointer is tested here instead of calling Instance(), so closing also works when there
    // is no ScoreUI.
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->setPaused(false);
}

// The main buttons take their place from their records each frame, so a position set directly on a
// node is overwritten by the next step. To move a button, change its record. The yes and no pair
// is moved by ConfirmSlide.
void PauseMenuUI::updateButton(float dt) {
    for (int i = 0; i < 4; ++i) {
        Util::t_menuItemData* data = mainItem(i);
        if (data->node == nullptr) continue;
        data->update(dt);
        data->node->setPosition(data->getPosition());
    }
    ConfirmSlide::update(m_yesItem, m_noItem, dt);
}

// The modes are 1 for home, 2 for replay and 3 for checkpoint. confirmCancelCallback tests the
// same numbers and ConfirmSlide::carryOut receives them, so they must change together. Locking the
// main buttons keeps a second question from starting over the first. The slide distances 70 and 25
// become 140 and 50 on a tablet.
void PauseMenuUI::askToConfirm(int32_t mode, Util::t_menuItemData& item) {
    if (item.node == nullptr) return;
    const platform::Vec2 p = item.node->getPosition();
    m_confirmMode = mode;
    setMainEnabled(false);
    ConfirmSlide::slideOut(m_yesItem, m_noItem, p, 70 * tabletK(), 25 * tabletK());
}

void PauseMenuUI::menuCallback(platform::Ref* sender) {
    (void)sender;
    askToConfirm(1, m_homeItem);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void PauseMenuUI::continueCallback(platform::Ref* sender) {
    (void)sender;
    readyToCloseMenu();
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void PauseMenuUI::replayCallback(platform::Ref* sender) {
    (void)sender;
    askToConfirm(2, m_replayItem);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void PauseMenuUI::replayCheckpointCallback(platform::Ref* sender) {
    (void)sender;
    askToConfirm(3, m_checkpointItem);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

// Closing leaves the mode set and the main buttons locked; the next successful opening clears
// both.
void PauseMenuUI::confirmOKCallback(platform::Ref* sender) {
    (void)sender;
    ConfirmSlide::carryOut(m_confirmMode);
    readyToCloseMenu();
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void PauseMenuUI::confirmCancelCallback(platform::Ref* sender) {
    (void)sender;
    setMainEnabled(true);
    // The pair slides back into the button that asked, so mode 3 picks the checkpoint button's
    // present position. The origin is used only if no mode matches or that button is missing.
    platform::Vec2 into(0, 0);
    if (m_confirmMode == 1 && m_homeItem.node != nullptr) into = m_homeItem.node->getPosition();
    if (m_confirmMode == 2 && m_replayItem.node != nullptr) into = m_replayItem.node->getPosition();
    if (m_confirmMode == 3 && m_checkpointItem.node != nullptr) into = m_checkpointItem.node->getPosition();
    ConfirmSlide::slideBack(m_yesItem, m_noItem, into);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}
