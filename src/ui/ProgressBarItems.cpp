/*
 * Turns a value into the look of a sprite: how much of its frame shows, where it stands or how far
 * it is turned. A pass starts in update, which clears the changed flag, resolves the linked item
 * and calls the kind's updateBarItem. The moving kinds begin that with beginUpdate, which supplies
 * the share and range or ends the pass early. Positions join the item's base offset to the last
 * position and rotation received from the control.
 */
#include "src/ui/ProgressBarItems.h"

#include <cmath>

#include "platform/core/Actions.h"
#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/UtilMath.h"
#include "src/ui/ProgressBarControl.h"

namespace {

b2Vec2 turned(const b2Vec2& v, float degrees) {
    return degrees != 0 ? Util::rotate(v, degrees) : v;
}

}  // namespace

bool BarItem_Base::init(platform::SpriteSheet* sheet, const std::string& frameName, int index,
                        std::vector<BarItem_Base*>* items, const std::string& name,
                        const std::string& linkName, const b2Vec2& range, double curValue, double maxValue) {
    (void)items;
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(frameName);
    if (frame == nullptr) {
        platform::logLine("! ERROR : frame name not found. [BarItem_Base]\n");
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    if (sheet != nullptr) sheet->addChild(this, index);
    setAnchorPoint(platform::Vec2(0, 0));
    m_index = index;
    m_name = name;
    m_linkName = linkName;
    m_range = range;
    m_shownValue = m_targetValue = curValue;
    m_maxValue = maxValue;
    // The uncut frame is kept because the gauge cuts each new rect from it; cutting from the
    // current rect would shrink the picture further every time.
    m_frameRect = getTextureRect();
    m_dirty = true;
    m_linked = nullptr;
    extra_init();
    return true;
}

void BarItem_Base::update(float dt) {
    if (m_control == nullptr) return;
    m_changed = false;
    // Resolved here rather than in init, so an item may link to one created after it. The lookup
    // repeats on each update while it finds nothing.
    if (m_linked == nullptr && !m_linkName.empty()) m_linked = m_control->getBarItemByName(m_linkName);
    updateBarItem(dt * m_localSpeed);
}

void BarItem_Base::setBasePosition(const b2Vec2& point) {
    m_basePos = point;
    setPosition(platform::Vec2(point.x, point.y));
}

void BarItem_Base::setCurrentValue(double value, bool immediate) {
    // Clamped only from above, and against the present maximum, so the maximum must be set first:
    // with a maximum of 0, a value of 50 becomes 0.
    m_targetValue = std::min(value, m_maxValue);
    if (immediate) {
        m_shownValue = m_targetValue;
        m_dirty = true;
    }
}

// Any new maximum changes the share the value stands for, so the look is recomputed even when
// the value itself stays put.
void BarItem_Base::setMaxValue(double value) {
    if (value != m_maxValue) m_dirty = true;
    m_maxValue = value;
    if (m_targetValue > value) m_targetValue = value;
    if (m_shownValue > value) {
        m_shownValue = value;
        m_dirty = true;
    }
}

void BarItem_Base::setExtendedData(double cur, double max, const std::string& linkName) {
    // Stored without the clamp to the maximum; getRate limits the share instead. Clearing m_linked
    // makes the next update look up the new name.
    m_targetValue = m_shownValue = cur;
    m_maxValue = max;
    m_linkName = linkName;
    m_linked = nullptr;
    m_dirty = true;
}

float BarItem_Base::getRate() const {
    const float rate = m_maxValue > 0 ? static_cast<float>(m_shownValue / m_maxValue) : 0.0f;
    return Util::clamp(rate, 0.0f, 1.0f);
}

void BarItem_Base::setAdvPosition(const b2Vec2& point) {
    m_controlPos = point;
    const b2Vec2 p = point + turned(m_basePos, -(m_baseRotation + m_controlRotation));
    setPosition(platform::Vec2(p.x, p.y));
    // On an arc the place also depends on the share, so it is recomputed at once, with zero time
    // so that the shown value does not step.
    if (m_circular) {
        m_dirty = true;
        updateBarItem(0);
    }
}

void BarItem_Base::setAdvRotation(float angle) {
    setRotation(angle + m_baseRotation);
    // Must be stored before setAdvPosition, which turns the base offset by it.
    m_controlRotation = angle;
    setAdvPosition(m_controlPos);
}

void BarItem_Base::setupBlinking(bool on, float duration, float duration2, uint8_t lowOpacity) {
    (void)duration2;
    // Acting only on a change of state lets repeated calls leave a running fade undisturbed.
    if (on && !m_blinking) {
        stopAllActions();
        setOpacity(0);
        runAction(platform::RepeatForever::create(platform::Sequence::create(
            platform::FadeTo::create(duration, 255), platform::FadeTo::create(duration, lowOpacity))));
        m_blinking = true;
    } else if (!on && m_blinking) {
        stopAllActions();
        setOpacity(255);
        m_blinking = false;
    }
}

bool BarItem_Base::beginUpdate(float dt, float& rate, b2Vec2& range) {
    // If the leader is updated later in the pass, its flag from the previous pass still stands
    // here, so the follower catches the change one pass late.
    const bool leaderChanged = m_linked != nullptr && m_linked->m_changed;
    if (m_shownValue == m_targetValue && !m_dirty && !leaderChanged) return false;
    m_dirty = false;
    if (m_linked != nullptr) {
        rate = m_linked->getRate();
        range = m_linked->m_range;
        return true;
    }
    if (m_shownValue != m_targetValue) {
        const double gap = m_targetValue - m_shownValue;
        // The scaled time is itself the step in value units: from 10 towards 12 with dt 0.5 the
        // value becomes 10.5. A step that covers the gap lands on the target, so it cannot
        // overshoot.
        const double step = static_cast<double>(dt);
        if (step >= std::fabs(gap))
            m_shownValue = m_targetValue;
        else
            m_shownValue += gap > 0 ? step : -step;
    }
    rate = getRate();
    range = m_range;
    return true;
}

void BarItem_Gauge::updateBarItem(float dt) {
    float rate = 0;
    b2Vec2 range(0, 0);
    if (!beginUpdate(dt, rate, range)) return;
    platform::Rect rect = m_frameRect;
    const float fullW = m_frameRect.size.width;
    const float fullH = m_frameRect.size.height;
    // The range is the width at a full share: rate 0.5 with range 80 shows 40, never more than the
    // frame has. A range of 0 leaves that side whole.
    if (range.x > 0) rect.size.width = static_cast<float>(Util::clampD(rate * range.x, 0, fullW));
    if (range.y > 0) {
        rect.size.height = static_cast<float>(Util::clampD(rate * range.y, 0, fullH));
        // Texture rows run downwards: keep the picture's bottom so the bar grows upwards.
        rect.origin.y += fullH - rect.size.height;
    }
    setTextureRect(rect);
    m_changed = true;
}

void BarItem_MovingItem::updateBarItem(float dt) {
    float rate = 0;
    b2Vec2 range(0, 0);
    if (!beginUpdate(dt, rate, range)) return;
    b2Vec2 p(0, 0);
    if (m_circular) {
        // On an arc the range holds the start and end angles, not distances: from 0 to -180 at
        // rate 0.5 gives -90 plus the control's rotation. The extension is the arm turned by that
        // angle.
        const float angle = range.x + m_controlRotation + rate * (range.y - range.x);
        setRotation(angle);
        const b2Vec2 b = turned(m_basePos, -m_controlRotation);
        const b2Vec2 r = turned(m_extension, -angle);
        p = m_controlPos + b + r;
    } else {
        const float x = range.x > 0 ? m_basePos.x + rate * range.x : m_basePos.x;
        const float y = m_range.y > 0 ? m_basePos.y + rate * range.y : m_basePos.y;
        p = m_controlPos + turned(b2Vec2(x, y), -m_controlRotation);
    }
    setPosition(platform::Vec2(p.x, p.y));
    m_changed = true;
}

// An overload, not an override: init calls the version without arguments, so the angles keep their
// defaults until this is called.
void BarItem_RotatingItem::extra_init(float angleFrom, float angleTo) {
    m_angleFrom = angleFrom;
    m_angleTo = angleTo;
}

void BarItem_RotatingItem::updateBarItem(float dt) {
    float rate = 0;
    b2Vec2 range(0, 0);
    if (!beginUpdate(dt, rate, range)) return;
    // With angles 0 to -180, a share of 0.25 turns the item to -45 plus its base rotation. The
    // range is not used.
    setRotation(m_angleFrom + (m_angleTo - m_angleFrom) * rate + m_baseRotation);
    m_changed = true;
}
