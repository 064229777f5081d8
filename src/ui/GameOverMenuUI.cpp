/*
 * Builds the board and its buttons once, hidden, and reuses them for each run that ends. open()
 * takes the run's figures, stores any records, saves the profile and starts updateButton(), which
 * drifts the buttons and reveals the panel when its timer runs low. The home and restart buttons
 * disable the main items and slide out yes and no; m_confirmMode carries the choice from the
 * button to confirmOKCallback() or confirmCancelCallback(). close() stops the update, so the panel
 * neither drifts nor fades until the next open().
 */
#include "src/ui/GameOverMenuUI.h"

#include <string>

#include "platform/core/Actions.h"
#include "platform/core/Log.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ConfirmSlide.h"
#include "src/ui/GameOverMenuLinks.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"

namespace {

// Marks the icon on the home and restart buttons, so that fading can find it: its opacity is set
// apart from its button's.
constexpr int kOverlayTag = 1000;

float tabletK() {
    return isiPad() ? 2.0f : 1.0f;
}

SimpleLabel* digitLabel() {
    SimpleLabel::t_letterList letters;
    for (int i = 0; i < 10; ++i)
        letters.emplace_back(static_cast<char>('0' + i), "bb_score_" + std::to_string(i) + ".png");
    SimpleLabel* label = SimpleLabel::create(letters, -10);
    label->setString("0");
    return label;
}

void wanderLess(Util::t_menuItemData& data) {
    data.radius = 5.0f;
    data.minStep = 2.0f;
}

}  // namespace

