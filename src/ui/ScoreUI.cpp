/*
 * Builds and drives the in-game HUD: score counters, the swarm gauge with its life icons and small
 * stars, the combo pop-up, the stage banner, the end-of-zone count and the drawn joystick. init
 * makes the pieces once and keeps the pop-up ones hidden; later calls from the game mostly set a
 * value, a flag or a timer, and update moves the pictures a step each frame from that state.
 * Pictures belong to sprite sheets rather than to the HUD node, so places and rotations are set
 * one by one. A picture or gauge that could not be made stays null, and the code that uses it
 * skips it.
 */
#include "src/ui/ScoreUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/NumberCounter.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ProgressBarControl.h"
#include "src/ui/ProgressBarItems.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/ScoreUILinks.h"
#include "src/ui/SimpleLabel.h"
#include "src/world/GameRunLinks.h"

namespace {

// Layout offsets are written for the phone and multiplied by this factor, so an offset of 40
// becomes 80 on a tablet.
float tabletK() {
    return isiPad() ? 2.0f : 1.0f;
}

platform::Size winSize() {
    return platform::Director::instance().getWinSize();
}

platform::SpriteFrame* frameNamed(const std::string& name) {
    return platform::FrameCache::instance().spriteFrameByName(name);
}

// Pairs each digit with its picture name: with the prefix "score_", the letter '7' gets
// "score_7.png". Callers may append further letters to the list, as the end-of-zone count does
// with '+'.
SimpleLabel::t_letterList digitLetters(const std::string& prefix) {
    SimpleLabel::t_letterList letters;
    for (int i = 0; i < 10; ++i)
        letters.emplace_back(static_cast<char>('0' + i), prefix + std::to_string(i) + ".png");
    return letters;
}

// The swarm gauge's layout table, and the item names the HUD drives.
constexpr const char* kGaugeFile = "UI_swarmgauge_enc.txt";
// The array order is the life order: m_lifeIcons[0] is the item "life1", the last one to fade as
// lives run out.
constexpr const char* kLifeNames[5] = {"life1", "life2", "life3", "life4", "life5"};

// Null means the planet has no star colour of its own, 10001 included; initBabiesCounting then
// falls back to "ui_star_none.png".
const char* starColourFrame(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return "ui_star_blue.png";
        case 10002:
            return "ui_star_green.png";
        case 10003:
            return "ui_star_orange.png";
        case 10004:
            return "ui_star_purple.png";
        default:
            return nullptr;
    }
}

// Unlike starColourFrame this has a name for any planet, so initSmallStarUI can pass the result
// straight to makeFrame.
const char* smallStarFrame(int32_t planetId) {
    switch (planetId) {
        case 10000:
            return "star_blue_in.png";
        case 10002:
            return "star_green_in.png";
        case 10003:
            return "star_orange_in.png";
        case 10004:
            return "star_purple_in.png";
        default:
            return "star_none_in.png";
    }
}

