/*
 * Counts a shown number towards its target and feeds the digits to a RotatingLabel. setNumber()
 * sets just the target; updateNumber() moves m_visualNumber there and rewrites the label. While
 * the device turns so that the reading order flips, m_frozen halts the count, new values wait in
 * m_deferredNumber, and the digits morph into mirrored order. onFinishedRotation() then releases
 * the count.
 */
#include "src/ui/NumberCounter.h"

#include <algorithm>
#include <cmath>

namespace {

// Blinking advances by a fixed frame, not by dt, so it slows down with the frame rate.
constexpr float kBlinkFrame = 1.0f / 60.0f;
// At one fixed frame per update the label switches after about 18 updates, or twice that for a
// full on and off.
constexpr float kBlinkPeriod = 0.3f;
// The digit morph takes 0.5 s.
constexpr float kMorphSpeed = 2.0f;

// The label takes plain functions with a context pointer; these two hand the call to the counter
// given in finishInit().
void orientationChanged(void* context, DEVICE_ORIENTATION oldCode, DEVICE_ORIENTATION newCode) {
    static_cast<NumberCounter*>(context)->onChangeOrientation(oldCode, newCode);
}

void rotationFinished(void* context) {
    static_cast<NumberCounter*>(context)->onFinishedRotation();
}

// Tells whether both ends of a turn lie in one pair of orientations that share a reading order.
bool bothIn(DEVICE_ORIENTATION a, DEVICE_ORIENTATION b, int first, int second) {
    auto in = [&](DEVICE_ORIENTATION c) { return c == first || c == second; };
    return in(a) && in(b);
}

}  // namespace

bool NumberCounter::init(platform::SpriteSheet* sheet, uint32_t start, bool vertical, uint32_t minDigits,
                         uint32_t padChar, const RotatingLabel::t_letterList& letters) {
    // Gives up the creator's reference here: the counter lives on only if something retains it, as
    // a parent does, and init must run once per object.
    autorelease();
    m_targetNumber = start;
    m_visualNumber = start;
    m_minDigits = minDigits;
    m_padChar = static_cast<char>(padChar);
    m_vertical = vertical;

    m_label = new RotatingLabel();
    m_label->setLetterSpacing(m_letterSpacing);
    RotatingLabel::t_letterList digits = letters;
    if (digits.empty())
        for (int i = 0; i < 10; ++i)
            digits.emplace_back(static_cast<char>('0' + i), std::to_string(i) + ".png");
    m_label->init(sheet, digits, vertical, static_cast<int>(minDigits), m_padChar, true);
    finishInit(start);
    return true;
}

bool NumberCounter::init(uint32_t start, bool vertical, uint32_t minDigits, uint32_t padDigit) {
    autorelease();
    m_targetNumber = start;
    m_visualNumber = start;
    m_minDigits = minDigits;
    m_padChar = static_cast<char>('0' + padDigit);
    m_vertical = vertical;

    m_label = new RotatingLabel();
    m_label->setLetterSpacing(m_letterSpacing);
    m_label->init("0to9_8x8.png", 8, 8, "0-9", vertical, static_cast<int>(minDigits), m_padChar, true);
    finishInit(start);
    return true;
}

void NumberCounter::finishInit(uint32_t start) {
    m_label->setOrientationChangedCallback(&orientationChanged, this);
    m_label->setRotationFinishedCallback(&rotationFinished, this);
    addChild(m_label);
    setInitNumber(start);
    schedule(&NumberCounter::updateNumber);
}

void NumberCounter::setNumber(uint32_t value) {
    if (m_frozen) {
        m_deferredNumber = value;
        return;
    }
    m_targetNumber = value;
    // Measured from the number shown, so a new target in mid-count gets a full count of its own. A
    // count takes 1 / m_updateSpeed seconds whatever its length: from 100 to 200 at speed 1, a dt
    // of 0.1 moves it by 10.
    m_stepDistance = std::fabs(static_cast<double>(value) - m_visualNumber);
}

uint32_t NumberCounter::getNumber() const {
    // While frozen the newest value is the deferred one, so a += in mid-turn builds on earlier
    // ones instead of losing them.
    return m_frozen ? m_deferredNumber : m_targetNumber;
}

uint32_t NumberCounter::getCurrentVisualNumber() const {
    return static_cast<uint32_t>(m_visualNumber);
}

void NumberCounter::setInitNumber(uint32_t value) {
    m_targetNumber = value;
    m_visualNumber = value;
    if (m_frozen) m_deferredNumber = value;
    reConstructNumber();
}

void NumberCounter::setUpdateSpeed(float speed) {
    // Zero or less would stop the count or run it backwards, so the old speed is kept.
    if (speed <= 0) return;
    m_updateSpeed = speed;
}

NumberCounter& NumberCounter::operator=(uint32_t value) {
    setNumber(value);
    return *this;
}

NumberCounter& NumberCounter::operator+=(uint32_t value) {
    setNumber(getNumber() + value);
    return *this;
}

NumberCounter& NumberCounter::operator-=(uint32_t value) {
    // Unsigned, so it wraps below zero: 3 - 5 becomes 4294967294.
    setNumber(getNumber() - value);
    return *this;
}

NumberCounter& NumberCounter::operator*=(uint32_t value) {
    setNumber(getNumber() * value);
    return *this;
}

NumberCounter& NumberCounter::operator/=(uint32_t value) {
    setNumber(getNumber() / value);
    return *this;
}

NumberCounter& NumberCounter::operator++() {
    setNumber(getNumber() + 1);
    return *this;
}

NumberCounter& NumberCounter::operator--() {
    setNumber(getNumber() - 1);
    return *this;
}