// Gives an autoreleased menu, or null when init() fails; the caller has to add it to a parent or
// retain it to keep it.
GameOverMenuUI* GameOverMenuUI::create() {
    GameOverMenuUI* menu = new GameOverMenuUI();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

GameOverMenuUI::~GameOverMenuUI() = default;

// The five items in a fixed order, without yes and no, which ConfirmSlide moves. For 0 to 4 the
// record itself is never null, so the loops check just its node, which stays null when the button
// could not be made.
Util::t_menuItemData* GameOverMenuUI::mainItems(int index) {
    Util::t_menuItemData* items[5] = {&m_homeItem, &m_restartItem, &m_checkpointItem, &m_boardItem,
                                      &m_hiscoreItem};
    return index >= 0 && index < 5 ? items[index] : nullptr;
}

void GameOverMenuUI::setMainEnabled(bool enabled) {
    for (int i = 0; i < 5; ++i)
        if (mainItems(i)->node != nullptr) mainItems(i)->node->setEnabled(enabled);
}

bool GameOverMenuUI::init() {
    if (!initWithColor(platform::Color4B{0, 0, 0, 100})) return false;
    const float k = tabletK();
    for (Util::t_menuItemData* data : {&m_homeItem, &m_restartItem, &m_checkpointItem, &m_boardItem,
                                       &m_hiscoreItem, &m_yesItem, &m_noItem})
        wanderLess(*data);

    m_homeItem.node = Util::createButton(this, &GameOverMenuUI::menuCallback, "mp_icon_s.png",
                                         "mp_icon_s_clk.png", "*mp_icon_s.png", true);
    m_restartItem.node = Util::createButton(this, &GameOverMenuUI::restartCallback, "mp_icon_s.png",
                                            "mp_icon_s_clk.png", "*mp_icon_s.png", true);
    m_checkpointItem.node = Util::createButton(this, &GameOverMenuUI::restartFromCheckpointCallback,
                                               "mp_icon_s.png", "mp_icon_s_clk.png", "*mp_icon_s.png", true);
    m_boardItem.node = Util::createButton(this, &GameOverMenuUI::dummyCallback, "go_i_board.png",
                                          "go_i_board.png", "go_i_board.png", true);
    const std::string badge = "go_i_hiscore-" + getLanguage() + ".png";
    m_hiscoreItem.node = Util::createButton(this, &GameOverMenuUI::dummyCallback, badge.c_str(),
                                            badge.c_str(), badge.c_str(), true);
    const b2Vec2 zero(0, 0);
    if (m_homeItem.node != nullptr) {
        platform::Sprite* overlay =
            Util::setupBasicButton(m_homeItem, b2Vec2(146, 100), "ps_i_home.png", "icon_home.png", zero);
        if (overlay != nullptr) overlay->setTag(kOverlayTag);
    }
    if (m_restartItem.node != nullptr) {
        platform::Sprite* overlay = Util::setupBasicButton(m_restartItem, b2Vec2(146, 220), "ps_i_replay.png",
                                                           "icon_replay.png", zero);
        if (overlay != nullptr) overlay->setTag(kOverlayTag);
    }
    if (m_checkpointItem.node != nullptr) {
        Util::setupBasicButton(m_checkpointItem, b2Vec2(62, 160), nullptr, "icon_startfrom.png", zero);
        platform::MenuItem* button = m_checkpointItem.node;
        const platform::Size size = button->getContentSize();
        platform::Sprite* flag = platform::Sprite::createWithSpriteFrameName("icon_checkpoint.png");
        if (flag != nullptr) {
            flag->setPosition(platform::Vec2(size.width / 2, isiPad() ? 90 : 45));
            button->addChild(flag, 5);
        }
        m_checkpointLabel = digitLabel();
        // Zones are stored one higher than they are shown: a stored 4 reads 3. open() sets this
        // again, as the checkpoint may have moved since.
        m_checkpointLabel->setString(std::to_string(UserPref::Instance()->getCheckpoint().zone - 1));
        m_checkpointLabel->setPosition(platform::Vec2(size.width / 2, size.height / 2));
        button->addChild(m_checkpointLabel, 10, 2000);
    }
    if (m_boardItem.node != nullptr) {
        Util::setupBasicButton(m_boardItem, b2Vec2(330, 160), nullptr, nullptr, zero);
        platform::MenuItem* board = m_boardItem.node;
        const float cx = board->getContentSize().width / 2;
        const float cy = board->getContentSize().height / 2;
        // Heights from the board's centre for score, babies and zone, with each caption one gap
        // above its number: on a phone 15, -30 and -76, captions at 38, -7 and -53.
        const float s = 15 * k;
        const float b = -30 * k;
        const float z = -76 * k;
        const float gap = 23 * k;
        m_scoreLabel = digitLabel();
        m_babiesLabel = digitLabel();
        m_zoneLabel = digitLabel();
        m_scoreLabel->setPosition(platform::Vec2(cx, cy + s));
        m_babiesLabel->setPosition(platform::Vec2(cx, cy + b));
        m_zoneLabel->setPosition(platform::Vec2(cx, cy + z));
        board->addChild(m_scoreLabel, 5);
        board->addChild(m_babiesLabel, 5);
        board->addChild(m_zoneLabel, 5);
        m_stringSheet =
            platform::SpriteSheet::create(getStringPackFilename() + (isiPad() ? "-hd.png" : ".png"), 29);
        if (m_stringSheet != nullptr) {
            // The sheet's origin lies on the board's centre, so captions use x = 0 and the bare
            // offsets, while the labels add cx and cy.
            m_stringSheet->setPosition(platform::Vec2(cx, cy));
            board->addChild(m_stringSheet, 4);
            auto caption = [&](const char* name, float y) -> platform::Sprite* {
                platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(name);
                if (sprite == nullptr) return nullptr;
                // The caption's frame may come from another texture than this sheet's; then the
                // caption is left out and its pointer stays null.
                if (sprite->getTexture() != m_stringSheet->getTexture()) return nullptr;
                sprite->setPosition(platform::Vec2(0, y));
                m_stringSheet->addChild(sprite);
                return sprite;
            };
            m_scoreCaption = caption("go_i_score.png", s + gap);
            m_babiesCaption = caption("go_i_bulbies.png", b + gap);
            m_zoneCaption = caption("go_i_zone.png", z + gap);
        }
    }
    if (m_hiscoreItem.node != nullptr)
        Util::setupBasicButton(m_hiscoreItem, b2Vec2(438, 265), nullptr, nullptr, zero);

    m_yesItem.node = Util::createButton(this, &GameOverMenuUI::confirmOKCallback, "ps_i_yes.png",
                                        "ps_i_yes_clk.png", "ps_i_yes.png", true);
    m_noItem.node = Util::createButton(this, &GameOverMenuUI::confirmCancelCallback, "ps_i_no.png",
                                       "ps_i_no_clk.png", "ps_i_no.png", true);

    // The menu needs the buttons as items and the rotator as plain nodes, so the same buttons go
    // in two lists; null ones are left out of both.
    std::vector<platform::MenuItem*> items;
    std::vector<platform::Node*> nodes;
    for (Util::t_menuItemData* data : {&m_homeItem, &m_restartItem, &m_checkpointItem, &m_boardItem,
                                       &m_hiscoreItem, &m_yesItem, &m_noItem}) {
        if (data->node == nullptr) continue;
        items.push_back(data->node);
        nodes.push_back(data->node);
    }
    m_menu = platform::Menu::createWithArray(items);
    m_menu->setPosition(platform::Vec2(0, 0));
    addChild(m_menu, 1);
    RotatingLabel* rotator = new RotatingLabel();
    rotator->init(true, nodes);
    rotator->setFollowAccelerometer(true);
    addChild(rotator, 2);
    for (int i = 0; i < 5; ++i) {
        Util::t_menuItemData* data = mainItems(i);
        // Both from and to start at the item's base, so no item begins with a move towards another
        // place.
        data->from = data->to = data->base;
        data->update(100);
    }
    if (m_yesItem.node != nullptr) m_yesItem.node->setVisible(false);
    if (m_noItem.node != nullptr) m_noItem.node->setVisible(false);
    setVisible(false);
    // Touches stay enabled while the panel is closed; ccTouchBegan() decides whether to claim
    // them.
    setTouchEnabled(true);
    return true;
}

void GameOverMenuUI::registerWithTouchDispatcher() {
    platform::TouchDispatcher::instance().addTargetedDelegate(this, -128, true);
}

bool GameOverMenuUI::ccTouchBegan(platform::Touch* touch) {
    (void)touch;
    // Claimed from the moment of open(), also during the delay when nothing is drawn yet; a closed
    // panel lets touches pass.
    return m_isOpen;
}

void GameOverMenuUI::open() {
    m_isOpen = true;
    const uint32_t score = ScoreUI::Instance()->getScore();
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    const uint32_t babies = static_cast<uint32_t>(keeper->m_totalBabiesSaved);
    const int32_t zone = keeper->m_zone;
    UserPref* pref = UserPref::Instance();
    bool record = false;
    // The old best is compared before it is replaced. The flag picks the kind of record: false for
    // the score, true for babies. Either one beaten is enough for the badge.
    if (pref->isANewHiScore(score, false)) {
        pref->setNewHiScore(score, false);
        flurry_addCheckPointWithParam2Int("flurry_hiscoreNzone", "score", score, "zone", zone - 1);
        record = true;
    }
    if (pref->isANewHiScore(babies, true)) {
        pref->setNewHiScore(babies, true);
        record = true;
    }
    m_recordBeaten = record;
    if (m_scoreLabel != nullptr) m_scoreLabel->setString(std::to_string(score));
    if (m_babiesLabel != nullptr) m_babiesLabel->setString(std::to_string(babies));
    if (m_zoneLabel != nullptr) m_zoneLabel->setString(std::to_string(zone - 1));
    for (int i = 0; i < 5; ++i) {
        platform::MenuItem* node = mainItems(i)->node;
        if (node == nullptr) continue;
        node->setOpacity(255);
        if (platform::Node* overlay = node->getChildByTag(kOverlayTag)) overlay->setOpacity(255);
    }
    const int32_t savedZone = pref->getCheckpoint().zone;
    // A stored zone of 0 means no checkpoint: the button is hidden, and with it the label, which
    // would read -1.
    if (m_checkpointItem.node != nullptr) m_checkpointItem.node->setVisible(savedZone != 0);
    if (m_hiscoreItem.node != nullptr) m_hiscoreItem.node->setVisible(record);
    if (m_checkpointLabel != nullptr) m_checkpointLabel->setString(std::to_string(savedZone - 1));
    if (m_yesItem.node != nullptr) m_yesItem.node->setVisible(false);
    if (m_noItem.node != nullptr) m_noItem.node->setVisible(false);
    schedule(&GameOverMenuUI::updateButton);

    const uint64_t skill = keeper->getSkillLevel();
    if (pref->isNewSkillLevel(skill)) pref->setNewSkillLevel(skill);
    const uint64_t seconds = keeper->m_playTime;
    // Under a minute the time is sent as a fraction, 30 seconds as 0.5; from then on as whole
    // minutes, so 150 seconds give 2.
    if (seconds < 60) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds) / 60.0);
        flurry_addCheckPointWithParamString("flurry_playtime", "time_min", text);
    } else {
        flurry_addCheckPointWithParamInt("flurry_playtime", "time_min", static_cast<int64_t>(seconds / 60));
    }
    if (pref->isNewPlayTime(seconds)) pref->setNewPlayTime(seconds);
    const uint32_t kills = static_cast<uint32_t>(keeper->m_monsterKills);
    if (pref->isNewMonsterCnt(kills)) pref->setNewMonsterCnt(kills);
    // Kept signed and tested before the cast: a zone of 0 gives -1, which as an unsigned number
    // would pass for a huge zone.
    const int32_t farZone = zone - 1;
    if (farZone >= 0 && pref->isNewFarZone(static_cast<uint32_t>(farZone)))
        pref->setNewFarZone(static_cast<uint32_t>(farZone));
    // A record alone is not enough: the zone shown must be 2 or more.
    if (farZone > 1 && record) {
        platform::logLine("====================\nRating:did something significant\n====================\n");
        rating_didSignificantStuff();
    }
    // The run's records are on the profile now; write the whole profile out at once, since the
    // player may well leave the game from this board.
    pref->saveUserPrefToiCloud();
    pref->saveAllData();
    SoundMgr::Instance()->playMusic(MUSIC_GAME_OVER);
    // Hidden for the first 1.5 of the 2 seconds; updateButton() shows it for the last half
    // second's fade.
    setVisible(false);
    m_fadeTimer = 2.0f;
    // A confirmed choice closes the panel with the main items still disabled, so they are enabled
    // here for the next run.
    setMainEnabled(true);
    m_confirmMode = 0;
}

