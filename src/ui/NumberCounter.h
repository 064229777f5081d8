// A number shown through a RotatingLabel that counts smoothly to each value it is given (every
// count lasts 1 / speed seconds), blinks on request, and when the device turns far enough that
// the digits must read in the other order, morphs the digit string from one order to the other.
// Does not decide what it counts: the HUD and the menus set the values.
#pragma once

#include <cstdint>
#include <string>

#include "src/ui/RotatingLabel.h"

namespace platform {
class SpriteSheet;
}

class NumberCounter : public platform::Node {
public:
    NumberCounter() = default;
    ~NumberCounter() override = default;

    using platform::Node::init;
    // Letters form: the digits are frames of `sheet`; an empty list means the frames "0.png" to
    // "9.png". The counter is autoreleased: its owner adds it to the tree.
    bool init(platform::SpriteSheet* sheet, uint32_t start, bool vertical, uint32_t minDigits,
              uint32_t padChar, const RotatingLabel::t_letterList& letters);
    // Grid form: the picture "0to9_8x8.png"; the pad character is the digit '0' + padDigit.
    bool init(uint32_t start, bool vertical, uint32_t minDigits, uint32_t padDigit);

    // Set before init: handed to the label.
    void setLetterSpacing(float spacing) { m_letterSpacing = spacing; }

    // While a digit flip runs the value waits and counting resumes when the turn has ended.
    void setNumber(uint32_t value);
    uint32_t getNumber() const;
    uint32_t getCurrentVisualNumber() const;
    // Jumps there without counting.
    void setInitNumber(uint32_t value);
    // Values <= 0 are ignored.
    void setUpdateSpeed(float speed);
    void setBlinkingEffect(bool on) { m_blinking = on; }

    NumberCounter& operator=(uint32_t value);
    NumberCounter& operator+=(uint32_t value);
    NumberCounter& operator-=(uint32_t value);
    NumberCounter& operator*=(uint32_t value);
    // The divisor must not be 0.
    NumberCounter& operator/=(uint32_t value);
    NumberCounter& operator++();
    NumberCounter& operator--();

    void setIsVisible(bool visible);
    void setIsVisibleFading(bool visible);
    // The label takes the same value: it places the letters in the owner's sheet from it.
    void setPosition(const platform::Vec2& position) override;
    using Node::setPosition;
    void setScale(float scale) override;

    // Decimal text of the value with the pad character in front up to the least length.
    std::string convertToString(int value, int minLength) const;
    void reConstructNumber();
    void flipiCurrentValue();
    // The per-frame step: counting or morphing, then blinking.
    void updateNumber(float dt);
    void onChangeOrientation(DEVICE_ORIENTATION oldCode, DEVICE_ORIENTATION newCode);
    void onFinishedRotation();

    RotatingLabel* getLabel() const { return m_label; }
    bool isFrozen() const { return m_frozen; }
    bool isFlipPending() const { return m_flipPending; }
    bool isReversed() const { return m_reversed; }
    double getVisualNumber() const { return m_visualNumber; }

private:
    // Adds the label as a child and starts counting; shared by both forms.
    void finishInit(uint32_t start);

    uint32_t m_targetNumber = 0;
    double m_visualNumber = 0;
    double m_stepDistance = 0;
    int m_frozenValue = 0;
    std::string m_flipTarget;
    std::string m_flipSource;
    std::string m_shownText;
    float m_flipProgress = 0;
    float m_updateSpeed = 1.0f;
    bool m_flipPending = false;
    bool m_reversed = false;
    bool m_vertical = false;
    uint32_t m_minDigits = 0;
    char m_padChar = 0;
    RotatingLabel* m_label = nullptr;
    bool m_frozen = false;
    uint32_t m_deferredNumber = 0;
    float m_letterSpacing = 0;
    bool m_blinking = false;
    float m_blinkTimer = 0;
};