void NumberCounter::setIsVisible(bool visible) {
    if (m_label != nullptr) m_label->setIsVisible(visible);
    setVisible(visible);
}

void NumberCounter::setIsVisibleFading(bool visible) {
    if (m_label != nullptr) m_label->setIsVisibleFading(visible);
    setVisible(visible);
}

void NumberCounter::setPosition(const platform::Vec2& position) {
    if (m_label != nullptr) m_label->setPosition(position);
    Node::setPosition(position);
}

void NumberCounter::setScale(float scale) {
    if (m_label != nullptr) m_label->setScale(scale);
    Node::setScale(scale);
}

std::string NumberCounter::convertToString(int value, int minLength) const {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < minLength)
        text.insert(0, static_cast<size_t>(minLength) - text.size(), m_padChar);
    return text;
}

void NumberCounter::reConstructNumber() {
    if (m_label == nullptr) return;
    const int shown = static_cast<int>(m_visualNumber);
    if (!m_reversed) {
        // The label's own padding fills the left.
        m_label->setString(std::to_string(shown));
        return;
    }
    // Padding comes before the mirroring so that it ends up on the far side: 42 with four digits
    // and pad '0' goes from 0042 to 2400.
    std::string text = convertToString(shown, static_cast<int>(m_minDigits));
    std::reverse(text.begin(), text.end());
    m_label->setString(text);
}

// m_reversed already holds the new order. Both strings are stored mirrored against the screen, as
// updateNumber() reads them from the far end; the target therefore equals the text the morph
// starts from, and m_shownText begins with it.
void NumberCounter::flipiCurrentValue() {
    const std::string normal = convertToString(m_frozenValue, static_cast<int>(m_minDigits));
    const std::string reversed(normal.rbegin(), normal.rend());
    if (m_reversed) {
        m_flipTarget = normal;
        m_flipSource = reversed;
    } else {
        m_flipTarget = reversed;
        m_flipSource = normal;
    }
    m_shownText = m_flipTarget;
}

void NumberCounter::updateNumber(float dt) {
    if (m_frozen) {
        if (m_flipPending) {
            m_flipProgress += kMorphSpeed * dt;
            const float f = std::max(0.0f, 1.0f - m_flipProgress);
            const size_t length = std::min(m_flipTarget.size(), m_flipSource.size());
            std::string morph(length, ' ');
            // Read from the far end: the morph starts on the order shown before the turn.
            for (size_t k = 0; k < length; ++k) {
                const size_t j = length - 1 - k;
                const int target = static_cast<unsigned char>(m_flipTarget[j]);
                const int source = static_cast<unsigned char>(m_flipSource[j]);
                // Character codes are blended, so digits pass through those between: halfway, 19
                // on its way to 91 reads 55.
                morph[k] =
                    static_cast<char>(target + static_cast<int>(static_cast<float>(source - target) * f));
            }
            if (morph != m_shownText) {
                m_shownText = morph;
                if (m_label != nullptr) m_label->setString(m_shownText);
            }
        }
    } else if (m_visualNumber != static_cast<double>(m_targetNumber)) {
        const double before = std::floor(m_visualNumber);
        const double step = m_stepDistance * static_cast<double>(dt) * static_cast<double>(m_updateSpeed);
        const double target = m_targetNumber;
        if (std::fabs(target - m_visualNumber) <= step) {
            m_visualNumber = target;
        } else {
            m_visualNumber += target > m_visualNumber ? step : -step;
        }
        if (std::floor(m_visualNumber) != before) reConstructNumber();
    }

    if (m_label == nullptr) return;
    if (m_blinking) {
        m_blinkTimer += kBlinkFrame;
        if (m_blinkTimer > kBlinkPeriod) {
            m_blinkTimer = 0;
            m_label->setIsVisible(!m_label->isVisible());
        }
    } else if (!m_label->isVisible() && isVisible()) {
        // Blinking may end in its dark half; the label comes back unless the counter itself is
        // hidden.
        m_label->setIsVisible(true);
    }
}

void NumberCounter::onChangeOrientation(DEVICE_ORIENTATION oldCode, DEVICE_ORIENTATION newCode) {
    m_frozenValue = static_cast<int>(m_visualNumber);
    m_flipProgress = 0;
    const bool wasPending = m_flipPending;
    m_flipPending = true;

    bool noFlip;
    if (!m_vertical) {
        // A horizontal counter reads alike in 1 and 2, and in 0 and 3: by itself a turn from 1 to
        // 2 goes on counting, while one from 1 to 0 flips.
        noFlip = bothIn(oldCode, newCode, 1, 2) || bothIn(oldCode, newCode, 0, 3);
        m_reversed = newCode == 0 || newCode == 3;
    } else {
        noFlip = bothIn(oldCode, newCode, 2, 3) || bothIn(oldCode, newCode, 0, 1);
        m_reversed = newCode == 0 || newCode == 1;
    }
    // A turn that interrupts a flip flips again from where the digits are.
    if (!(m_frozen && wasPending) && noFlip) {
        m_flipPending = false;
        return;
    }
    // Read before freezing: afterwards getNumber() returns m_deferredNumber, which would be a
    // stale value if the counter was not yet frozen.
    m_deferredNumber = getNumber();
    m_frozen = true;
    flipiCurrentValue();
}

void NumberCounter::onFinishedRotation() {
    if (m_flipPending) {
        // Cleared first, or setNumber() would just store the value again instead of starting the
        // count to it.
        m_frozen = false;
        setNumber(m_deferredNumber);
    }
    m_flipPending = false;
}