void GameOverMenuUI::close() {
    m_isOpen = false;
    unschedule(&GameOverMenuUI::updateButton);
    setVisible(false);
}

// Movement runs first on each call, since the return below is taken once the fade is over and the
// buttons must go on drifting.
void GameOverMenuUI::updateButton(float dt) {
    for (int i = 0; i < 5; ++i) {
        Util::t_menuItemData* data = mainItems(i);
        if (data->node == nullptr) continue;
        data->update(dt);
        data->node->setPosition(data->getPosition());
    }
    ConfirmSlide::update(m_yesItem, m_noItem, dt);
    if (!m_isOpen || m_fadeTimer <= 0) return;
    m_fadeTimer -= dt;
    if (m_fadeTimer > 0.5f) return;
    // Stopping at exactly 0 makes the last alpha 255; a negative timer would push the value past
    // 255 and wrap it to nearly clear.
    if (m_fadeTimer < 0) m_fadeTimer = 0;
    setVisible(true);
    // Half a second maps to 0 to 255: with 0.25 left, 0.25 * 2 * 255 is cut to 127.
    const uint8_t alpha = static_cast<uint8_t>(static_cast<unsigned>((0.5f - m_fadeTimer) * 2 * 255) & 0xff);
    for (int i = 0; i < 5; ++i) {
        platform::MenuItem* node = mainItems(i)->node;
        if (node == nullptr || !node->isVisible()) continue;
        node->setOpacity(alpha);
        if (platform::Node* overlay = node->getChildByTag(kOverlayTag)) overlay->setOpacity(alpha);
    }
}

