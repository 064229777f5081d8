/*
 * Builds a centred column of four star and count pairs once from the profile, then runs a single
 * scheduled update that animates the panel and finally hides it. init() reads each count, fixes
 * which colours are complete and schedules updateStarAnim(); counts that change later are not
 * picked up. m_fadeTime drives the panel's life by running from 4 down to -1: opaque above 0,
 * fading below it, and at -1 hidden with the update unscheduled.
 */
#include "src/ui/BonusUI.h"

#include <cmath>
#include <string>

#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/progress/UserPref.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/SimpleLabel.h"

namespace {

// The order must match the four consecutive preferences read in init(), since one index picks both
// the picture and the count.
constexpr const char* kStarFrames[BonusUI::kColours] = {"ui_star_blue.png", "ui_star_green.png",
                                                        "ui_star_orange.png", "ui_star_purple.png"};

// Gives null, adding nothing, unless the frame lies on the sheet's own texture, so callers must
// check the result before using it.
platform::Sprite* frameInSheet(platform::SpriteSheet* sheet, const char* name) {
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
    if (sheet == nullptr || frame == nullptr || frame->getTexture() != sheet->getTexture()) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    sheet->addChild(sprite);
    return sprite;
}

}  // namespace

BonusUI::~BonusUI() {
    // The turner holds this panel, and it may outlive it in the autorelease pool (a panel built
    // and taken down within one frame): it lets go of the panel while the panel still exists.
    if (m_rotator != nullptr) {
        m_rotator->forgetNodes();
        m_rotator = nullptr;
    }
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void BonusUI::init(platform::Node* parent) {
    const bool tablet = isiPad();
    const platform::Size win = platform::Director::instance().getWinSize();
    if (parent != nullptr) parent->addChild(this, 102);
    setPosition(platform::Vec2(win.width / 2, win.height / 2));

    m_sheet = platform::SpriteSheet::create(std::string("UIPack000") + (tablet ? "-hd.png" : ".png"), 29);
    if (m_sheet != nullptr) addChild(m_sheet);
    m_background = frameInSheet(m_sheet, "ui_stars_bg.png");
    if (m_background != nullptr) m_background->setPosition(platform::Vec2(0, 0));

    SimpleLabel::t_letterList letters;
    for (int i = 0; i < 10; ++i)
        letters.emplace_back(static_cast<char>('0' + i), "bb_score_" + std::to_string(i) + ".png");
    letters.emplace_back('/', "bb_slash.png");

    UserPref* pref = UserPref::Instance();
    const int first = pref->enumSwitchForGameMode(UP_BLUE_STAR_CNT);
    m_allComplete = true;
    for (int k = 0; k < kColours; ++k) {
        const float fk = static_cast<float>(k);
        m_stars[k] = frameInSheet(m_sheet, kStarFrames[k]);
        // Rows are spaced evenly around the panel's origin, which is the screen centre: on a
        // tablet y is 112.5, 37.5, -37.5 and -112.5.
        if (m_stars[k] != nullptr)
            m_stars[k]->setPosition(tablet ? platform::Vec2(-84, 112.5f - 75 * fk)
                                           : platform::Vec2(-47, 56.25f - 37 * fk));
        const uint32_t n = pref->getIntUserPref(static_cast<userPrefDefaultENUM>(first + k));
        m_counts[k] = SimpleLabel::create(letters, -10);
        m_counts[k]->setPosition(tablet ? platform::Vec2(60, 112.5f - 75 * fk)
                                        : platform::Vec2(30, 56.25f - 37 * fk));
        m_counts[k]->setString(std::to_string(n) + "/" + std::to_string(kStarsNeeded));
        addChild(m_counts[k], 2);
        // The same limit as kStarsNeeded, written as a literal: 8 is complete, 7 is not. Change
        // both together.
        m_complete[k] = n > 7;
        m_allComplete = m_allComplete && m_complete[k];
    }
    if (m_allComplete && m_background != nullptr) {
        platform::SpriteFrame* second =
            platform::FrameCache::instance().spriteFrameByName("ui_stars_bg2.png");
        if (second != nullptr) m_background->setDisplayFrame(second);
    }
    m_backgroundAngle = 0;

    m_rotator = new RotatingLabel();
    // The panel itself is handed over rather than its parts, so stars and counts are turned as
    // one.
    m_rotator->init(true, std::vector<platform::Node*>{this});
    m_rotator->setWobble(false);
    addChild(m_rotator);
    schedule(&BonusUI::updateStarAnim);
}

void BonusUI::updateStarAnim(float dt) {
    if (m_fadeTime <= -1) return;
    m_fadeTime -= dt;
    if (m_fadeTime <= 0) {
        uint8_t opacity = 0;
        if (m_fadeTime <= -1) {
            setVisible(false);
            unschedule(&BonusUI::updateStarAnim);
            m_fadeTime = -1;
        } else {
            // Below zero the timer's size is the faded share: at -0.25, 0.25 * 255 is cut to 63
            // and the opacity is 192.
            opacity = static_cast<uint8_t>(255 - static_cast<int>(std::fabs(m_fadeTime) * 255));
        }
        if (m_background != nullptr) m_background->setOpacity(opacity);
        for (int k = 0; k < kColours; ++k) {
            if (m_stars[k] != nullptr) m_stars[k]->setOpacity(opacity);
            if (m_counts[k] != nullptr) m_counts[k]->setOpacity(opacity);
        }
        if (m_fadeTime <= -1) return;
    }
    m_animTime += dt;
    if (m_animTime >= 3) m_animTime = 0;
    // One turn in the first second of each three-second cycle, then still; the pulse below instead
    // swells every second, reaching 1.3 halfway through it.
    const float spin = m_animTime < 1 ? m_animTime * 360 : 0;
    const float pulse = 1 + 0.3f * std::sin(3.14159265f * std::fmod(m_animTime, 1.0f));
    for (int k = 0; k < kColours; ++k) {
        if (!m_complete[k] || m_stars[k] == nullptr) continue;
        m_stars[k]->setRotation(spin);
        m_stars[k]->setScale(pulse);
    }
    if (m_allComplete) {
        // Ten degrees a second, so a full turn would take 36 seconds.
        m_backgroundAngle += 10 * dt;
        if (m_backgroundAngle >= 360) m_backgroundAngle = 0;
        if (m_background != nullptr) m_background->setRotation(-m_backgroundAngle);
    }
}