// Takes null because makeFrame leaves a member null when its picture is not to be had.
void setShown(platform::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// Counterpart of makeFrame: takes the sprite off its sheet, then gives back the reference
// makeFrame took. The pointer comes in by reference, so the member itself turns null and a second
// call does nothing.
void removeSprite(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

}  // namespace

ScoreUI::ScoreUI() {
    // The level table asks the run for its zone and mode from the first frame the HUD exists.
    GameRunLinks::install();
}

ScoreUI::~ScoreUI() {
    finalizeTutorial();
    finalizeNormalTutorial();
    finalizeInteractiveTutorial();
    // Must run while the counters are still held: a count that has not paid out yet adds its
    // points here, and addScore passes the new total to m_scoreCounter.
    releaseBabiesCounting();
    for (auto& record : m_minusTen) {
        // Penalty labels are made on first use, so slots that were never needed are still null.
        if (record.label == nullptr) continue;
        record.label->removeFromParentAndCleanup(true);
        record.label->release();
        record.label = nullptr;
    }
    // Holds the addresses of the members, not their values, so removeSprite can null the members
    // themselves.
    platform::Sprite** owned[] = {
        &m_comboSkull,      &m_comboEgg,        &m_bannerBg,    &m_bannerCheckpoint, &m_bannerLights[0],
        &m_bannerLights[1], &m_bannerLights[2], &m_zoneCaption, &m_bonusCaption,     &m_tutorialCaption,
        &m_lifeLight,       &m_padBase,         &m_padStick};
    for (platform::Sprite** s : owned) removeSprite(*s);
    // The gauge's items go with the gauge, which takes them off their sheets.
    if (m_gauge != nullptr) {
        m_gauge->removeFromParentAndCleanup(true);
        m_gauge->release();
        m_gauge = nullptr;
    }
    for (auto& s : m_starBorders) removeSprite(s);
    for (auto& s : m_smallStars) removeSprite(s);
    if (m_comboLabel != nullptr) {
        m_comboLabel->removeFromParentAndCleanup(true);
        m_comboLabel->release();
    }
    // From here on, just the references taken in init are given back. The labels and counters are
    // not taken off their parents by hand.
    if (m_zoneLabel != nullptr) m_zoneLabel->release();
    if (m_lifeParticle != nullptr) m_lifeParticle->release();
    if (m_scoreCounter != nullptr) m_scoreCounter->release();
    if (m_bonusCounter != nullptr) m_bonusCounter->release();
    if (m_babiesCounter != nullptr) m_babiesCounter->release();
}

// Makes a sprite from a named frame and puts it on the sheet. A sheet draws from one texture, so a
// frame cut from another texture is refused with a log line. The result carries a reference the
// caller must give back through removeSprite; it is null on failure or without a sheet.
platform::Sprite* ScoreUI::makeFrame(platform::SpriteSheet* sheet, const std::string& frame, int z) {
    if (sheet == nullptr) return nullptr;
    platform::SpriteFrame* f = frameNamed(frame);
    if (f == nullptr || f->getTexture() != sheet->getTexture()) {
        platform::logLine("ScoreUI: frame %s is not on its sheet\n", frame.c_str());
        return nullptr;
    }
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(f);
    if (sprite == nullptr) return nullptr;
    sprite->retain();
    sheet->addChild(sprite, z);
    return sprite;
}

// --- set-up ----------------------------------------------------------------------------------

void ScoreUI::init(platform::Node* parent, platform::SpriteSheet* mainSheet,
                   platform::SpriteSheet* additiveSheet, platform::SpriteSheet* topSheet) {
    // One-time guard: a second call changes nothing, even with other sheets.
    // reduceBonusScoreTenPercent also reads this flag before it shows a label.
    if (m_initialized) return;
    m_initialized = true;
    m_parent = parent;
    m_mainSheet = mainSheet;
    m_additiveSheet = additiveSheet;
    // Without a top sheet the checkpoint picture is looked for on the main sheet instead.
    m_topSheet = topSheet != nullptr ? topSheet : mainSheet;
    if (parent != nullptr && getParent() == nullptr) parent->addChild(this, 102);

    const platform::Size win = winSize();
    const float W = win.width;
    const float H = win.height;
    const float k = tabletK();

    if (m_mainSheet != nullptr) {
        // Shared recipe for the three counters: eight digits for the two scores, three for the
        // babies, with '0' as the fill character. A failed init leaves the member null, and the
        // score methods then go on keeping their totals without a display. The reference taken
        // here is given back in the destructor.
        auto makeCounter = [&](const std::string& prefix, uint32_t digits, float spacing) -> NumberCounter* {
            NumberCounter* counter = new NumberCounter();
            counter->setLetterSpacing(spacing);
            if (!counter->init(m_mainSheet, 0, false, digits, '0', digitLetters(prefix))) {
                delete counter;
                return nullptr;
            }
            counter->retain();
            addChild(counter, 10);
            return counter;
        };
        m_scoreCounter = makeCounter("score_", 8, 0);
        m_bonusCounter = makeCounter("speed_", 8, 0);
        m_babiesCounter = makeCounter("speed_", 3, -3.0f);
        if (m_scoreCounter != nullptr) m_scoreCounter->setPosition(platform::Vec2(0, H / 2 + 150 * k));
        if (m_bonusCounter != nullptr) {
            m_bonusCounter->setPosition(platform::Vec2(0, H / 2 - 60 * k));
            m_bonusCounter->setIsVisible(false);
        }
        if (m_babiesCounter != nullptr) {
            m_babiesCounter->setPosition(platform::Vec2(0, H / 2 + 16 * k));
            m_babiesCounter->setUpdateSpeed(10);
        }
    }

    // Sets m_gaugeW and m_gaugeH, which the star places and the pause area below depend on, so it
    // has to come before both.
    buildGauge();

    // Combo pop-up.
    m_comboSkull = makeFrame(m_mainSheet, "skull.png", 20);
    m_comboEgg = makeFrame(m_mainSheet, "egg_combos.png", 20);
    setShown(m_comboSkull, false);
    setShown(m_comboEgg, false);
    m_comboLabel = SimpleLabel::create(digitLetters("bb_score_"), -12 * k);
    m_comboLabel->retain();
    m_comboLabel->setString("00");
    m_comboLabel->setVisible(false);
    addChild(m_comboLabel, 20);
    m_comboRotator = new RotatingLabel();
    // The rotator turns these three by itself each frame, so updateCombo deals with just opacity
    // and scale. The label has to be in the HUD before this call: a node without a parent would
    // become the rotator's child. Null pictures in the list are skipped.
    m_comboRotator->init(true, {m_comboSkull, m_comboEgg, m_comboLabel});
    addChild(m_comboRotator, 20);

    // End-of-zone count overlay.
    m_countOverlay = platform::Node::create();
    // With the overlay's origin at the middle of the screen, its children are placed as offsets
    // from there, and turning the overlay turns the whole count round that point.
    m_countOverlay->setPosition(platform::Vec2(W / 2, H / 2));
    m_countOverlay->setVisible(false);
    addChild(m_countOverlay, 50);
    m_countSheet =
        platform::SpriteSheet::create(std::string("UIPack000") + (isiPad() ? "-hd.png" : ".png"), 29);
    if (m_countSheet != nullptr) m_countOverlay->addChild(m_countSheet, 0);
    SimpleLabel::t_letterList countLetters = digitLetters("bb_score_");
    // Needed for the bonus planet, whose count is written with a leading plus, as in "+0".
    countLetters.emplace_back('+', "bb_score_plus.png");
    m_countLabel = SimpleLabel::create(countLetters, -12 * k);
    m_countOverlay->addChild(m_countLabel, 5);

    // Stage banner.
    m_bannerBg = makeFrame(m_additiveSheet, "st_i_bg.png", 30);
    if (m_bannerBg != nullptr) m_bannerBg->setPosition(platform::Vec2(W / 2, H / 2));
    m_bannerCheckpoint = makeFrame(m_topSheet, "checkpoint_saved.png", 30);
    for (int i = 0; i < 3; ++i) {
        m_bannerLights[i] = makeFrame(m_additiveSheet, "st_i_movelight.png", 31);
        // The outer two streaks are mirrored because updateStageBanner sends them the opposite way
        // to the middle one.
        if (m_bannerLights[i] != nullptr && i != 1) m_bannerLights[i]->setFlipX(true);
    }
    // This node holds the zone number alone. The captions are sprites on the additive sheet and
    // cannot be its children, so startInStage turns their offsets by hand.
    m_zoneNode = platform::Node::create();
    m_zoneNode->setPosition(platform::Vec2(W / 2, H / 2));
    addChild(m_zoneNode, 200);
    m_zoneLabel =
        SimpleLabel::create(digitLetters("bb_score_"), ZoruGlobal::m_contentScaleFactor > 1 ? -8 : -12);
    m_zoneLabel->retain();
    m_zoneNode->addChild(m_zoneLabel, 1);
    m_zoneCaption = makeFrame(m_additiveSheet, "st_i_zone.png", 32);
    m_bonusCaption = makeFrame(m_additiveSheet, "st_i_mobase.png", 32);
    m_tutorialCaption = makeFrame(m_additiveSheet, "st_i_tutorial.png", 32);
    for (platform::Sprite* s : {m_bannerBg, m_bannerCheckpoint, m_bannerLights[0], m_bannerLights[1],
                                m_bannerLights[2], m_zoneCaption, m_bonusCaption, m_tutorialCaption})
        setShown(s, false);
    m_zoneNode->setVisible(false);
    if (m_bonusCaption != nullptr) m_bonusCaption->setPosition(platform::Vec2(W / 2, H / 2));
    if (m_tutorialCaption != nullptr) m_tutorialCaption->setPosition(platform::Vec2(W / 2, H / 2));

    // Makes the star borders and stars and then places the deck again, this time by m_deckOut.
    initSmallStarUI(10000);

    // Life effect.
    m_lifeParticle = platform::ParticleSystem::create("ptc_life_move.plist");
    if (m_lifeParticle != nullptr) {
        m_lifeParticle->retain();
        m_lifeParticle->setScale(k);
        // Keeps the effect still until triggerLifeEffect starts it again with resetSystem.
        m_lifeParticle->stopSystem();
        addChild(m_lifeParticle, 40);
    }
    m_lifeLight = makeFrame(m_mainSheet, "life_light.png", 15);
    setShown(m_lifeLight, false);

    m_padBase = makeFrame(m_additiveSheet, "joybase.png", 5);
    m_padStick = makeFrame(m_additiveSheet, "joystick.png", 6);
    setShown(m_padBase, false);
    setShown(m_padStick, false);

    // The pause menu over everything of the HUD, and the invisible pause area over the gauge.
    m_pauseMenu = PauseMenuUI::create();
    if (m_pauseMenu != nullptr) addChild(m_pauseMenu, 300);
    if (platform::MenuItemSprite* area = Util::createInvisibleButton(this, &ScoreUI::pauseMenuCalled,
                                                                     platform::Size(m_gaugeW, m_gaugeH))) {
        // The area has the gauge's own size and the same turn, so its width runs up the screen.
        // Its middle lies half a panel from the edge, less 10 * k, which matches the panel when
        // the deck is out.
        area->setRotation(-90);
        area->setPosition(platform::Vec2(m_gaugeH / 2 - 10 * k, H / 2));
        m_pauseButton = platform::Menu::createWithArray({area});
        m_pauseButton->setPosition(platform::Vec2(0, 0));
        addChild(m_pauseButton, 1);
    }
    // Comes last, so update does not run before the pieces it moves have been set up.
    scheduleUpdate();
}

void ScoreUI::buildGauge() {
    // The panel picture gives the gauge its size. If the frame is missing, both sizes keep the
    // values they had.
    if (platform::SpriteFrame* center = frameNamed("ui_center.png")) {
        m_gaugeW = center->getOriginalSize().width;
        m_gaugeH = center->getOriginalSize().height;
    }
    m_gauge = ProgressBarControl::progressBarWithUIData(kGaugeFile, m_mainSheet, m_additiveSheet);
    // The item pointers stay null on this path. The gauge methods test them one by one, so
    // counting babies and isOKToJump work without a drawn gauge.
    if (m_gauge == nullptr) {
        platform::logLine("ScoreUI: no swarm gauge from %s; the HUD goes on without it\n", kGaugeFile);
        return;
    }
    m_gauge->retain();
    // The control draws nothing; it is in the HUD so that it goes with it.
    addChild(m_gauge, 0);
    m_gaugeSpeed = m_gauge->getBarItemByName("speed");
    m_gaugeLimit = m_gauge->getBarItemByName("limit");
    m_gaugeBonus = m_gauge->getBarItemByName("bonus");
    m_gaugeBlink = m_gauge->getBarItemByName("blink");
    m_sideBar[0] = m_gauge->getBarItemByName("sidebg00");
    m_sideBar[1] = m_gauge->getBarItemByName("sidebg01");
    for (int i = 0; i < 5; ++i) {
        BarItem_Base* life = m_gauge->getBarItemByName(kLifeNames[i]);
        m_lifeIcons[i] = life;
        // An icon that the table does not name leaves a null slot, which setLife and updateLives
        // allow for.
        if (life == nullptr) continue;
        // A lost life swells as it fades: round the icon's middle, not its corner. The item's
        // place in the table is its corner, so its middle lies half a picture further.
        const platform::Size size = life->getContentSize();
        life->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        life->m_basePos += b2Vec2(size.width / 2, size.height / 2);
    }
    setShown(m_sideBar[0], false);
    setShown(m_sideBar[1], false);
    setShown(m_gaugeBonus, false);
    setShown(m_gaugeBlink, false);
    m_gauge->setRotation(-90);
    // Equal ends mean no slide is pending; the gauge begins at its out position.
    m_deckFrom = m_deckTo = m_gaugeH;
    placeDeck(m_gaugeH);
}

// Indexes outside 0 to 4 give null instead of reading past the array. The icon belongs to the
// gauge and is not retained for the caller.
platform::Sprite* ScoreUI::getLifeIcon(int i) const {
    return i >= 0 && i < 5 ? m_lifeIcons[i] : nullptr;
}

// The gauge lies along the screen's edge turned -90, its panel's lower-left corner at
// (deckX, H/2 - w/2); the small stars ride with it.
void ScoreUI::placeDeck(float deckX) {
    m_deckX = deckX;
    const float H = winSize().height;
    const float k = tabletK();
    if (m_gauge != nullptr) m_gauge->setPosition(platform::Vec2(deckX, H / 2 - m_gaugeW / 2));
    const float y0 = H / 2 - 90 * k;
    for (int i = 0; i < 3; ++i) {
        // The stars sit on the main sheet, so they have to be moved along with the gauge here.
        // They are 22 * k apart round y0: the first at y0 - 22 * k, the second at y0, the third at
        // y0 + 22 * k. With the deck out, deckX equals m_gaugeH and the row stands 15 * k from the
        // edge; at -10 * k it lies off the screen.
        const platform::Vec2 p(deckX - m_gaugeH + 15 * k, y0 + (static_cast<float>(i) - 1) * 22 * k);
        if (m_starBorders[i] != nullptr) m_starBorders[i]->setPosition(p);
        if (m_smallStars[i] != nullptr) m_smallStars[i]->setPosition(p);
    }
}

void ScoreUI::setGaugeItem(BarItem_Base* item, double value, double max, bool immediate) {
    if (item == nullptr) return;
    // The maximum goes in before the value, so the new value is taken against its own range.
    item->setMaxValue(max);
    item->setCurrentValue(value, immediate);
}

// Clears the score, bonus score, gauge, stars, combo and penalties. Lives, the stage banner and a
// running end-of-zone count are left alone, and the number on the babies counter has its own reset
// in resetBabiesScoreCount.
void ScoreUI::reset() {
    initScore(0);
    m_bonusScore = 0;
    if (m_bonusCounter != nullptr) {
        m_bonusCounter->setInitNumber(0);
        m_bonusCounter->setIsVisible(false);
    }
    resetBabiesBar();
    initSmallStarUI(10000);
    resetComboLabel();
    clearMinusTen();
}

// --- score -----------------------------------------------------------------------------------

void ScoreUI::addScore(uint32_t n) {
    // m_score is the true total from this moment on; the counter is told afterwards and is never
    // read back, so getScore does not depend on what is displayed.
    m_score += n;
    if (m_scoreCounter != nullptr) m_scoreCounter->setNumber(m_score);
}

void ScoreUI::setScore(uint32_t n) {
    m_score = n;
    if (m_scoreCounter != nullptr) m_scoreCounter->setInitNumber(n);
}

void ScoreUI::initScore(uint32_t n) {
    m_score = n;
    if (m_scoreCounter != nullptr) m_scoreCounter->setInitNumber(n);
}

uint32_t ScoreUI::getScore() const {
    return m_score;
}

void ScoreUI::addBonusScore(uint32_t n) {
    m_bonusScore += n;
    if (m_bonusCounter != nullptr) m_bonusCounter->setNumber(m_bonusScore);
}

void ScoreUI::initBonusPlanetScore(bool show) {
    // The total is cleared before the counter is tested, so a new bonus round starts at zero even
    // without a display.
    m_bonusScore = 0;
    if (m_bonusCounter == nullptr) return;
    m_bonusCounter->setInitNumber(0);
    m_bonusCounter->setIsVisibleFading(show);
}

void ScoreUI::reduceBonusScoreTenPercent() {
    // Rounds down, so 1234 loses 123 and keeps 1111, while a score below 10 loses nothing. The
    // upper bound keeps the unsigned subtraction below from wrapping.
    const uint32_t v = std::min(static_cast<uint32_t>(std::floor(m_bonusScore * 0.1)), m_bonusScore);
    m_bonusScore -= v;
    if (m_bonusCounter != nullptr) m_bonusCounter->setNumber(m_bonusScore);
    // The points are taken in any case; before init there is just no label to show for it.
    if (!m_initialized) return;
    // A free slot, else the oldest penalty gives its label up.
    t_minusTenData* record = &m_minusTen[0];
    for (t_minusTenData& r : m_minusTen) {
        if (!r.active) {
            record = &r;
            break;
        }
        if (r.order < record->order) record = &r;
    }
    // Each slot's label is made once and then hidden and shown again. Its text never changes, so
    // these four letters are all it needs.
    if (record->label == nullptr) {
        SimpleLabel::t_letterList letters = {{'-', "bb_score_minus.png"},
                                             {'1', "bb_score_1.png"},
                                             {'0', "bb_score_0.png"},
                                             {'%', "bb_score_percent.png"}};
        record->label = SimpleLabel::create(letters, -12 * tabletK());
        record->label->retain();
        record->label->setString("-10%");
        addChild(record->label, 60);
    }
    SimpleLabel* label = record->label;
    // A reused label still has the size and faded opacity of its last run, so both are put back.
    // 0.4 is also the scale updateMinusTen computes for age zero, which avoids a jump on the first
    // frame.
    label->setScale(0.4f);
    label->setOpacity(255);
    const float angle = Util::getOrientationAngle();
    label->setRotation(angle);
    const platform::Size win = winSize();
    label->setPosition(platform::Vec2(win.width / 2, win.height / 2));
    label->setVisible(true);
    record->age = 0;
    // The angle is kept with the record, so the label goes on drifting in the direction it started
    // even if the device is turned meanwhile.
    record->angle = angle;
    record->active = true;
    record->order = ++m_minusTenOrder;
}

int ScoreUI::minusTenShowing() const {
    int n = 0;
    for (const t_minusTenData& r : m_minusTen) n += r.active;
    return n;
}

void ScoreUI::clearMinusTen() {
    for (t_minusTenData& r : m_minusTen) {
        r.active = false;
        setShown(r.label, false);
    }
}

void ScoreUI::setComboText(int32_t n) {
    const platform::Size win = winSize();
    const bool bonus = ZoruGlobal::m_bonusPlanetMode;
    const bool showing = m_comboIcon != nullptr && m_comboIcon->isVisible();
    // On the bonus planet a combo that holds or grows while its pop-up is showing changes the text
    // without repeating the zoom. A lower number counts as a new combo and takes the full path
    // below.
    if (bonus && showing && n >= m_lastCombo) {
        if (m_comboLabel != nullptr) m_comboLabel->setString(std::to_string(n));
        // Winds the clock back to the end of the zoom, which gives a full second more: a pop-up at
        // 1.0 seconds returns to 0.3 and goes at 1.3. One still zooming in at 0.1 keeps its time.
        m_comboTime = std::min(m_comboTime, 0.3f);
        m_lastCombo = n;
        return;
    }
    // Both icons are hidden first because the mode may have changed since the last combo, and the
    // other icon could still be showing.
    setShown(m_comboSkull, false);
    setShown(m_comboEgg, false);
    m_comboIcon = bonus ? m_comboEgg : m_comboSkull;
    m_lastCombo = n;
    m_comboTime = 0;
    const float k = tabletK();
    if (m_comboIcon != nullptr) {
        m_comboIcon->setVisible(true);
        m_comboIcon->setOpacity(0);
        m_comboIcon->setPosition(platform::Vec2(win.width / 2 - 40 * k, win.height / 2));
    }
    if (m_comboLabel != nullptr) {
        const float iconW = m_comboIcon != nullptr ? m_comboIcon->getContentSize().width : 0;
        m_comboLabel->setString(std::to_string(n));
        // Three is the scale at which updateCombo starts its zoom, and opacity zero is where its
        // fade starts.
        m_comboLabel->setScale(3);
        m_comboLabel->setOpacity(0);
        m_comboLabel->setVisible(true);
        m_comboLabel->setPosition(platform::Vec2(win.width / 2 + iconW / 2 + 40 * k, win.height / 2));
    }
}

void ScoreUI::resetComboLabel() {
    setShown(m_comboSkull, false);
    setShown(m_comboEgg, false);
    setShown(m_comboLabel, false);
    m_comboIcon = nullptr;
    m_comboTime = 0;
    m_lastCombo = 0;
}

// --- swarm gauge -----------------------------------------------------------------------------

void ScoreUI::initBabiesBar(int32_t max, int32_t required) {
    // m_gaugeRequired is what isOKToJump later compares the count with. The clamps further down
    // affect just the drawn bar and marker, not this stored value.
    m_gaugeMax = max;
    m_gaugeRequired = required;
    setShown(m_gaugeBonus, false);
    setShown(m_gaugeBlink, false);
    setShown(m_gaugeSpeed, true);
    setShown(m_gaugeLimit, true);
    // A new stage starts from an empty bar with its marker already in place.
    const double full = std::max(0, max);
    setGaugeItem(m_gaugeSpeed, 0, full, true);
    setGaugeItem(m_gaugeLimit, std::max(0, required), full, true);
    deckOut(false);
}

void ScoreUI::initBabiesBarForBonus(int32_t ignored) {
    (void)ignored;
    setShown(m_gaugeBonus, true);
    setShown(m_gaugeBlink, false);
    setShown(m_gaugeSpeed, false);
    setShown(m_gaugeLimit, false);
    // During the bonus planet m_gaugeMax holds the last value shown: updateBabiesBarForBonus
    // compares against it, so a first call with 90 leaves the full bars as they are.
    m_gaugeMax = 90;
    setGaugeItem(m_gaugeBonus, 90, 90, true);
    setGaugeItem(m_gaugeBlink, 90, 90, true);
    deckOut(false);
}

void ScoreUI::resetBabiesBar() {
    m_gaugeMax = 0;
    m_gaugeRequired = 0;
    m_gaugeCount = 0;
    if (m_gaugeSpeed != nullptr) m_gaugeSpeed->setCurrentValue(0, true);
    if (m_gaugeLimit != nullptr) m_gaugeLimit->setCurrentValue(0, true);
    if (m_babiesCounter != nullptr) m_babiesCounter->setBlinkingEffect(false);
}

void ScoreUI::addBabiesToBar(int32_t delta) {
    // The count stops at zero but has no upper limit here: 3 babies less 5 gives 0, while a count
    // above the bar's maximum is kept as it is for isOKToJump.
    m_gaugeCount = std::max(0, m_gaugeCount + delta);
    if (m_gaugeSpeed != nullptr) m_gaugeSpeed->setCurrentValue(m_gaugeCount, false);
}

void ScoreUI::updateBabiesBarForBonus(int32_t value) {
    // Bars and counter are touched only when the value changes, but the warning below is applied
    // on each call at 30 or less. It is not taken back here: the blink bar is hidden when a stage
    // starts or the deck has slid in, and the counter's blinking ends in resetBabiesBar.
    if (value != m_gaugeMax) {
        m_gaugeMax = value;
        const double v = std::max(0, value);
        if (m_gaugeBonus != nullptr) m_gaugeBonus->setCurrentValue(v, false);
        if (m_gaugeBlink != nullptr) m_gaugeBlink->setCurrentValue(v, false);
        if (m_babiesCounter != nullptr) m_babiesCounter->setNumber(static_cast<uint32_t>(std::max(0, value)));
    }
    if (value <= 30) {
        // The warning bar blinks by itself (its table says so).
        setShown(m_gaugeBlink, true);
        if (m_babiesCounter != nullptr) m_babiesCounter->setBlinkingEffect(true);
    }
}

void ScoreUI::setBabiesScoreCount(int32_t n) {
    if (m_babiesCounter != nullptr) m_babiesCounter->setNumber(static_cast<uint32_t>(std::max(0, n)));
}

void ScoreUI::resetBabiesScoreCount() {
    if (m_babiesCounter != nullptr) m_babiesCounter->setInitNumber(0);
}

// Three rules, in this order. The tutorial zone refuses until its stage 5. The bonus planet wants
// the key taken and the keeper's bonus state at 1, and refuses without a keeper. Otherwise the
// count must reach the required number, so after resetBabiesBar, with both at zero, the answer is
// yes.
bool ScoreUI::isOKToJump() const {
    if (ZoruGlobal::m_isTutorialZoneMode && m_interactiveStage < 5) return false;
    if (ZoruGlobal::m_bonusPlanetMode) {
        const ScoreKeeper* keeper = ScoreKeeper::m_instance;
        return keeper != nullptr && keeper->m_bonusKeyTaken && keeper->m_bonusState == 1;
    }
    return m_gaugeCount >= m_gaugeRequired;
}

// --- lives -----------------------------------------------------------------------------------

void ScoreUI::setLife(int32_t lives, bool immediate) {
    for (int i = 1; i <= 5; ++i) {
        platform::Sprite* icon = m_lifeIcons[i - 1];
        // 0 means at rest, 1 fading out, 2 just given back. setLife only sets the state;
        // updateLives carries out the fade and clears a 2 on the next frame. With lives at 3, the
        // icons 1 to 3 take the first branch and 4 and 5 the second.
        int32_t& state = m_lifeState[i - 1];
        if (i <= lives) {
            if (immediate) {
                state = 0;
                if (icon != nullptr) {
                    icon->setOpacity(255);
                    icon->setVisible(true);
                    icon->setScale(1);
                }
            } else if (state != 2) {
                const bool hidden = icon == nullptr || !icon->isVisible();
                // A life regained during its fade cuts the fade short: state 2 replaces 1, and
                // opacity and scale go back to normal. An icon already showing at rest is left
                // untouched.
                if (hidden || state == 1) {
                    state = 2;
                    if (icon != nullptr) {
                        icon->setVisible(true);
                        icon->setOpacity(255);
                        icon->setScale(1);
                    }
                }
            }
        } else {
            if (immediate) {
                state = 0;
                if (icon != nullptr) {
                    icon->setOpacity(0);
                    icon->setVisible(false);
                }
            } else if (state != 1) {
                // Only a visible icon starts to fade, so repeated calls with the same number of
                // lives do not start the fade again on icons already gone.
                if (icon != nullptr && icon->isVisible()) state = 1;
            }
        }
    }
}

void ScoreUI::triggerLifeEffect() {
    if (m_lifeParticle == nullptr) return;
    const platform::Size win = winSize();
    m_lifeParticle->setPosition(platform::Vec2(win.width / 2, win.height / 2));
    m_lifeParticle->resetSystem();
    // One second, counted down by updateLifeEffect, which carries the particles from the middle of
    // the screen to the icon.
    m_lifeTimer = 1;
}

void ScoreUI::blinkSideBar(bool on) {
    // Asking for the signal while the deck is not fully out falls through to the code below, which
    // switches the bars off.
    if (on && m_deckOut) {
        // Sound and effect belong to the change from hidden to visible, so a caller may ask for
        // the signal again and again without repeating them.
        if (m_sideBar[0] != nullptr && !m_sideBar[0]->isVisible()) {
            m_sideBar[0]->setVisible(true);
            SoundMgr::Instance()->playEffect(SFX_WING_SIGNAL);
            ScoreUILinks::jumpReadyEffect(winSize().height / 2 * ZoruGlobal::m_contentScaleFactor);
        }
        setShown(m_sideBar[1], true);
        for (BarItem_Base* bar : m_sideBar)
            if (bar != nullptr) bar->setupBlinking(true, 0.3f, 0.3f, 77);
        return;
    }
    for (BarItem_Base* bar : m_sideBar) {
        if (bar == nullptr) continue;
        bar->setupBlinking(false, 0.3f, 0.3f, 77);
        bar->setVisible(false);
    }
}

// --- stars -----------------------------------------------------------------------------------

void ScoreUI::initSmallStarUI(int32_t planetId) {
    // Star sprites are made anew when the planet changes, in zone 1 and after a resume from a
    // checkpoint. In other cases the present ones are kept and just hidden until updateSmallStarUI
    // shows them.
    const bool resetColours =
        planetId != m_smallStarPlanet ||
        (ScoreKeeper::m_instance != nullptr &&
         (ScoreKeeper::m_instance->m_zone == 1 || ScoreKeeper::m_instance->m_resumedFromCheckpoint));
    for (int i = 0; i < 3; ++i) {
        if (m_starBorders[i] == nullptr) m_starBorders[i] = makeFrame(m_mainSheet, "star_border.png", 4);
        // Planet 10001 has no small stars, so its empty borders are hidden as well.
        setShown(m_starBorders[i], planetId != 10001);
        if (resetColours) {
            removeSprite(m_smallStars[i]);
            m_smallStars[i] = makeFrame(m_mainSheet, smallStarFrame(planetId), 5);
        }
        setShown(m_smallStars[i], false);
    }
    m_smallStarPlanet = planetId;
    // New sprites have no place yet, so the deck is laid out again at one of its two resting
    // places. If a slide is under way, the next updateDeck puts everything back on its path.
    placeDeck(m_deckOut ? m_gaugeH : -10 * tabletK());
}

void ScoreUI::updateSmallStarUI(int32_t count) {
    // Fills from the first star: a count of 2 shows stars 0 and 1. Three or more shows them all,
    // zero or less none.
    for (int i = 0; i < 3; ++i) setShown(m_smallStars[i], i < count);
}

// --- deck ------------------------------------------------------------------------------------

void ScoreUI::deckOut(bool force) {
    // Nothing to do when the deck rests outside or is already on its way out. m_deckTarget is the
    // direction of the slide, true for out; force starts it afresh in either case.
    if (m_deckOut && !m_deckMoving && !force) return;
    if (m_deckMoving && m_deckTarget && !force) return;
    m_deckMoving = true;
    m_deckTarget = true;
    m_deckProgress = 0;
    m_deckFrames = 0;
    // The slide runs between fixed ends, from 0 to m_gaugeH, and does not ask where the deck is at
    // present.
    m_deckFrom = 0;
    m_deckTo = m_gaugeH;
    if (m_pauseButton != nullptr) m_pauseButton->setVisible(true);
    if (m_scoreCounter != nullptr) m_scoreCounter->setIsVisible(true);
}

void ScoreUI::deckIn(bool hideScore, bool force) {
    if (!m_deckOut && !m_deckMoving && !force) return;
    if (m_deckMoving && !m_deckTarget && !force) return;
    m_deckMoving = true;
    m_deckTarget = false;
    m_deckProgress = 0;
    m_deckFrames = 0;
    m_deckFrom = m_gaugeH;
    m_deckTo = -10 * tabletK();
    // The pause menu must not outlive the gauge it is opened from, so an open one is told to close
    // as the deck leaves.
    if (m_isPause && m_pauseMenu != nullptr) m_pauseMenu->readyToCloseMenu();
    // The pause area goes at the start of the slide, not at its end. m_deckOut, by contrast, stays
    // as it was until updateDeck has finished.
    if (m_pauseButton != nullptr) m_pauseButton->setVisible(false);
    if (hideScore && m_scoreCounter != nullptr) m_scoreCounter->setIsVisible(false);
}

void ScoreUI::updateDeck(float dt) {
    (void)dt;
    if (!m_deckMoving) return;
    // One second of frames, however long they take; counted in whole frames so that the
    // sixtieth frame ends the slide.
    m_deckFrames += 1;
    m_deckProgress = std::min(1.0f, static_cast<float>(m_deckFrames) / 60.0f);
    // A straight blend by frame count: with ends 0 and 60, frame 15 puts the deck at 15 and frame
    // 30 at 30.
    placeDeck(m_deckFrom + (m_deckTo - m_deckFrom) * m_deckProgress);
    if (m_deckFrames >= 60) {
        m_deckMoving = false;
        m_deckOut = m_deckTarget;
        // The bonus bars are hidden only after the slide, because until then they can still be
        // seen moving out.
        if (!m_deckOut) {
            setShown(m_gaugeBonus, false);
            setShown(m_gaugeBlink, false);
        }
    }
}

void ScoreUI::pauseMenuCalled(platform::Ref* sender) {
    (void)sender;
    // Ignored while paused or when the avatar is not alive. m_isPause is not set here; the menu is
    // only told to open.
    if (m_isPause) return;
    if (!ScoreUILinks::avatarAlive()) return;
    if (m_pauseMenu != nullptr) m_pauseMenu->readyToOpenMenu();
}

// --- stage banner ----------------------------------------------------------------------------

void ScoreUI::startInStage(int32_t planetId, bool checkpointSaved) {
    float angle = Util::getOrientationAngle();
    if (ZoruGlobal::m_isTutorialZoneMode) angle = -90;
    const platform::Size win = winSize();
    const float W = win.width;
    const float H = win.height;
    const float s = m_bannerLights[0] != nullptr ? m_bannerLights[0]->getContentSize().width : 0;
    // Chooses the path of the streaks so that they cross in the reading direction. Both ends lie
    // one streak width s outside the screen: at angle 0 with W = 480 and s = 50 they run from x =
    // -50 to x = 530. An angle other than 0, 90 and -90 takes the last branch, right to left.
    if (angle == 0) {
        m_bannerFrom = b2Vec2(-s, H / 2);
        m_bannerTo = b2Vec2(W + s, H / 2);
    } else if (angle == 90) {
        m_bannerFrom = b2Vec2(W / 2, H + s);
        m_bannerTo = b2Vec2(W / 2, -s);
    } else if (angle == -90) {
        m_bannerFrom = b2Vec2(W / 2, -s);
        m_bannerTo = b2Vec2(W / 2, H + s);
    } else {
        m_bannerFrom = b2Vec2(W + s, H / 2);
        m_bannerTo = b2Vec2(-s, H / 2);
    }
    for (platform::Sprite* p : {m_bannerBg, m_bannerCheckpoint, m_bannerLights[0], m_bannerLights[1],
                                m_bannerLights[2], m_zoneCaption, m_bonusCaption, m_tutorialCaption})
        if (p != nullptr) p->setRotation(angle);
    if (m_zoneNode != nullptr) m_zoneNode->setRotation(angle);
    m_bannerPlanet = planetId;
    if (planetId != 10001 && !ZoruGlobal::m_isTutorialZoneMode && m_zoneLabel != nullptr) {
        const int32_t zone = ScoreKeeper::m_instance != nullptr ? ScoreKeeper::m_instance->m_zone : 1;
        m_zoneLabel->setString(std::to_string(zone - 1));
    }
    if (m_zoneCaption != nullptr && m_zoneLabel != nullptr) {
        // The caption sits left of the number along the banner's reading direction.
        const b2Vec2 off = Util::rotate(b2Vec2(-40 * tabletK(), 0), -angle);
        m_zoneCaption->setPosition(platform::Vec2(W / 2 + off.x, H / 2 + off.y));
        // The number is in the zone node, which is turned already: along its own x.
        m_zoneLabel->setPosition(platform::Vec2(30 * tabletK(), 0));
    }
    if (m_bannerCheckpoint != nullptr) {
        const b2Vec2 off = Util::rotate(b2Vec2(0, -40 * tabletK()), -angle);
        m_bannerCheckpoint->setPosition(platform::Vec2(W / 2 + off.x, H / 2 + off.y));
    }
    m_checkpointShown = checkpointSaved;
    initSmallStarUI(planetId);
    // Zero starts the banner; updateStageBanner does the rest, and calling this during an earlier
    // banner starts over.
    m_stageTimer = 0;
}

void ScoreUI::updateStageBanner(float dt) {
    (void)dt;
    if (m_isPause || m_stageTimer >= 2.25f) return;
    // Advances by a fixed sixtieth per frame. Stopping at exactly 2.25 gives one last pass in
    // which everything is hidden; after that the test above returns at once until the next stage.
    m_stageTimer = std::min(2.25f, m_stageTimer + 1.0f / 60.0f);
    const float t = m_stageTimer;
    const float k = tabletK();
    // Streaks cross in the first half second.
    const b2Vec2 travel = m_bannerTo - m_bannerFrom;
    // A vector at right angles to the path, brought to length one, spreads the three streaks into
    // lanes 15 * k apart. The length test avoids a division by zero when both ends coincide.
    b2Vec2 across(-travel.y, travel.x);
    const float len = across.Length();
    if (len > 1.1920929e-7f) across *= 1.0f / len;
    const float offsets[3] = {15 * k, 0, -15 * k};
    for (int i = 0; i < 3; ++i) {
        platform::Sprite* light = m_bannerLights[i];
        if (light == nullptr) continue;
        if (t < 0.5f) {
            float u = t / 0.5f;
            // The middle streak runs from the far end back, so at t = 0.25 all three meet halfway.
            if (i == 1) u = 1 - u;
            const b2Vec2 p = m_bannerFrom + u * travel + offsets[i] * across;
            light->setVisible(true);
            light->setPosition(platform::Vec2(p.x, p.y));
        } else {
            light->setVisible(false);
        }
    }
    platform::Sprite* caption = nullptr;
    bool showZone = false;
    if (m_bannerPlanet == 10001) {
        caption = m_bonusCaption;
    } else if (ZoruGlobal::m_isTutorialZoneMode) {
        caption = m_tutorialCaption;
    } else {
        caption = m_zoneCaption;
        showZone = true;
    }
    // Opacity for a part that appears at start and takes length seconds to reach full strength.
    // All parts fade together from 2.0 to 2.25. For the caption, t = 0.75 gives 127 on the way in,
    // and t = 2.125 gives 127 on the way out.
    auto fadeWindow = [&](float start, float length) -> uint8_t {
        if (t < start) return 0;
        float a = std::min(1.0f, (t - start) / length);
        if (t >= 2.0f) a = std::max(0.0f, 1.0f - (t - 2.0f) / 0.25f) * a;
        return static_cast<uint8_t>(a * 255);
    };
    const bool over = t >= 2.25f;
    if (m_bannerBg != nullptr) {
        m_bannerBg->setVisible(!over && t >= 0.125f);
        m_bannerBg->setOpacity(fadeWindow(0.125f, 1.0f / 6.0f));
    }
    const uint8_t captionOpacity = fadeWindow(0.5f, 0.5f);
    // Only this stage's caption: a banner started over an earlier one must not keep its words.
    for (platform::Sprite* c : {m_zoneCaption, m_bonusCaption, m_tutorialCaption}) {
        if (c == nullptr) continue;
        c->setVisible(c == caption && !over && t >= 0.5f);
        if (c == caption) c->setOpacity(captionOpacity);
    }
    if (m_zoneNode != nullptr) m_zoneNode->setVisible(showZone && !over && t >= 0.5f);
    if (m_zoneLabel != nullptr) m_zoneLabel->setOpacity(captionOpacity);
    if (m_bannerCheckpoint != nullptr) {
        m_bannerCheckpoint->setVisible(showZone && m_checkpointShown && !over && t >= 0.5f);
        m_bannerCheckpoint->setOpacity(captionOpacity);
    }
}

// --- end-of-zone count -----------------------------------------------------------------------

void ScoreUI::initBabiesCounting(uint32_t points, int32_t stars, int32_t planetId) {
    // Ends an earlier count first: points it still owes join the score, and its pictures and value
    // labels go before new ones are made.
    releaseBabiesCounting();
    const float k = tabletK();
    double factor = 1.0;
    m_countBonus = planetId == 10001;
    m_countStarCount = 0;
    if (m_countBonus) {
        // The bonus planet counts the points collected there; the points passed in are not used.
        points = m_bonusScore;
        UserPref::Instance()->checkAndIncrementGeneric(UP_BONUS_PLANET_CNT, false);
        const std::pair<int32_t, int32_t> stat = ScoreKeeper::m_instance != nullptr
                                                     ? ScoreKeeper::m_instance->getBonusPlanetStat()
                                                     : std::pair{0, 0};
        if (m_countSheet != nullptr) {
            const std::string lang = getLanguage();
            const std::string lines[2] = {"ui_mob_destroy-" + lang + ".png",
                                          "ui_mob_combos-" + lang + ".png"};
            const int32_t values[2] = {stat.first, stat.second};
            for (int i = 0; i < 2; ++i) {
                platform::Sprite* picture = makeFrame(m_countSheet, lines[i], 1);
                if (picture != nullptr) {
                    picture->setPosition(platform::Vec2(-40 * k, (60 - 30 * i) * k));
                    m_countPictures.push_back(picture);
                }
                SimpleLabel* value = SimpleLabel::create(digitLetters("bb_score_"), -12 * k);
                value->setString(std::to_string(values[i]));
                value->setPosition(platform::Vec2(30 * k, (60 - 30 * i) * k));
                // These labels are not kept in a member. releaseBabiesCounting finds them again by
                // the tags 900 and 901.
                value->setTag(900 + i);
                m_countOverlay->addChild(value, 6);
            }
        }
    } else {
        const bool colourless =
            (ScoreKeeper::m_instance != nullptr &&
             (ScoreKeeper::m_instance->m_zone == 1 || ScoreKeeper::m_instance->m_resumedFromCheckpoint));
        const char* colour = colourless ? nullptr : starColourFrame(planetId);
        const std::string starFrame = colour != nullptr ? colour : "ui_star_none.png";
        // Keeps the star count within 0 to 3, as it is an index into m_countStars, kFactors and,
        // less one, kPlus.
        m_countStarCount = std::clamp(stars, 0, 3);
        for (int i = 0; i < 3; ++i) {
            // An empty star lies under each place at order 1. Earned stars lie over it at 2,
            // hidden until revealed, and the large flying star is above both at 3.
            platform::Sprite* slot = makeFrame(m_countSheet, "ui_star_none.png", 1);
            if (slot != nullptr) {
                slot->setPosition(platform::Vec2((static_cast<float>(i) - 1) * 40 * k, -40 * k));
                m_countPictures.push_back(slot);
            }
            if (i < m_countStarCount) {
                m_countStars[i] = makeFrame(m_countSheet, starFrame, 2);
                if (m_countStars[i] != nullptr) {
                    m_countStars[i]->setPosition(
                        platform::Vec2((static_cast<float>(i) - 1) * 40 * k, -40 * k));
                    m_countStars[i]->setVisible(false);
                }
            }
        }
        if (m_countStarCount >= 1) {
            static const char* const kPlus[3] = {"plus5.png", "plus10.png", "plus20.png"};
            platform::Sprite* plus = makeFrame(m_countSheet, kPlus[m_countStarCount - 1], 1);
            if (plus != nullptr) {
                plus->setPosition(platform::Vec2(0, 40 * k));
                m_countPictures.push_back(plus);
            }
            m_countBigStar = makeFrame(m_countSheet, starFrame, 3);
            setShown(m_countBigStar, false);
        }
        // Goes with the pictures above: one star adds 5 percent, two add 10 and three add 20.
        static constexpr double kFactors[4] = {1.0, 1.05, 1.1, 1.2};
        factor = kFactors[m_countStarCount];
    }
    if (m_countBonus || m_countStarCount > 0) {
        // Rounds to the nearest whole point: 333 points with one star make 349.65 and so 350. The
        // bonus planet keeps a factor of 1.
        m_countTarget = static_cast<uint32_t>(points * factor + 0.5);
    } else {
        m_countTarget = points;
    }
    m_countShown = 0;
    // The rate grows with the target, so any count takes two seconds: 1000 points run at 500 a
    // second.
    m_countRate = m_countTarget / 2.0;
    m_countPostTime = 0;
    m_countAdded = false;
    m_counting = true;
    m_starRevealTime = 0;
    m_starRevealIndex = 0;
    if (m_countOverlay != nullptr) {
        // The count reads upright for the way the device is held, like the stage banner.
        m_countOverlay->setRotation(ZoruGlobal::m_isTutorialZoneMode ? -90.0f : Util::getOrientationAngle());
        m_countOverlay->setVisible(true);
    }
    if (m_countLabel != nullptr) {
        m_countLabel->setPosition(platform::Vec2(0, 0));
        m_countLabel->setScale(1);
        m_countLabel->setVisible(true);
        m_countLabel->setString(m_countBonus ? "+0" : "0");
    }
    // The gauge slides away but the score counter stays, because the counted number flies into it
    // at the end.
    deckIn(false, false);
}

// Answers for the running digits only. It turns true as soon as the target is shown, or at once
// for a target of zero, while the points join the score later.
bool ScoreUI::isBabiesCountingFinished() const {
    return !m_counting || m_countShown >= static_cast<double>(m_countTarget);
}

// The counted points join the score exactly once, whether the count ran to its end or the
// journey released it early.
void ScoreUI::addCountedTarget() {
    if (m_countAdded) return;
    m_countAdded = true;
    addScore(m_countTarget);
}

void ScoreUI::updateBabiesCounting(float dt) {
    if (!m_counting || m_isPause) return;
    const double target = static_cast<double>(m_countTarget);
    if (m_countShown < target) {
        m_countShown = std::min(target, m_countShown + m_countRate * dt);
        if (m_countLabel != nullptr) {
            const std::string digits = std::to_string(static_cast<uint64_t>(m_countShown));
            m_countLabel->setString(m_countBonus ? "+" + digits : digits);
        }
    } else {
        // Runs at double speed, so the finished number stands still for two seconds, until 4, and
        // then flies and shrinks for half a second, until 5.
        m_countPostTime += 2 * dt;
        if (m_countPostTime >= 4 && m_countLabel != nullptr && m_scoreCounter != nullptr) {
            const float u = std::min(m_countPostTime - 4, 1.0f);
            // Towards the score counter, in the (turned) overlay's own space.
            const platform::Vec2 score = m_countOverlay->convertToNodeSpace(
                m_scoreCounter->getParent()->convertToWorldSpace(m_scoreCounter->getPosition()));
            m_countLabel->setPosition(platform::Vec2(score.x * u, score.y * u));
            // The scale stops at 0.01 and never reaches zero.
            m_countLabel->setScale(std::max(0.01f, 1 - u));
        }
        // m_counting stays on until releaseBabiesCounting, so this line is reached on each later
        // frame; addCountedTarget lets only the first one through.
        if (m_countPostTime >= 5) addCountedTarget();
    }
    // Stars land on their slots one after the other.
    if (m_starRevealIndex < m_countStarCount && m_countBigStar != nullptr) {
        platform::Sprite* slotStar = m_countStars[m_starRevealIndex];
        // A time of exactly zero marks the first frame of a star, when the large one is moved to
        // its slot.
        if (m_starRevealTime == 0 && slotStar != nullptr) {
            m_countBigStar->setPosition(slotStar->getPosition());
            m_countBigStar->setOpacity(0);
            m_countBigStar->setVisible(true);
        }
        m_starRevealTime += dt;
        const float u = std::min(1.0f, m_starRevealTime / 0.3f);
        const float from = isiPad() ? 3.0f : 2.0f;
        m_countBigStar->setOpacity(static_cast<uint8_t>(u * 255));
        m_countBigStar->setScale(from + (1 - from) * u);
        if (u >= 1) {
            setShown(slotStar, true);
            m_countBigStar->setVisible(false);
            m_starRevealTime = 0;
            m_starRevealIndex += 1;
        }
    } else if (m_starRevealIndex < m_countStarCount) {
        // Without the large star there is nothing to fly, so the earned stars appear one per
        // frame.
        setShown(m_countStars[m_starRevealIndex], true);
        m_starRevealIndex += 1;
    }
}

void ScoreUI::releaseBabiesCounting() {
    // A count cut short still pays its full target, not just the part shown so far. Once
    // m_counting is off, a further call adds nothing.
    if (m_counting) addCountedTarget();
    m_counting = false;
    if (m_countOverlay != nullptr) m_countOverlay->setVisible(false);
    for (platform::Sprite*& s : m_countPictures) removeSprite(s);
    m_countPictures.clear();
    for (auto& s : m_countStars) removeSprite(s);
    removeSprite(m_countBigStar);
    if (m_countOverlay != nullptr) {
        m_countOverlay->removeChildByTag(900, true);
        m_countOverlay->removeChildByTag(901, true);
    }
    clearMinusTen();
}

// --- per frame -------------------------------------------------------------------------------

void ScoreUI::update(float dt) {
    // Each step checks its own state and returns when it has nothing to do. The combo, the banner
    // and the end-of-zone count stand still while m_isPause is set; the deck, penalties, lives,
    // life effect and joystick carry on.
    updateCombo(dt);
    updateDeck(dt);
    updateStageBanner(dt);
    updateMinusTen(dt);
    updateLives(dt);
    updateLifeEffect(dt);
    tutorialUpdate(dt);
    normalTutorialUpdate(dt);
    updateVirtualPad(dt);
    interactiveTutorialUpdate(dt);
    updateBabiesCounting(dt);
}

void ScoreUI::updateCombo(float dt) {
    if (m_isPause || m_comboIcon == nullptr || !m_comboIcon->isVisible()) return;
    m_comboTime += dt;
    if (m_comboTime < 0.3f) {
        const float u = m_comboTime / 0.3f;
        const uint8_t o = static_cast<uint8_t>(u * 255);
        // Shrinks from 3 to 1 while the opacity rises: after 0.15 seconds the scale is 2 and the
        // opacity about half.
        const float scale = (1 - u) * 2 + 1;
        m_comboIcon->setOpacity(o);
        m_comboIcon->setScale(scale);
        if (m_comboLabel != nullptr) {
            m_comboLabel->setOpacity(o);
            m_comboLabel->setScale(scale);
        }
    } else {
        m_comboIcon->setOpacity(255);
        m_comboIcon->setScale(1);
        if (m_comboLabel != nullptr) {
            m_comboLabel->setOpacity(255);
            m_comboLabel->setScale(1);
        }
    }
    // After one second at full size the pop-up goes without a fade. m_comboIcon keeps its value,
    // so setComboText has to ask whether the icon is visible, not just whether it is set.
    if (m_comboTime >= 1.3f) {
        m_comboIcon->setVisible(false);
        setShown(m_comboLabel, false);
    }
}

void ScoreUI::updateMinusTen(float dt) {
    const platform::Size win = winSize();
    const float k = tabletK();
    for (t_minusTenData& record : m_minusTen) {
        if (!record.active || record.label == nullptr) continue;
        record.age = std::min(2.0f, record.age + dt);
        if (record.age >= 2.0f) {
            record.label->setVisible(false);
            record.active = false;
            continue;
        }
        const float d = record.age / 2;
        // Grows from 0.4 and reaches full size at d = 0.42, which is 0.84 seconds into the two.
        record.label->setScale(std::min(d / 0.7f + 0.4f, 1.0f));
        // Fades over the last 30 percent, from 1.4 seconds on; at 1.7 seconds about half the
        // opacity is left.
        if (d > 0.7f)
            record.label->setOpacity(static_cast<uint8_t>(std::max(0.0f, (1 - (d - 0.7f) / 0.3f)) * 255));
        // The label travels 100 * k over its life along the angle stored with it. The turned
        // vector counts y downwards, hence the minus sign below: at angle 0 the label rises.
        const b2Vec2 v = Util::rotate(b2Vec2(0, -100 * k * d), record.angle);
        record.label->setPosition(platform::Vec2(win.width / 2 + v.x, win.height / 2 - v.y));
    }
}

void ScoreUI::updateLives(float dt) {
    (void)dt;
    for (int i = 0; i < 5; ++i) {
        platform::Sprite* icon = m_lifeIcons[i];
        if (m_lifeState[i] == 2) {
            m_lifeState[i] = 0;
        } else if (m_lifeState[i] == 1) {
            if (icon == nullptr) {
                m_lifeState[i] = 0;
                continue;
            }
            // The stored opacity is a whole number, so 255 goes to 250.75 and is kept as 250. Each
            // frame thus costs 5, and the icon is hidden on the 52nd frame.
            const float o = std::max(0.0f, icon->getOpacity() - 4.25f);
            icon->setOpacity(static_cast<uint8_t>(o));
            // The icon swells from 1 towards 3 as it fades. setLife puts the scale back when the
            // life returns.
            icon->setScale((1 - o / 255) * 2 + 1);
            if (o <= 0) {
                icon->setVisible(false);
                m_lifeState[i] = 0;
            }
        }
    }
}

void ScoreUI::updateLifeEffect(float dt) {
    if (m_lifeTimer <= 0 || m_lifeParticle == nullptr) return;
    m_lifeTimer -= dt;
    const platform::Size win = winSize();
    const platform::Vec2 centre(win.width / 2, win.height / 2);
    // Aims at the middle one of the five icons; without it the particles stay in the middle of the
    // screen.
    const platform::Vec2 icon = m_lifeIcons[2] != nullptr ? m_lifeIcons[2]->getPosition() : centre;
    const float u = std::clamp(1 - m_lifeTimer, 0.0f, 1.0f);
    m_lifeParticle->setPosition(
        platform::Vec2(centre.x + u * (icon.x - centre.x), centre.y + u * (icon.y - centre.y)));
    // Reached once per effect: with the timer at or below zero, the test at the top returns on the
    // next frame.
    if (m_lifeTimer <= 0 && m_lifeLight != nullptr) {
        m_lifeLight->setPosition(icon);
        ScoreUILinks::flashOnce(m_lifeLight, 0.7f);
    }
}

void ScoreUI::updateVirtualPad(float dt) {
    (void)dt;
    if (m_gameLayer == nullptr || m_padBase == nullptr || m_padStick == nullptr) return;
    ScoreUILinks::t_padState pad;
    if (!ScoreUILinks::readPad(m_gameLayer, pad)) return;
    // The pad's points arrive in view coordinates; the HUD draws in GL coordinates.
    const platform::Vec2 origin(pad.centre.y, pad.centre.x);
    if (pad.active) {
        // The drawn stick moves at most 20 * k from its base, however far the finger goes: at a
        // distance of 50 on a phone it is drawn at 20.
        const float len = std::min(pad.length, 20 * tabletK());
        m_padBase->setVisible(true);
        m_padStick->setVisible(true);
        m_padBase->setOpacity(255);
        m_padStick->setOpacity(255);
        m_padBase->setPosition(origin);
        m_padStick->setPosition(
            platform::Vec2(origin.x + pad.direction.y * len, origin.y + pad.direction.x * len));
    } else if (m_padBase->isVisible()) {
        // After release the pad loses 10 in opacity per frame. From 255 it reaches 5 on the 25th
        // frame, where both pictures are hidden and put back to the origin.
        const int o = m_padBase->getOpacity() - 10;
        if (o <= 10) {
            m_padBase->setVisible(false);
            m_padStick->setVisible(false);
            m_padBase->setPosition(origin);
            m_padStick->setPosition(origin);
        } else {
            m_padBase->setOpacity(static_cast<uint8_t>(o));
            m_padStick->setOpacity(static_cast<uint8_t>(o));
        }
    }
    // Four degrees per frame make a full turn in 90 frames, and the stick keeps turning while it
    // fades.
    if (m_padStick->isVisible()) m_padStick->setRotation(m_padStick->getRotation() + 4);
}