void GameOverMenuUI::menuCallback(platform::Ref* sender) {
    (void)sender;
    m_confirmMode = 1;
    setMainEnabled(false);
    if (m_homeItem.node != nullptr) {
        // The drifting position, not the base, so the pair comes out from where the button is
        // seen.
        const platform::Vec2 p = m_homeItem.node->getPosition();
        ConfirmSlide::slideOut(m_yesItem, m_noItem, p, 50 * tabletK(), 25 * tabletK());
    }
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void GameOverMenuUI::restartCallback(platform::Ref* sender) {
    (void)sender;
    m_confirmMode = 2;
    setMainEnabled(false);
    if (m_restartItem.node != nullptr) {
        const platform::Vec2 p = m_restartItem.node->getPosition();
        ConfirmSlide::slideOut(m_yesItem, m_noItem, p, 50 * tabletK(), 25 * tabletK());
    }
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void GameOverMenuUI::restartFromCheckpointCallback(platform::Ref* sender) {
    (void)sender;
    // Acts at once with no question; restartRun() has the scene close the panel, so close() is not
    // called here.
    GameOverMenuLinks::restartRun(true);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void GameOverMenuUI::confirmOKCallback(platform::Ref* sender) {
    (void)sender;
    // Going home does not pass through the scene's setupGameOver(), so the panel is closed here
    // after each choice.
    ConfirmSlide::carryOut(m_confirmMode);
    close();
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

void GameOverMenuUI::confirmCancelCallback(platform::Ref* sender) {
    (void)sender;
    // The main buttons work again at once, while slideBack() turns yes and no off for the way
    // back.
    setMainEnabled(true);
    platform::Vec2 into(0, 0);
    if (m_confirmMode == 2 && m_restartItem.node != nullptr) into = m_restartItem.node->getPosition();
    if (m_confirmMode == 3 && m_checkpointItem.node != nullptr) into = m_checkpointItem.node->getPosition();
    if (m_confirmMode == 1 && m_homeItem.node != nullptr) into = m_homeItem.node->getPosition();
    ConfirmSlide::slideBack(m_yesItem, m_noItem, into);
    SoundMgr::Instance()->playEffect(UI_SFX_BUTTON);
}

// The board and the badge are made as buttons and so drift and fade with the others, but a tap on
// them does nothing.
void GameOverMenuUI::dummyCallback(platform::Ref* sender) {
    (void)sender;
}
