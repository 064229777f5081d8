/*
 * Checks how SimpleLabel turns a string into sprites taken from one shared texture. The fixture
 * supplies ten digit frames of known cell size, a test sets a string, and shown() reads the
 * visible sprites back as digit and x pairs, which are compared with positions worked out by hand.
 * Sprites are listed from the last character to the first, so expected lists run from right to
 * left. The remaining tests cover letter sets that are partly or wholly unusable, and look changes
 * that must also reach sprites made afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "tests/ui/LabelFixture.h"

namespace {

using label_test::kCellW;

class SimpleLabelTest : public label_test::LabelFixture {
protected:
    // The shown letters as (frame name index, x), from the last character to the first.
    struct t_shown {
        int digit;
        float x;
        // Lets EXPECT_EQ compare whole vectors. The x values are compared exactly, which works
        // because the cases use whole numbers that a float holds without rounding.
        bool operator==(const t_shown&) const = default;
    };
    static int digitOf(const platform::SpriteFrame* frame) {
        for (int i = 0; i < 10; ++i) {
            // Frames are recognised by pointer, so this relies on the cache handing out the same
            // object that the label's sprite shows. A frame that is none of the ten digits gives
            // -1.
            const std::string name = "d" + std::to_string(i) + ".png";
            if (platform::FrameCache::instance().spriteFrameByName(name) == frame) return i;
        }
        return -1;
    }
    std::vector<t_shown> shown(const SimpleLabel* label) const {
        std::vector<t_shown> out;
        for (platform::Sprite* s : label->getSprites()) {
            // Null entries and hidden sprites are left out, so a blank cell shows up only as a gap
            // between the x values.
            if (s == nullptr || !s->isVisible()) continue;
            out.push_back({digitOf(s->getDisplayFrame()), s->getPosition().x});
        }
        return out;
    }
};

TEST_F(SimpleLabelTest, CellsAreTheWidestAndTallestLetter) {
    SimpleLabel* label = SimpleLabel::create(label_test::digits(), 0);
    EXPECT_EQ(label->getCellWidth(), kCellW);
    EXPECT_EQ(label->getCellHeight(), label_test::kCellH);
    ASSERT_NE(label->getSheet(), nullptr);
    EXPECT_EQ(label->getSheet()->getTexture(), m_texture);
    EXPECT_EQ(label->getSheet()->getParent(), label);
}

struct t_layoutCase {
    const char* text;
    int minLength;
    bool pad;
    int alignment;
    float spacing;
    std::vector<std::pair<int, float>> expected;  // (digit, x) from the last character on
};

class SimpleLabelLayout : public SimpleLabelTest, public ::testing::WithParamInterface<t_layoutCase> {};

TEST_P(SimpleLabelLayout, LastCharacterTakesTheRightmostCell) {
    const t_layoutCase& c = GetParam();
    auto* label = new SimpleLabel();
    // The alignment is set before init() and the string comes last, so the layout is made with the
    // alignment, spacing and minimum length of the case.
    label->setAlignment(c.alignment);
    label->init(label_test::digits(), c.spacing, c.minLength,
                c.pad ? std::optional<char>('0') : std::nullopt);
    label->setString(c.text);
    std::vector<t_shown> expected;
    for (auto [digit, x] : c.expected) expected.push_back({digit, x});
    // For "123" with spacing -4, d is 12 and start is -6 + 12 * 3 / 2 = 12, so the letters step
    // left through 12, 0 and -12.
    EXPECT_EQ(shown(label), expected);
}

// d = 16 + spacing; start = -d/2 (+ d n for alignment 2, + d n / 2 for alignment 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleLabelLayout,
    ::testing::Values(
        // "7" in three cells, no padding: one digit in the rightmost of three centred cells.
        t_layoutCase{"7", 3, false, 0, 0, {{7, 16}}},
        // With the pad character: 0, 0, 7.
        t_layoutCase{"7", 3, true, 0, 0, {{7, 16}, {0, 0}, {0, -16}}},
        // Alignment 1: the last cell's right edge at the origin.
        t_layoutCase{"42", 0, false, 1, 0, {{2, -8}, {4, -24}}},
        // Alignment 2: the first cell's left edge at the origin.
        t_layoutCase{"42", 0, false, 2, 0, {{2, 24}, {4, 8}}},
        // Negative spacing overlaps the cells.
        t_layoutCase{"123", 0, false, 0, -4, {{3, 12}, {2, 0}, {1, -12}}}));

TEST_F(SimpleLabelTest, SpacesAndUnknownCharactersLeaveBlankCells) {
    SimpleLabel* label = SimpleLabel::create(label_test::digits(), 0);
    // The space and the unknown 'x' still count towards the width: n is 4 and start is -8 + 32 =
    // 24. Dropping them would centre two letters at 8 and -8.
    label->setString("1 x2");
    // Four centred cells at 24, 8, -8, -24: '2' in the first, '1' in the last, two blanks.
    EXPECT_EQ(shown(label), (std::vector<t_shown>{{2, 24}, {1, -24}}));
}

TEST_F(SimpleLabelTest, ShorterTextHidesTheCellsItNoLongerUses) {
    SimpleLabel* label = SimpleLabel::create(label_test::digits(), 0);
    label->setString("123");
    label->setString("9");
    EXPECT_EQ(shown(label), (std::vector<t_shown>{{9, 0}}));
    // The two spare sprites are hidden and kept, not removed, so the list stays as long as the
    // longest text so far.
    EXPECT_EQ(label->getSprites().size(), 3u);
}

TEST_F(SimpleLabelTest, LettersOnAnotherTextureEndTheSet) {
    // The stray letter stands in the middle on purpose: '2' would be usable by itself, so losing
    // it shows that the set stops at the first foreign texture and does not just skip one letter.
    SimpleLabel::t_letterList letters = {{'1', "d1.png"}, {'x', "elsewhere.png"}, {'2', "d2.png"}};
    ::testing::internal::CaptureStdout();
    SimpleLabel* label = SimpleLabel::create(letters, 0);
    EXPECT_NE(
        ::testing::internal::GetCapturedStdout().find("SimpleLabel Error : Can't have different texture"),
        std::string::npos);
    EXPECT_EQ(label->getIndex('1'), 0);
    EXPECT_EQ(label->getIndex('x'), -1);
    EXPECT_EQ(label->getIndex('2'), -1);
}

TEST_F(SimpleLabelTest, WithoutAnyFrameTheLabelStaysEmpty) {
    ::testing::internal::CaptureStdout();
    // A minimum length of 2 with a pad character would ask for cells even for an empty string;
    // without a texture there must still be none.
    SimpleLabel* label = SimpleLabel::create({{'1', "missing.png"}}, 0, 2, '0');
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("SimpleLabel Error : No texture found"),
              std::string::npos);
    label->setString("11");
    EXPECT_EQ(label->getString(), "");
    EXPECT_TRUE(label->getSprites().empty());
    EXPECT_EQ(label->getSheet(), nullptr);
}

TEST_F(SimpleLabelTest, OpacityScaleAndSkewReachLettersMadeLater) {
    SimpleLabel* label = SimpleLabel::create(label_test::digits(), 0);
    label->setString("5");
    // Only one sprite exists while these three setters run. "555" needs two more, and those must
    // take on the same values as the first.
    label->setOpacity(90);
    label->setScale(2);
    label->setSkewY(12);
    label->setString("555");
    ASSERT_EQ(label->getSprites().size(), 3u);
    for (platform::Sprite* s : label->getSprites()) {
        EXPECT_EQ(s->getOpacity(), 90);
        EXPECT_EQ(s->getScaleX(), 2);
        EXPECT_EQ(s->getSkewY(), 12);
    }
    EXPECT_EQ(label->getScaleX(), 2);
    EXPECT_EQ(label->getSkewY(), 12);
    EXPECT_EQ(label->getOpacity(), 90);
}

TEST_F(SimpleLabelTest, IndexOfASpaceIsMinusTwo) {
    SimpleLabel* label = SimpleLabel::create(label_test::digits(), 0);
    // A space has its own code, apart from the -1 of an unknown character. Other results are
    // positions in the letter list, so '9' gives 9.
    EXPECT_EQ(label->getIndex(' '), -2);
    EXPECT_EQ(label->getIndex('0'), 0);
    EXPECT_EQ(label->getIndex('9'), 9);
    EXPECT_EQ(label->getIndex('a'), -1);
}

}  // namespace
