// The HUD's three teaching overlays: the bonus-planet how-to, the start hint that teaches the
// jump out, and the interactive tutorial of the tutorial zone.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/Animate.h"
#include "platform/render/Animation.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/ScoreUILinks.h"
#include "src/ui/SimpleLabel.h"

namespace {

// Offsets below are written for the smaller screen and multiplied by this factor, so 130 becomes
// 260 on a pad.
float tabletK() {
    return isiPad() ? 2.0f : 1.0f;
}

platform::Size winSize() {
    return platform::Director::instance().getWinSize();
}

// Moves the opacity by 4 per call whatever the frame time, so a full fade takes 64 calls either
// way. Showing a picture makes it visible first; hiding it clears the visible flag at the end, and
// the update methods read that flag to know when a fade-out has finished.
void fadeStep(platform::Sprite* picture, bool show) {
    if (picture == nullptr) return;
    if (show) {
        picture->setVisible(true);
        // The sum is made in int and capped before the cast: 253 + 4 would otherwise wrap round to
        // 1.
        picture->setOpacity(static_cast<uint8_t>(std::min(255, picture->getOpacity() + 4)));
        return;
    }
    if (!picture->isVisible()) return;
    // Handled apart because subtracting 4 from 3 would wrap to 255 and flash the picture at full
    // strength.
    if (picture->getOpacity() <= 4) {
        picture->setOpacity(0);
        picture->setVisible(false);
    } else {
        picture->setOpacity(static_cast<uint8_t>(picture->getOpacity() - 4));
    }
}

// Gives back the reference taken by hiddenFrame. The pointer is passed by reference and ends up
// null, so dropping twice does nothing and the null checks elsewhere see that the sprite is gone.
void drop(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

// Returns a sprite already added to the sheet, invisible and at opacity 0, with one extra
// reference that the caller must give back through drop. The result is null when the sheet or
// frame is missing or the frame comes from another texture, so users of the result test it first.
platform::Sprite* hiddenFrame(platform::SpriteSheet* sheet, const char* name) {
    if (sheet == nullptr) return nullptr;
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
    if (frame == nullptr || frame->getTexture() != sheet->getTexture()) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    sprite->retain();
    sprite->setVisible(false);
    sprite->setOpacity(0);
    sheet->addChild(sprite, 40);
    return sprite;
}

// Index i is the picture for selection i + 1 in tutorialUpdate, so the order must match the choice
// made there.
constexpr const char* kHowToFrames[5] = {"mb_h2play_01.png", "mb_h2play_02.png", "mb_h2play_02b.png",
                                         "mb_h2play_03.png", "mb_h2play_03b.png"};
// Indexed by objective number, which is not the number in the file name: objective 1 uses
// objective_05.png.
constexpr const char* kObjectiveIcons[6] = {"objective_01.png", "objective_05.png", "objective_02.png",
                                            "objective_03.png", "objective_04.png", "objective_06.png"};

// The objectives each stage shows, first and second (-1 none), and the objective each
// counter row follows.
struct t_stageShow {
    int objectives[2];
    // Row r counts for the objective at rows[r]. Stage 5 shows objective 5 but has -1 in both
    // rows, so it runs without a counter.
    int rows[2];
    int panels[2];  // panel shown in places 0 and 1; -1 none (a stage without panels: both -1)
};
// Fills show for stages 1 to 5; for any other number it returns false and leaves show as it was.
bool stageShow(int stage, t_stageShow& show) {
    switch (stage) {
        case 1:
            show = {{0, -1}, {0, -1}, {0, 1}};
            return true;
        case 2:
            show = {{1, -1}, {1, -1}, {-1, -1}};
            return true;
        case 3:
            // The one stage with two objectives, and so the one that uses both counter rows.
            show = {{3, 2}, {3, 2}, {1, -1}};
            return true;
        case 4:
            show = {{4, -1}, {4, -1}, {2, -1}};
            return true;
        case 5:
            show = {{5, -1}, {-1, -1}, {1, -1}};
            return true;
        default:
            return false;
    }
}

}  // namespace

// --- how-to ----------------------------------------------------------------------------------

void ScoreUI::initializeTutorial(EnemyIndicator* indicator) {
    UserPref* pref = UserPref::Instance();
    // The how-to is built only while the stored count for this game mode is still zero.
    if (pref->getIntUserPref(pref->enumSwitchForGameMode(UP_BONUS_PLANET_CNT)) != 0) return;
    // Releases the pictures of an earlier run before their pointers are overwritten. It also
    // clears the indicator, so the new one has to be stored after this call.
    finalizeTutorial();
    m_howToIndicator = indicator;
    for (int i = 0; i < 5; ++i) m_howToPictures[i] = hiddenFrame(m_topSheet, kHowToFrames[i]);
    m_tutorialAngle = Util::getOrientationAngle();
    m_tutorialOrientation = DeviceUtil_getCurrentUIOrientation();
    // Selections run from 1 to 5, so 0 matches none of them and the first update starts the
    // display timer.
    m_tutorialShown = 0;
    m_tutorialTimer = 0;
}

// The pictures are owned and released; the indicator is only borrowed, so its pointer is just
// cleared.
void ScoreUI::finalizeTutorial() {
    for (auto& p : m_howToPictures) drop(p);
    m_howToIndicator = nullptr;
}

// Picks one of the five pictures from the gauge and the jump state, places it, decides whether its
// time is still running, then fades it in while fading the others out. Leaving bonus-planet mode
// releases everything.
void ScoreUI::tutorialUpdate(float dt) {
    // The first picture doubles as the sign that the how-to is running.
    if (m_howToPictures[0] == nullptr) return;
    if (!ZoruGlobal::m_bonusPlanetMode) {
        finalizeTutorial();
        return;
    }
    const int v = m_gaugeMax;
    const bool ok = isOKToJump();
    int selection = 1;
    // The tighter bound has to be tested first. With a jump allowed, 8 gives picture 5, 20 gives 4
    // and 31 falls back to 1; without one, 20 gives picture 3 and 28 gives 2.
    if (ok && v <= 10) {
        selection = 5;
    } else if (ok && v <= 30) {
        selection = 4;
    } else if (!ok && v <= 25) {
        selection = 3;
    } else if (!ok && v <= 30) {
        selection = 2;
    }
    const platform::Size win = winSize();
    const float W = win.width;
    const float H = win.height;
    const float k = tabletK();
    platform::Sprite* picture = m_howToPictures[selection - 1];
    if (picture != nullptr) {
        picture->setRotation(m_tutorialAngle);
        if (selection == 1 || selection == 4 || selection == 5) {
            // Offset from the screen centre for each orientation, in unscaled units: orientation 1
            // puts the picture 150 to the left.
            static constexpr float kOffsets[4][2] = {{0, -90}, {-150, 0}, {0, 90}, {150, 0}};
            // Keeps an unexpected orientation value from reading outside the table.
            const int o = std::clamp(m_tutorialOrientation, 0, 3);
            picture->setPosition(platform::Vec2(W / 2 + kOffsets[o][0] * k, H / 2 + kOffsets[o][1] * k));
        } else {
            b2Vec2 p = ScoreUILinks::bonusIndicatorPos(m_howToIndicator);
            // The arrow is not shown. Its far-away position is used unclamped, which keeps the
            // picture off the screen instead of pinning it to an edge.
            if (p.x >= 100000) {
                picture->setPosition(platform::Vec2(p.x, p.y));
            } else {
                const float w = picture->getContentSize().width;
                const float h = picture->getContentSize().height;
                // A sideways picture swaps the roles of its width and height, so the limits a and
                // b are worked out differently for the two cases.
                const bool upright = m_tutorialOrientation == 0 || m_tutorialOrientation == 2;
                float a = 0;
                float b = 0;
                if (selection == 2) {
                    // With W = 480 and w = 105 the upright limit is 240 - 100 = 140 from the
                    // centre.
                    a = upright ? W / 2 - w / 1.05f : W / 2 - 2 * h;
                    b = upright ? H / 2 - 1.5f * h : H / 2 - w / 1.2f;
                } else {
                    a = upright ? 0.8f * (W / 2 - 1.1f * w) : W / 2 - 2.5f * h;
                    b = upright ? H / 2 - 2 * h : 0.8f * (H / 2 - w);
                }
                Util::clampToViewpoint(p, a, b);
                // The clamped point is still measured from the screen centre; adding half the
                // window turns it into a position.
                picture->setPosition(platform::Vec2(p.x + W / 2, p.y + H / 2));
            }
        }
    }
    bool lets = false;
    // A selection may show for five seconds from the moment it is chosen. When the time is used
    // up, the picture fades out and stays away until a different selection comes up.
    if (selection == m_tutorialShown) {
        if (m_tutorialTimer > 0) {
            m_tutorialTimer -= dt;
            lets = true;
        }
    } else {
        m_tutorialShown = selection;
        m_tutorialTimer = 5 - dt;
        lets = true;
    }
    // These flags are read before this call's fade step. A new picture waits until the old one is
    // fully hidden, so two never fade in over each other.
    bool otherVisible = false;
    bool anyVisible = false;
    for (int i = 0; i < 5; ++i) {
        if (m_howToPictures[i] != nullptr && m_howToPictures[i]->isVisible()) {
            anyVisible = true;
            if (i != selection - 1) otherVisible = true;
        }
    }
    for (int i = 0; i < 5; ++i) fadeStep(m_howToPictures[i], !otherVisible && lets && i == selection - 1);
    // Angle and orientation are read again only while nothing is on screen, so a visible picture
    // does not jump when the device is turned.
    if (!anyVisible) {
        m_tutorialAngle = Util::getOrientationAngle();
        m_tutorialOrientation = DeviceUtil_getCurrentUIOrientation();
    }
}

// --- start hint ------------------------------------------------------------------------------

void ScoreUI::initializeNormalTutorial() {
    // Outside the tutorial zone the hint ends for good once the first jump is recorded; inside the
    // zone it is built every time.
    if (!ZoruGlobal::m_isTutorialZoneMode && UserPref::Instance()->getIsJumpFirstTimeDone()) return;
    finalizeNormalTutorial();
    m_startPictures[0] = hiddenFrame(m_topSheet, "start_h2play_01.png");
    m_startPictures[1] = hiddenFrame(m_topSheet, "start_h2play_02.png");
    m_startArrow = hiddenFrame(m_mainSheet, "start_h2play_02_arrow.png");
    m_startArrow2 = hiddenFrame(m_mainSheet, "start_h2play_02_arrow2.png");
    // Angle, orientation, timer and shown selection are the same fields the bonus how-to uses, so
    // starting either overlay rewrites them for both.
    m_tutorialAngle = -90;
    m_tutorialOrientation = 1;
    m_tutorialTimer = 0;
    m_tutorialShown = 0;
    m_arrowTime = 0;
    m_arrow2Shown = false;
}

void ScoreUI::finalizeNormalTutorial() {
    drop(m_startPictures[0]);
    drop(m_startPictures[1]);
    drop(m_startArrow);
    drop(m_startArrow2);
}

// Shows picture 1 while a jump is possible and picture 2 once the avatar's jump sign appears, then
// sweeps an arrow across the screen along the avatar's direction while picture 2 is visible.
// Outside zone 1 the hint releases itself.
void ScoreUI::normalTutorialUpdate(float dt) {
    if (m_startPictures[0] == nullptr && m_startPictures[1] == nullptr) return;
    if (ScoreKeeper::m_instance == nullptr || ScoreKeeper::m_instance->m_zone != 1) {
        finalizeNormalTutorial();
        return;
    }
    const platform::Size win = winSize();
    const float k = tabletK();
    int selection = 0;
    if (isOKToJump()) selection = ScoreUILinks::avatarJumpSignShown() ? 2 : 1;
    // A journey state above 1 overrides the jump checks; with selection 0 neither index matches
    // below, so both pictures fade out.
    if (ScoreUILinks::playerState() > 1) selection = 0;
    if (selection > 0 && m_startPictures[selection - 1] != nullptr) {
        m_startPictures[selection - 1]->setPosition(platform::Vec2(win.width / 2 - 130 * k, win.height / 2));
        m_startPictures[selection - 1]->setRotation(m_tutorialAngle);
    }
    if (selection != m_tutorialShown) {
        m_tutorialShown = selection;
        // The arrow clock restarts so that the sweep begins at its first moment and not part-way
        // through.
        if (selection == 2) m_arrowTime = 0;
    }
    bool otherVisible = false;
    for (int i = 0; i < 2; ++i)
        if (m_startPictures[i] != nullptr && m_startPictures[i]->isVisible() && i != selection - 1)
            otherVisible = true;
    for (int i = 0; i < 2; ++i) fadeStep(m_startPictures[i], !otherVisible && i == selection - 1);

    // Picture 2 being selected is not enough: it becomes visible only after picture 1 has faded
    // away, and the arrows wait for that.
    const bool sweep =
        m_tutorialShown == 2 && m_startPictures[1] != nullptr && m_startPictures[1]->isVisible();
    // The sweeping arrow vanishes at once, while the second arrow fades by 10 per call, about 26
    // calls from full. Clearing m_arrow2Shown stops the fade-in from working against it.
    if (!sweep) {
        if (m_startArrow != nullptr) m_startArrow->setVisible(false);
        m_arrow2Shown = false;
        if (m_startArrow2 != nullptr && m_startArrow2->isVisible()) {
            if (m_startArrow2->getOpacity() <= 10) {
                m_startArrow2->setOpacity(0);
                m_startArrow2->setVisible(false);
            } else {
                m_startArrow2->setOpacity(static_cast<uint8_t>(m_startArrow2->getOpacity() - 10));
            }
        }
        return;
    }
    m_arrowTime += dt;
    // The sweep repeats every second.
    if (m_arrowTime > 1) m_arrowTime = 0;
    const b2Vec2 C(win.width / 2, win.height / 2);
    b2Vec2 d = ScoreUILinks::avatarPosition();
    const float len = d.Length();
    // An avatar at the origin, or no avatar, gives a zero vector; the length test avoids dividing
    // by zero.
    if (len >= 1.1920929e-7f) d *= 1.0f / len;
    const float theta = 270 - Util::_orientedAngle(d, b2Vec2(0, 1));
    // S and E lie on opposite sides of the centre, a quarter of the window width away each, so at
    // a width of 480 the arrow travels 240.
    const b2Vec2 S = C + Util::rotate(b2Vec2(win.width / 4, 0), theta);
    const b2Vec2 E = C + Util::rotate(b2Vec2(-win.width / 4, 0), theta);
    if (m_startArrow == nullptr || m_startArrow2 == nullptr) return;
    m_startArrow->setRotation(-theta);
    m_startArrow2->setRotation(180 - theta);
    const b2Vec2 a2 = C + Util::rotate(b2Vec2(0, 20 * k), theta);
    m_startArrow2->setPosition(platform::Vec2(a2.x, a2.y));
    if (m_arrow2Shown && m_startArrow2->getOpacity() < 255)
        m_startArrow2->setOpacity(static_cast<uint8_t>(std::min(255, m_startArrow2->getOpacity() + 10)));
    // The crossing takes the first quarter second: at 0.125 s the arrow is at the centre, at 0.25
    // s it reaches E, and it is hidden for the rest of the second.
    const float u = std::clamp(4 * m_arrowTime, 0.0f, 1.0f);
    const b2Vec2 p = S + u * (E - S);
    m_startArrow->setPosition(platform::Vec2(p.x, p.y));
    const float t = m_arrowTime;
    // Opacity rises over the first 0.075 s, holds until 0.175 s, where the empty branch leaves it
    // untouched, and falls to zero at 0.25 s.
    if (t <= 0.075f) {
        m_startArrow->setOpacity(static_cast<uint8_t>(t / 0.075f * 255));
        m_startArrow->setVisible(true);
        // Starts the second arrow's fade-in once; on later sweeps it is already visible and is
        // left alone.
        if (!m_startArrow2->isVisible()) {
            m_startArrow2->setVisible(true);
            m_startArrow2->setOpacity(0);
            m_arrow2Shown = true;
        }
    } else if (t <= 0.17500001f) {
    } else if (t <= 0.25f) {
        m_startArrow->setOpacity(static_cast<uint8_t>((0.25f - t) / 0.075f * 255));
    } else {
        m_startArrow->setVisible(false);
    }
}

// --- interactive tutorial --------------------------------------------------------------------

void ScoreUI::initializeInteractiveTutorial() {
    if (!ZoruGlobal::m_isTutorialZoneMode) return;
    if (m_interactiveOn) finalizeInteractiveTutorial();
    const float k = tabletK();
    for (int i = 0; i < 6; ++i) {
        m_objectiveIcons[i] = hiddenFrame(m_topSheet, kObjectiveIcons[i]);
        m_objectiveRings[i] = hiddenFrame(m_topSheet, i == 5 ? "objective_ring_6.png" : "objective_ring.png");
        m_objectiveFade[i] = 0;
        m_objectiveDone[i] = false;
    }
    m_wellDone = hiddenFrame(m_topSheet, "welldone.png");
    for (int r = 0; r < 2; ++r) {
        SimpleLabel::t_letterList letters;
        for (int d = 0; d < 10; ++d)
            letters.emplace_back(static_cast<char>('0' + d), "speed_" + std::to_string(d) + ".png");
        m_counterLabels[r] = SimpleLabel::create(letters, -6 * k);
        // The label comes back autoreleased, so this reference keeps it;
        // finalizeInteractiveTutorial gives it back.
        m_counterLabels[r]->retain();
        m_counterLabels[r]->setString("100");
        m_counterLabels[r]->setVisible(false);
        addChild(m_counterLabels[r], 200);
        m_counterObjective[r] = -1;
        m_counterPulse[r] = 0;
        m_counterValues[r] = 0;
    }
    for (auto& light : m_moveLights) {
        light = hiddenFrame(m_additiveSheet, "st_i_movelight.png");
        if (light != nullptr) {
            light->setRotation(90);
            // Lights are switched by visibility alone and never faded, so the zero opacity left by
            // hiddenFrame must be replaced here.
            light->setOpacity(255);
            light->setPosition(platform::Vec2(0, 0));
        }
    }
    static constexpr const char* kCaptions[3] = {"ttr_text_shell.png", "ttr_text_bulby.png",
                                                 "ttr_text_powerup.png"};
    static constexpr const char* kIcons[3] = {"ttr_shell.png", "ttr_bulby_01.png", "ttr_powerup.png"};
    for (int i = 0; i < 3; ++i) {
        m_panelFrames[i] = hiddenFrame(m_mainSheet, "ttr_item_frame.png");
        m_panelIcons[i] = hiddenFrame(m_mainSheet, kIcons[i]);
        m_panelCaptions[i] = hiddenFrame(m_topSheet, kCaptions[i]);
        // Anchored at the middle of its left edge, so captions of different lengths start at the
        // same point.
        if (m_panelCaptions[i] != nullptr) m_panelCaptions[i]->setAnchorPoint(platform::Vec2(0, 0.5f));
        m_panelSlots[i] = -1;
    }
    if (m_panelIcons[1] != nullptr) {
        platform::Animation* bulby = platform::Animation::create();
        for (int f = 1; f <= 8; ++f) bulby->addFrameWithName("ttr_bulby_0" + std::to_string(f) + ".png");
        // Eight frames in 0.3 s, or 0.0375 s each.
        bulby->setDelay(0.3f / 8);
        if (!bulby->getFrames().empty())
            m_panelIcons[1]->runAction(platform::RepeatForever::create(platform::Animate::create(bulby)));
    }
    m_interactiveAngle = -90;
    m_interactiveOrientation = 1;
    m_interactiveOn = true;
    // A pending stage with no current one makes the first update fade stage 1 in directly, without
    // the well-done picture.
    m_pendingStage = 1;
    m_interactiveStage = -1;
    m_wellDoneRunning = false;
}

void ScoreUI::finalizeInteractiveTutorial() {
    m_interactiveOn = false;
    for (int i = 0; i < 6; ++i) {
        drop(m_objectiveIcons[i]);
        drop(m_objectiveRings[i]);
    }
    drop(m_wellDone);
    for (auto& light : m_moveLights) drop(light);
    for (int i = 0; i < 3; ++i) {
        drop(m_panelFrames[i]);
        drop(m_panelIcons[i]);
        drop(m_panelCaptions[i]);
        m_panelSlots[i] = -1;
    }
    // Labels are not sprites, so drop's steps are repeated by hand.
    for (auto& label : m_counterLabels) {
        if (label == nullptr) continue;
        label->removeFromParentAndCleanup(true);
        label->release();
        label = nullptr;
    }
}

// Queues a stage and starts the well-done picture; the update then fades the old stage out and the
// new one in.
void ScoreUI::loadNewInteractiveStage(int32_t stage) {
    // Only the five stages exist: any other number would stay pending for ever and keep the
    // jump out of the tutorial zone forbidden.
    if (stage < 1 || stage > 5) {
        platform::logLine("loadNewInteractiveStage: no stage %d\n", stage);
        return;
    }
    // One change at a time, and only forwards: with stage 2 showing, 3 is accepted, while 1 and 2
    // are ignored, as is any request made during a change.
    if (m_pendingStage != -1 || stage <= m_interactiveStage) return;
    m_wellDoneRunning = true;
    m_wellDoneTime = 0;
    m_counterPulse[0] = m_counterPulse[1] = 0;
    m_pendingStage = stage;
    if (m_wellDone != nullptr) {
        const platform::Size win = winSize();
        m_wellDone->setRotation(-90);
        m_wellDone->setPosition(platform::Vec2(win.width / 2 - 150 * tabletK(), win.height / 2));
    }
}

// Marks an objective done once, swaps its ring for the finished one and frees its counter row.
// Repeats and numbers outside 0 to 5 are ignored.
void ScoreUI::applyInteractiveTutorialComplete(int32_t objective) {
    if (objective < 0 || objective > 5 || m_objectiveDone[objective]) return;
    m_objectiveDone[objective] = true;
    if (m_objectiveRings[objective] != nullptr) {
        platform::SpriteFrame* done =
            platform::FrameCache::instance().spriteFrameByName("objective_ring_done.png");
        if (done != nullptr && m_topSheet != nullptr && done->getTexture() == m_topSheet->getTexture())
            m_objectiveRings[objective]->setDisplayFrame(done);
    }
    for (int r = 0; r < 2; ++r) {
        if (m_counterObjective[r] != objective) continue;
        if (m_counterLabels[r] != nullptr) m_counterLabels[r]->setVisible(false);
        // With no objective, the row still takes new values from updateInteractiveCounter but is
        // no longer made visible by them.
        m_counterObjective[r] = -1;
        m_counterPulse[r] = 0;
    }
}

// Stores and writes a row's value and starts its pulse. An unchanged value is ignored so that the
// label pulses on real changes only; a reset writes 0 regardless.
void ScoreUI::updateInteractiveCounter(int32_t row, int32_t value, bool reset, int32_t stage) {
    (void)stage;
    if (row < 0 || row > 1) return;
    if (reset) {
        value = 0;
    } else if (value == m_counterValues[row]) {
        return;
    }
    m_counterValues[row] = value;
    if (m_counterLabels[row] != nullptr) {
        m_counterLabels[row]->setString(std::to_string(value));
        // A reset does not show the label, so a counter stays hidden until its first real change.
        if (!reset && m_counterObjective[row] != -1) m_counterLabels[row]->setVisible(true);
    }
    m_counterPulse[row] = 1;
}

// Runs one step of the stage change per call: first the well-done picture, then the old stage's
// fade-out, then the new stage's fade-in. The moving lights and counter pulses at the end run in
// every phase.
void ScoreUI::interactiveTutorialUpdate(float dt) {
    if (!m_interactiveOn) return;
    const float k = tabletK();
    const float X = 60 * k;
    const float Y = 30 * k;
    if (m_wellDoneRunning) {
        m_wellDoneTime += dt;
        const float t = m_wellDoneTime;
        if (m_wellDone != nullptr) {
            // Shrinks from triple size while fading in for 0.3 s, holds until 1.3 s, then fades
            // out over one second. At 0.15 s the scale is 2 and the opacity 127.
            if (t < 1.3f) {
                const float u = std::min(1.0f, t / 0.3f);
                m_wellDone->setOpacity(u >= 1 ? 255 : static_cast<uint8_t>(u * 255));
                m_wellDone->setScale((1 - u) * 2 + 1);
                m_wellDone->setVisible(true);
            } else if (t < 2.3f) {
                m_wellDone->setOpacity(
                    static_cast<uint8_t>(std::clamp((1 - (t - 1.3f)) * 255, 0.0f, 255.0f)));
            }
        }
        if (t >= 2.3f) {
            m_wellDoneRunning = false;
            m_wellDoneTime = 2.3f;
            if (m_wellDone != nullptr) {
                m_wellDone->setVisible(false);
                m_wellDone->setOpacity(0);
            }
        }
    } else if (m_pendingStage != -1) {
        // Going from stage 1 to 2, m is 1 while fading out; that sets the current stage to -1, and
        // the next call fades in with m = 2.
        const bool fadingIn = m_interactiveStage == -1;
        const int m = fadingIn ? m_pendingStage : m_interactiveStage;
        t_stageShow show{};
        if (!stageShow(m, show)) {
            platform::logLine("error!!!! interactiveTutorialUpdate fadein fade out\n");
            // Nothing to show: the stage is dropped so the tutorial does not wait on it.
            if (fadingIn)
                m_pendingStage = -1;
            else
                m_interactiveStage = -1;
        } else {
            m_counterObjective[0] = show.rows[0];
            m_counterObjective[1] = show.rows[1];
            if (m != 3 && m_counterLabels[1] != nullptr) m_counterLabels[1]->setVisible(false);
            if (m == 5 && m_counterLabels[0] != nullptr) m_counterLabels[0]->setVisible(false);
            // A stage without panels leaves the slots alone, which is why the end of a fade-out
            // has to empty them.
            if (show.panels[0] != -1 || show.panels[1] != -1) {
                m_panelSlots[0] = show.panels[0];
                m_panelSlots[1] = show.panels[1];
            }
            // Panels stand after the objective icons: h is their untrimmed height in pixels.
            float h = 0;
            for (int obj : show.objectives) {
                if (obj < 0 || m_objectiveIcons[obj] == nullptr) continue;
                const platform::SpriteFrame* f = m_objectiveIcons[obj]->getDisplayFrame();
                if (f != nullptr) h += f->getOriginalSizeInPixels().height;
            }
            for (int place = 0; place < 3; ++place) {
                const int panel = m_panelSlots[place];
                // Panels already visible are skipped, so each is placed and zeroed once and not on
                // every step of the fade.
                if (panel < 0 || panel > 2 || m_panelFrames[panel] == nullptr ||
                    m_panelFrames[panel]->isVisible())
                    continue;
                // With h = 40 and k = 1, place 0 stands at 108 and place 1 at 136.
                const float x = h + 68 * k + 28 * k * static_cast<float>(place);
                for (platform::Sprite* part :
                     {m_panelFrames[panel], m_panelIcons[panel], m_panelCaptions[panel]}) {
                    if (part == nullptr) continue;
                    part->setVisible(true);
                    part->setOpacity(0);
                    part->setRotation(-90);
                }
                m_panelFrames[panel]->setPosition(platform::Vec2(x, 40 * k));
                if (m_panelIcons[panel] != nullptr)
                    m_panelIcons[panel]->setPosition(platform::Vec2(x, 40 * k));
                if (m_panelCaptions[panel] != nullptr)
                    m_panelCaptions[panel]->setPosition(platform::Vec2(x, 55 * k));
            }
            bool complete = false;
            float x0 = 0;
            for (int n = 0; n < 2; ++n) {
                const int obj = show.objectives[n];
                if (obj < 0) continue;
                platform::Sprite* icon = m_objectiveIcons[obj];
                platform::Sprite* ring = m_objectiveRings[obj];
                const float iconH = icon != nullptr ? icon->getContentSize().height : 0;
                // One-time placement: the icon is made visible later in this same pass, so the
                // block is not entered again for this stage.
                if (icon != nullptr && !icon->isVisible() && fadingIn) {
                    // Half of each icon's height is added between neighbours. Two icons 40 high
                    // with k = 1 stand at x = 60 and 100.
                    if (n == 1) x0 += iconH / 2;
                    const float r = ring != nullptr ? ring->getContentSize().width : 0;
                    const float iw = icon->getContentSize().width;
                    if (ring != nullptr) {
                        ring->setPosition(platform::Vec2(X + x0, Y));
                        ring->setRotation(-90);
                    }
                    // Turned by 90 degrees, the icon's width runs along y, so half the ring plus
                    // half the icon puts them edge to edge.
                    icon->setPosition(platform::Vec2(X + x0, Y + r / 2 + iw / 2));
                    icon->setRotation(-90);
                    // Takes a light that is not in flight; when both are moving, the objective
                    // appears without one.
                    platform::Sprite* light = nullptr;
                    if (m_moveLights[0] != nullptr && !m_moveLights[0]->isVisible())
                        light = m_moveLights[0];
                    else if (m_moveLights[1] != nullptr && !m_moveLights[1]->isVisible())
                        light = m_moveLights[1];
                    if (light != nullptr) {
                        light->setPosition(platform::Vec2(X + x0, -light->getContentSize().width / 2));
                        light->setVisible(true);
                    }
                    for (int row = 0; row < 2; ++row) {
                        if (m_counterObjective[row] != obj || m_counterLabels[row] == nullptr) continue;
                        m_counterLabels[row]->setPosition(platform::Vec2(X + x0, Y));
                        m_counterLabels[row]->setRotation(-90);
                        updateInteractiveCounter(row, 0, true, m);
                    }
                }
                x0 += iconH / 2;
                float& fade = m_objectiveFade[obj];
                if (fadingIn) {
                    // A full fade takes a third of a second. Each objective keeps its own value,
                    // and a stage's two advance together.
                    fade += 3 * dt;
                    if (fade >= 1) {
                        fade = 1;
                        complete = true;
                    }
                } else {
                    fade -= 3 * dt;
                    if (fade <= 0) {
                        fade = 0;
                        complete = true;
                    }
                }
                const uint8_t o = static_cast<uint8_t>(fade * 255);
                if (icon != nullptr) icon->setOpacity(o);
                if (ring != nullptr) ring->setOpacity(o);
                for (int row = 0; row < 2; ++row)
                    if (m_counterObjective[row] == obj && m_counterLabels[row] != nullptr)
                        m_counterLabels[row]->setOpacity(o);
                for (int panel = 0; panel < 3; ++panel)
                    for (platform::Sprite* part :
                         {m_panelFrames[panel], m_panelIcons[panel], m_panelCaptions[panel]})
                        if (part != nullptr && part->isVisible()) part->setOpacity(o);
                // Made visible only after the opacity is set, so the icon does not appear for a
                // frame at a stale strength.
                if (fadingIn && icon != nullptr && !icon->isVisible()) {
                    icon->setVisible(true);
                    if (ring != nullptr) ring->setVisible(true);
                }
                if (!fadingIn && complete && icon != nullptr && icon->isVisible()) {
                    icon->setVisible(false);
                    if (ring != nullptr) ring->setVisible(false);
                    for (auto* label : m_counterLabels)
                        if (label != nullptr) label->setVisible(false);
                    for (int panel = 0; panel < 3; ++panel) {
                        for (platform::Sprite* part :
                             {m_panelFrames[panel], m_panelIcons[panel], m_panelCaptions[panel]})
                            if (part != nullptr) part->setVisible(false);
                        // Emptied so the old panels do not return: stage 2 has none of its own and
                        // would otherwise show those of stage 1 again.
                        m_panelSlots[panel] = -1;
                    }
                }
            }
            if (complete) {
                if (fadingIn) {
                    // Both numbers are settled before ScoreKeeper is told, so a new stage
                    // requested from within that call is not refused as already pending.
                    m_interactiveStage = m_pendingStage;
                    m_pendingStage = -1;
                    if (ScoreKeeper::m_instance != nullptr)
                        ScoreKeeper::m_instance->changedDoneOnInteractiveTutorialUI(m_interactiveStage);
                } else {
                    // The pending stage is kept, so the next call starts its fade-in.
                    m_interactiveStage = -1;
                }
            }
        }
    }
    const float W = winSize().width;
    for (platform::Sprite* light : m_moveLights) {
        if (light == nullptr || !light->isVisible()) continue;
        const platform::Vec2 p = light->getPosition();
        const float y = p.y + 1000 * dt * k;
        light->setPosition(platform::Vec2(p.x, y));
        // Hiding the light also frees it for the next objective.
        if (y >= W + light->getContentSize().width) light->setVisible(false);
    }
    for (int r = 0; r < 2; ++r) {
        SimpleLabel* label = m_counterLabels[r];
        if (label == nullptr || !label->isVisible() || m_counterPulse[r] <= 0) continue;
        // The pulse falls from 1 to 0 in 0.2 s, taking the scale from 2 back to 1; it stands still
        // while the label is hidden.
        m_counterPulse[r] = std::max(0.0f, m_counterPulse[r] - 5 * dt);
        label->setScale(1 + m_counterPulse[r]);
    }
}
