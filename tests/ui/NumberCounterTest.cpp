/*
 * Drives a number counter by hand, one frame at a time, and compares its target, the number it
 * currently displays and the digits its label really shows. The run helper updates the label's
 * orientation before the counter's number, because a turn of the device can freeze the counter and
 * reverse its digit order. The tests go from plain counting, arithmetic and padding to device
 * turns, during which a new value has to wait, and end with blinking and placement. The device
 * posture is global state, reset by the fixture's teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "src/ui/NumberCounter.h"
#include "tests/ui/LabelFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class NumberCounterTest : public label_test::LabelFixture {
protected:
    NumberCounter* counter(uint32_t start, uint32_t minDigits = 0, bool vertical = false) {
        auto* c = new NumberCounter();
        c->init(m_sheet, start, vertical, minDigits, '0', label_test::digits());
        return c;
    }
    static void run(NumberCounter* c, int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            c->getLabel()->updateOrientation(dt);
            c->updateNumber(dt);
        }
    }
    // The digits the label shows, first character first.
    static std::string shownDigits(NumberCounter* c) {
        std::string out;
        // The label holds its letters last character first, so each is inserted at the front: 0,
        // 0, 5 becomes "500". Empty slots and hidden letters are skipped.
        for (RotatingLabel::t_letterData* letter : c->getLabel()->getLetters())
            if (letter != nullptr && letter->sprite->isVisible()) out.insert(out.begin(), letter->letter);
        return out;
    }
};

TEST_F(NumberCounterTest, EveryCountLastsOneSecondWhateverItsSize) {
    NumberCounter* c = counter(0);
    // The pace follows from the distance: 1000 over sixty frames puts the display at 500 after
    // thirty.
    c->setNumber(1000);
    run(c, 30);
    EXPECT_EQ(c->getCurrentVisualNumber(), 500u);
    EXPECT_EQ(shownDigits(c), "500");
    // A new target half-way: the remaining 1500 take a full second again.
    c->setNumber(2000);
    // The new pace is 1500 a second from 500, so thirty frames add 750 and reach 1250. Keeping the
    // old pace would give only 1000.
    run(c, 30);
    EXPECT_EQ(c->getCurrentVisualNumber(), 1250u);
    run(c, 30);
    EXPECT_EQ(c->getCurrentVisualNumber(), 2000u);
    // Compared exactly: the count must land on its target rather than on a sum of rounded steps,
    // and the five further frames must not carry it past.
    EXPECT_EQ(c->getVisualNumber(), 2000.0);
    run(c, 5);
    EXPECT_EQ(c->getCurrentVisualNumber(), 2000u);
}

TEST_F(NumberCounterTest, SpeedShortensTheCountAndCountingDownWorks) {
    NumberCounter* c = counter(300);
    // Speed 10 cuts the one-second count to six frames, so three of them take 300 half-way down to
    // 150. The zero and negative speeds that follow must leave the 10 in force.
    c->setUpdateSpeed(10);
    c->setUpdateSpeed(0);  // ignored
    c->setUpdateSpeed(-2);
    c->setNumber(0);
    run(c, 3);
    EXPECT_NEAR(c->getVisualNumber(), 150.0, 1e-3);
    run(c, 3);
    EXPECT_EQ(c->getCurrentVisualNumber(), 0u);
}

TEST_F(NumberCounterTest, InitNumberJumpsWithoutCounting) {
    NumberCounter* c = counter(5);
    EXPECT_EQ(shownDigits(c), "5");
    c->setInitNumber(77);
    EXPECT_EQ(c->getCurrentVisualNumber(), 77u);
    EXPECT_EQ(c->getNumber(), 77u);
    // No frame has run since the jump, so the label must have been rewritten by setInitNumber
    // itself.
    EXPECT_EQ(shownDigits(c), "77");
}

struct t_operatorCase {
    const char* name;
    void (*apply)(NumberCounter&);
    uint32_t expected;
};

TEST_F(NumberCounterTest, OperatorsWorkOnTheTargetInUnsignedArithmetic) {
    // Each case starts at 40. Subtracting 50 wraps round to 2^32 - 10, which is 4294967286, and
    // dividing by 7 drops the remainder to give 5.
    const t_operatorCase cases[] = {
        {"=", [](NumberCounter& c) { c = 7; }, 7},
        {"+=", [](NumberCounter& c) { c += 5; }, 45},
        {"-=", [](NumberCounter& c) { c -= 50; }, 4294967286u},
        {"*=", [](NumberCounter& c) { c *= 3; }, 120},
        {"/=", [](NumberCounter& c) { c /= 7; }, 5},
        {"++", [](NumberCounter& c) { ++c; }, 41},
        {"--", [](NumberCounter& c) { --c; }, 39},
    };
    for (const t_operatorCase& oc : cases) {
        NumberCounter* c = counter(40);
        oc.apply(*c);
        EXPECT_EQ(c->getNumber(), oc.expected) << oc.name;
        EXPECT_EQ(c->getCurrentVisualNumber(), 40u) << oc.name << ": the display counts, it does not jump";
    }
}

TEST_F(NumberCounterTest, PaddingComesFromTheLabelOrFromTheStringWhenReversed) {
    NumberCounter* c = counter(7, 3);
    EXPECT_EQ(shownDigits(c), "007");
    EXPECT_EQ(c->convertToString(42, 4), "0042");
    // The minimum width only adds zeros; a number longer than it keeps all its digits.
    EXPECT_EQ(c->convertToString(12345, 2), "12345");
}

TEST_F(NumberCounterTest, TurningBetweenCodesOneAndTwoNeedsNoFlip) {
    NumberCounter* c = counter(120, 3);
    holdDevice(DEVICE_ORIENTATION_Y_NEGATIVE);  // code 2 -> 1
    run(c, 1);
    EXPECT_FALSE(c->isFlipPending());
    EXPECT_FALSE(c->isFrozen());
    EXPECT_FALSE(c->isReversed());
    c->setNumber(130);
    EXPECT_EQ(c->getNumber(), 130u);
    // One frame more than the sixty of a full count, as room for rounding in the summed frame
    // times.
    run(c, 61);
    EXPECT_EQ(c->getCurrentVisualNumber(), 130u);
}

// The label's strings from now until the morph is over, each once.
std::vector<std::string> morphOf(NumberCounter* c, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        c->getLabel()->updateOrientation(kFrame);
        c->updateNumber(kFrame);
        std::string now;
        for (RotatingLabel::t_letterData* letter : c->getLabel()->getLetters())
            if (letter != nullptr && letter->sprite->isVisible()) now.insert(now.begin(), letter->letter);
        // Only the string just before is compared, so repeats in a row collapse, but one that came
        // back after a different string would be listed again.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
}

TEST_F(NumberCounterTest, TurningToCodeThreeMorphsTheDigitsIntoTheOtherOrder) {
    NumberCounter* c = counter(120, 3);
    EXPECT_EQ(shownDigits(c), "120");
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);  // code 2 -> 3
    // The first reading comes after a step, so the starting "120" is not in the list. Forty
    // frames, about 0.67 seconds, outlast the half-second morph.
    const std::vector<std::string> seen = morphOf(c, 40);
    ASSERT_TRUE(c->isFlipPending());
    EXPECT_TRUE(c->isFrozen());
    EXPECT_TRUE(c->isReversed());
    // Digits one apart move at once: the order 1, 2, 0 becomes 0, 2, 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"021"}));
}

TEST_F(NumberCounterTest, MorphingDigitsPassThroughTheDigitsBetween) {
    // Both outer digits step through 8 together, giving "808", while the middle 0 keeps its place
    // in either order.
    NumberCounter* c = counter(907, 3);
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
    // 9 and 7 trade places through 8 over half a second.
    EXPECT_EQ(morphOf(c, 40), (std::vector<std::string>{"808", "709"}));
    EXPECT_EQ(shownDigits(c), "709");
}

TEST_F(NumberCounterTest, AValueSetDuringTheTurnWaitsUntilTheWobbleHasEnded) {
    NumberCounter* c = counter(100, 3);
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
    run(c, 1);
    ASSERT_TRUE(c->isFrozen());
    c->setNumber(200);
    EXPECT_EQ(c->getNumber(), 200u);  // answered at once
    int frames = 0;
    // The cap of 300 frames turns a counter that never thaws into a failed check instead of an
    // endless loop.
    while (c->isFrozen() && frames < 300) {
        run(c, 1);
        ++frames;
        // Asked again because the frame just run may have ended the freeze, after which the
        // display is free to move towards 200.
        if (c->isFrozen()) {
            EXPECT_EQ(c->getCurrentVisualNumber(), 100u);
        }
    }
    EXPECT_FALSE(c->isFrozen());
    // The turn (0.18 s) and the wobble (about 1.05 s) both passed.
    EXPECT_GT(frames * kFrame, 1.1f);
    run(c, 61);
    EXPECT_EQ(c->getCurrentVisualNumber(), 200u);
    EXPECT_EQ(shownDigits(c), "002");  // reversed order while the device is held at code 3
}

TEST_F(NumberCounterTest, VerticalCountersUseTheirOwnFlipRule) {
    NumberCounter* c = counter(12, 2, true);
    // The same turn flips a horizontal counter, as the morph tests show.
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);  // 2 -> 3: both in {2, 3}, no flip
    run(c, 1);
    EXPECT_FALSE(c->isFlipPending());
    holdDevice(DEVICE_ORIENTATION_Y_NEGATIVE);  // 3 -> 1: flips
    run(c, 1);
    EXPECT_TRUE(c->isFlipPending());
    EXPECT_TRUE(c->isReversed());
}

TEST_F(NumberCounterTest, BlinkingTogglesEveryNineteenCallsWhateverTheFrameTime) {
    // At 1/20 a blink timed by real frame time would toggle about every six calls, some twenty
    // times in all. Counting calls gives 120 / 19, so six toggles at either rate.
    for (float dt : {1.0f / 60, 1.0f / 20}) {
        NumberCounter* c = counter(3);
        c->setBlinkingEffect(true);
        int toggles = 0;
        bool visible = c->getLabel()->isVisible();
        for (int i = 0; i < 120; ++i) {
            c->updateNumber(dt);
            if (c->getLabel()->isVisible() != visible) {
                ++toggles;
                visible = !visible;
            }
        }
        // 0.3 s of fixed 1/60 steps: at 60 frames a second a toggle every 0.3 s, slower below.
        EXPECT_EQ(toggles, 6) << "dt " << dt;
        c->setBlinkingEffect(false);
        c->updateNumber(dt);
        EXPECT_TRUE(c->getLabel()->isVisible());
    }
}

TEST_F(NumberCounterTest, PositionAndScaleGoToTheLabelToo) {
    NumberCounter* c = counter(1);
    // The label carries the digits, so the values are read back from it as well: a counter that
    // kept them to itself would leave the digits behind.
    c->setPosition(platform::Vec2(30, 40));
    c->setScale(1.5f);
    EXPECT_EQ(c->getLabel()->getPosition(), platform::Vec2(30, 40));
    EXPECT_EQ(c->getLabel()->getScaleX(), 1.5f);
    EXPECT_EQ(c->getPosition(), platform::Vec2(30, 40));
    c->setIsVisible(false);
    EXPECT_FALSE(c->getLabel()->isVisible());
    EXPECT_FALSE(c->isVisible());
}

}  // namespace
