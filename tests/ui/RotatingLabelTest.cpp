/*
 * Drives RotatingLabel in its two roles: turning a list of nodes with the device, and laying out
 * letters from a sheet. For turning, a test sets the device's position, lets the label take over a
 * new target angle through checkForChangeOrientation or checkAccelerometerData, then steps
 * updateOrientation frame by frame until the turn, and the wobble that may follow it, is over.
 * Callbacks report the change of code and the end of the movement. For letters, a test sets a
 * string and reads the sprites, which sit in a sheet and get their position, scale and rotation
 * written by the label. Fades run through the action manager instead of updateOrientation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/ui/RotatingLabel.h"
#include "tests/ui/LabelFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class RotatingLabelTest : public label_test::LabelFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the node made here is released
        // while the base's objects still stand.
        LabelFixture::SetUp();
        m_node = platform::Node::create();
        // The label adopts this node as a child, so the fixture keeps its own reference to go on
        // reading it whatever happens to the label.
        m_node->retain();
    }
    void TearDown() override {
        m_node->release();
        LabelFixture::TearDown();
    }

    // A node-list label that records its callbacks.
    RotatingLabel* turning(bool wobble = true) {
        auto* label = new RotatingLabel();
        // The list carries a null entry, so the tests that use this helper also run the label with
        // one in it.
        label->init(false, {m_node, nullptr});
        label->setWobble(wobble);
        // The callbacks are plain functions with a context pointer, so the lambdas capture nothing
        // and get the fixture back from the void pointer. The cast has to name RotatingLabelTest,
        // the type this has here, even when the running test belongs to a derived class.
        label->setOrientationChangedCallback(
            [](void* self, DEVICE_ORIENTATION from, DEVICE_ORIENTATION to) {
                static_cast<RotatingLabelTest*>(self)->m_changes.push_back({from, to});
            },
            this);
        label->setRotationFinishedCallback(
            [](void* self) { ++static_cast<RotatingLabelTest*>(self)->m_finished; }, this);
        return label;
    }
    // Frames until the turn and its wobble are over; answers how many ran.
    int settle(RotatingLabel* label, int limit = 600) {
        int n = 0;
        const int finishedBefore = m_finished;
        while (m_finished == finishedBefore && n < limit) {
            label->updateOrientation(kFrame);
            ++n;
        }
        return n;
    }

    platform::Node* m_node = nullptr;
    // The from and to codes of the orientation changes, in the order they were reported.
    std::vector<std::pair<int, int>> m_changes;
    int m_finished = 0;
};

TEST_F(RotatingLabelTest, NodesWithoutAParentBecomeChildren) {
    platform::Node* owned = platform::Node::create();
    platform::Node* parent = platform::Node::create();
    parent->addChild(owned);
    auto* label = new RotatingLabel();
    // m_node has no parent and is adopted; owned already has one and stays there, yet both are in
    // the label's list and are turned by it.
    label->init(false, {m_node, owned});
    EXPECT_EQ(m_node->getParent(), label);
    EXPECT_EQ(owned->getParent(), parent);
    EXPECT_EQ(label->getNodes().size(), 2u);
    // With true the node is also taken off its parent, even though that parent is not the label.
    label->removeNode(true, {owned});
    EXPECT_EQ(owned->getParent(), nullptr);
    EXPECT_EQ(label->getNodes(), (std::vector<platform::Node*>{m_node}));
}

TEST_F(RotatingLabelTest, AQuarterTurnTakesElevenFramesThenWobblesAboutOneSecond) {
    RotatingLabel* label = turning();
    EXPECT_EQ(label->getAngle(), 0);
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);  // code 3: +90
    // With false the new code only sets the target and the frames do the turning; with true the
    // angle jumps there.
    label->checkForChangeOrientation(false);
    ASSERT_EQ(m_changes, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(label->getTargetAngle(), 90);

    // A frame turns 500 / 60, about 8.33 degrees. Ten frames give 83.3; the eleventh would pass 90
    // and is held at exactly 90, which also starts the wobble.
    for (int i = 0; i < 10; ++i) label->updateOrientation(kFrame);
    EXPECT_NEAR(label->getAngle(), 10 * 500.0f * kFrame, 1e-3);  // 500 degrees a second
    label->updateOrientation(kFrame);
    EXPECT_EQ(label->getAngle(), 90);
    EXPECT_EQ(label->getWobblePhase(), 5);

    // The turn is already over, so this counts wobble frames alone: about 63, with 57 to 69
    // accepted.
    const int wobbleFrames = settle(label);
    EXPECT_NEAR(wobbleFrames * kFrame, 1.05, 0.1);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_node->getRotation(), 90);
    // Settled: nothing moves and no callback repeats.
    settle(label, 60);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_changes.size(), 1u);
}

TEST_F(RotatingLabelTest, WithoutWobbleTheTurnEndsAtOnce) {
    RotatingLabel* label = turning(false);
    holdDevice(DEVICE_ORIENTATION_Y_NEGATIVE);  // code 1: -90
    label->updateOrientation(kFrame);           // takes the code over
    // The call above does not turn the label yet, so the eleven turning frames are still to come.
    const int frames = settle(label);
    EXPECT_EQ(frames, 12);  // eleven of turning, one to clear the phase
    EXPECT_EQ(label->getAngle(), -90);
}

TEST_F(RotatingLabelTest, TheWobbleSwingsAroundTheTarget) {
    RotatingLabel* label = turning();
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
    label->checkForChangeOrientation(false);
    for (int i = 0; i < 11; ++i) label->updateOrientation(kFrame);
    // Both extremes start at the target, so a label that does not swing would leave them at 90 and
    // fail both checks.
    float lowest = 90, highest = 90;
    for (int i = 0; i < 60; ++i) {
        label->updateOrientation(kFrame);
        // The swing is read from the node, whose rotation carries the wobble on top of the angle.
        lowest = std::min(lowest, m_node->getRotation());
        highest = std::max(highest, m_node->getRotation());
    }
    // The tolerance is there because frames sample the swing and can miss its exact peak.
    EXPECT_NEAR(highest, 105, 1.0);  // the first swing is +-15 degrees
    EXPECT_NEAR(lowest, 75, 1.0);
}

// One turn from a settled start angle to the angle of a code. The test can bring the label to 0,
// 180 and -180 only; another start angle would stop it at its first assertion.
struct t_turnCase {
    float startAngle;
    int code;
    // May differ from startAngle by a full circle, which looks the same but shortens the way. From
    // 180 to -90 would be 270 degrees; restarted at -180 it is 90.
    float angleAfterTakeOver;  // where the turn starts from
    float target;
};

class RotatingLabelTargets : public RotatingLabelTest, public ::testing::WithParamInterface<t_turnCase> {};

TEST_P(RotatingLabelTargets, EachCodeTurnsTheShortWay) {
    const t_turnCase& c = GetParam();
    RotatingLabel* label = turning();
    // Bring the label to its start angle through the codes, immediately.
    if (c.startAngle == 180) {
        // Two steps are needed: straight from 0 the second code would lead to -180, but from 90 it
        // goes on upwards to 180.
        holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
        label->checkForChangeOrientation(true);
        holdDevice(DEVICE_ORIENTATION_X_POSITIVE);
        label->checkForChangeOrientation(true);
    } else if (c.startAngle == -180) {
        holdDevice(DEVICE_ORIENTATION_X_POSITIVE);
        label->checkForChangeOrientation(true);
    }
    ASSERT_EQ(label->getAngle(), c.startAngle);
    holdDevice(c.code);
    label->checkForChangeOrientation(false);
    // Taking the code over may rewrite the angle by a full circle but does not turn the label;
    // that waits for updateOrientation.
    EXPECT_EQ(label->getAngle(), c.angleAfterTakeOver);
    EXPECT_EQ(label->getTargetAngle(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotatingLabelTargets,
                         ::testing::Values(t_turnCase{0, 0, 0, -180},      // 0 from 0 goes the negative way
                                           t_turnCase{0, 3, 0, 90},        //
                                           t_turnCase{0, 1, 0, -90},       //
                                           t_turnCase{180, 1, -180, -90},  // past 90: round through 270
                                           t_turnCase{-180, 3, 180, 90},   // below -90 likewise
                                           t_turnCase{180, 2, 180, 0}));

TEST_F(RotatingLabelTest, FlatAndUndecidedCodesNeverTurnAnything) {
    RotatingLabel* label = turning();
    // A sample has no effect on the code until the orientation check after it has run, so the two
    // calls go in pairs.
    UserPref::Instance()->didAccelerate(0, 0, 1);  // face up
    DeviceUtil_checkUIOrientation();
    UserPref::Instance()->didAccelerate(0.1, 0.1, 0.1);  // undecided
    DeviceUtil_checkUIOrientation();
    // Thirty frames are well over the eleven a quarter turn needs, so a turn started by mistake
    // would show.
    for (int i = 0; i < 30; ++i) label->updateOrientation(kFrame);
    EXPECT_EQ(label->getAngle(), 0);
    EXPECT_TRUE(m_changes.empty());
}

TEST_F(RotatingLabelTest, AFrameOfOneSecondOrMoreNeverMovesTheAngle) {
    RotatingLabel* label = turning();
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
    label->checkForChangeOrientation(false);
    // A frame this long is dropped whole, not shortened, and the target of 90 stays pending. The
    // half-second frame below would cover 250 degrees and is held at 90.
    label->updateOrientation(1.0f);
    label->updateOrientation(3.0f);
    EXPECT_EQ(label->getAngle(), 0);
    label->updateOrientation(0.5f);
    EXPECT_EQ(label->getAngle(), 90);
}

TEST_F(RotatingLabelTest, FollowingTheTiltIgnoresChangesOfTenDegreesOrLess) {
    auto* label = new RotatingLabel();
    label->init(false, {m_node});
    label->setFollowAccelerometer(true);
    label->checkAccelerometerData(true);  // no sample yet: nothing
    EXPECT_EQ(label->getTargetAngle(), 0);

    tiltTo(30);
    label->checkAccelerometerData(true);
    EXPECT_NEAR(label->getAngle(), 30, 1e-3);
    // 40 is exactly ten degrees from the target of 30, and the difference has to be more than ten
    // to count.
    tiltTo(40);
    label->checkAccelerometerData(false);
    EXPECT_NEAR(label->getTargetAngle(), 30, 1e-3);
    // The difference is taken from the last accepted target, 30, and not from the ignored reading
    // of 40: 11 degrees counts where 1 would not.
    tiltTo(41);
    label->checkAccelerometerData(false);
    EXPECT_NEAR(label->getTargetAngle(), 41, 1e-3);

    // The spring reaches the target and snaps onto it; no wobble while following the tilt.
    for (int i = 0; i < 600; ++i) label->updateOrientation(kFrame);
    EXPECT_NEAR(label->getAngle(), 41, 1e-3);
    EXPECT_NEAR(m_node->getRotation(), 41, 1e-3);
}

TEST_F(RotatingLabelTest, AnUprightPhoneReadsMinusNinety) {
    auto* label = new RotatingLabel();
    label->init(false, {m_node});
    label->setFollowAccelerometer(true);
    for (int i = 0; i < 5; ++i) DeviceUtil_setupCurrentAccelometer(0, -1, 0);
    label->checkAccelerometerData(true);
    // The same angle that code 1 turns to, here reached from the raw sample.
    EXPECT_EQ(label->getAngle(), -90);
}

// --- letters ---------------------------------------------------------------------------------------

TEST_F(RotatingLabelTest, FrameFormLaysLettersOutFromItsPositionInTheOwnersSheet) {
    auto* label = new RotatingLabel();
    // The 3 and the '0' pad the string to three letters, so "12" is laid out as "012". Letters are
    // stored from the last to the first, which puts '2' at index 0.
    label->init(m_sheet, label_test::digits(), false, 3, '0', false);
    label->setPosition(100, 50);
    label->setString("12");
    // Three cells of 16: the first at 100 + 48, position i at 148 - 16 i; position 0 is the last.
    std::vector<std::pair<char, platform::Vec2>> got;
    for (RotatingLabel::t_letterData* letter : label->getLetters()) {
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->sprite->getParent(), m_sheet);
        got.emplace_back(letter->letter, letter->sprite->getPosition());
    }
    EXPECT_EQ(got, (std::vector<std::pair<char, platform::Vec2>>{
                       {'2', {148, 50}}, {'1', {132, 50}}, {'0', {116, 50}}}));

    // The sprites are not the label's children and inherit nothing from it, so a new scale has to
    // be written to them and the layout redone. A cell is now 32 wide: 100 + 3 * 32 is 196, and
    // the next letter stands at 164.
    label->setScale(2);
    EXPECT_EQ(label->getLetters()[0]->sprite->getPosition(), platform::Vec2(100 + 96, 50));
    EXPECT_EQ(label->getLetters()[1]->sprite->getPosition(), platform::Vec2(196 - 32, 50));
    EXPECT_EQ(label->getLetters()[1]->sprite->getScaleX(), 2);
}

TEST_F(RotatingLabelTest, VerticalLettersStackWithTheLastAtTheBottom) {
    auto* label = new RotatingLabel();
    // The spacing widens the step between letters to 22 but is left out of the first cell's
    // offset, which stays at 20 * 2.
    label->setLetterSpacing(2);
    label->init(m_sheet, label_test::digits(), true, 0, std::nullopt, false);
    label->setPosition(10, 100);
    label->setString("345");
    // First cell at (10 + 16, 100 - 20 * 2); position i at y + i * (20 + 2).
    EXPECT_EQ(label->getLetters()[0]->sprite->getPosition(), platform::Vec2(26, 60));
    EXPECT_EQ(label->getLetters()[2]->sprite->getPosition(), platform::Vec2(26, 104));
    EXPECT_EQ(label->getLetters()[2]->letter, '3');
}

TEST_F(RotatingLabelTest, LetterSpritesTurnWithTheLabel) {
    auto* label = new RotatingLabel();
    label->init(m_sheet, label_test::digits(), false, 0, std::nullopt, false);
    label->setString("77");
    holdDevice(DEVICE_ORIENTATION_Y_POSITIVE);
    label->checkForChangeOrientation(true);
    // Turning the label changes its own angle; this call passes it on to the sprites in the sheet.
    label->updateAllSpriteRotation();
    for (RotatingLabel::t_letterData* letter : label->getLetters())
        EXPECT_EQ(letter->sprite->getRotation(), 90);
}

TEST_F(RotatingLabelTest, DestroyingAFrameFormLabelTakesItsLettersOutOfTheSheet) {
    auto* label = new RotatingLabel();
    label->retain();
    label->init(m_sheet, label_test::digits(), false, 0, std::nullopt, false);
    label->setString("123");
    EXPECT_EQ(m_sheet->getChildrenCount(), 3u);
    // The drain takes away the reference the new label starts with. Only the retain above then
    // keeps it alive, and the release below destroys it.
    platform::AutoreleasePool::drain();
    label->release();
    EXPECT_EQ(m_sheet->getChildrenCount(), 0u);
}

TEST_F(RotatingLabelTest, ASpaceLeavesABlankCellOnlyWhenItIsNotALetter) {
    auto* label = new RotatingLabel();
    label->init(m_sheet, label_test::digits(), false, 0, std::nullopt, false);
    label->setString("1 2");
    // The blank keeps its place in the list as a null entry, so code that walks the letters has to
    // check for null.
    ASSERT_EQ(label->getLetters().size(), 3u);
    EXPECT_EQ(label->getLetters()[1], nullptr);  // never needed a sprite

    SimpleLabel::t_letterList withSpace = label_test::digits();
    // Once the space has a frame of its own it is a letter like the others and gets a visible
    // sprite.
    withSpace.emplace_back(' ', "minus.png");
    auto* spaced = new RotatingLabel();
    spaced->init(m_sheet, withSpace, false, 0, std::nullopt, false);
    spaced->setString("1 2");
    ASSERT_NE(spaced->getLetters()[1], nullptr);
    EXPECT_TRUE(spaced->getLetters()[1]->sprite->isVisible());
}

TEST_F(RotatingLabelTest, GridFormCutsCellsFromThePictureTopLeftFirst) {
    // 128 x 64 picture, 8 x 4 cells of 16 x 16.
    platform::TextureCache::instance().addImage(
        platform::Image(128, 64, std::vector<uint8_t>(128 * 64 * 4, 255)), "grid_test.png");
    auto* label = new RotatingLabel();
    // The ranges are numbered in the order written, with blanks ignored: '0' to '9' are 0 to 9,
    // then 'A' is 10 and 'B' 11. With eight cells to a row, index 9 is the second cell of the
    // second row, whose corner is at (16, 16).
    label->init("grid_test.png", 8, 4, "0-9, A - C", false, 0, std::nullopt, false);
    ASSERT_NE(label->getSheet(), nullptr);
    // The grid form makes its own sheet and holds it as a child, unlike the frame form, which puts
    // its letters in the caller's sheet.
    EXPECT_EQ(label->getSheet()->getParent(), label);
    EXPECT_EQ(label->getCellWidth(), 16);
    EXPECT_EQ(label->getCellHeight(), 16);
    EXPECT_EQ(label->getIndex('9'), 9);
    EXPECT_EQ(label->getIndex('B'), 11);
    EXPECT_EQ(label->getIndex('x'), -1);
    EXPECT_EQ(label->convertToCoord(9), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(label->convertToIndex(1, 1), 9);

    label->setString("9");
    ASSERT_EQ(label->getLetters().size(), 1u);
    EXPECT_EQ(label->getLetters()[0]->sprite->getTextureRect(), platform::Rect(16, 16, 16, 16));
    // Grid letters are placed from (0, 0): the label's own transform moves them.
    EXPECT_EQ(label->getLetters()[0]->sprite->getPosition(), platform::Vec2(16, 0));
    platform::TextureCache::instance().removeAll();
}

TEST_F(RotatingLabelTest, FadingOutHidesTheLabelAfterHalfASecond) {
    auto* label = new RotatingLabel();
    label->retain();
    label->init(m_sheet, label_test::digits(), false, 0, std::nullopt, false);
    label->setString("5");
    // Both have to be entered, since actions advance on running nodes only and the letters hang
    // under the sheet, not under the label.
    label->onEnter();
    m_sheet->onEnter();
    platform::Sprite* letter = label->getLetters()[0]->sprite;

    label->setIsVisibleFading(false);
    EXPECT_TRUE(label->isVisible());  // shown while the letters fade
    // An action's first step uses no time: 16 steps are a quarter of a second.
    for (int i = 0; i < 16; ++i) platform::ActionManager::instance().update(kFrame);
    EXPECT_TRUE(label->isVisible());
    EXPECT_NEAR(letter->getOpacity(), 127, 2);
    // Together with the 16 steps before, 30 timed frames have passed, which is the full half
    // second. Only then is the label itself hidden.
    for (int i = 0; i < 15; ++i) platform::ActionManager::instance().update(kFrame);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(letter->getOpacity(), 0);

    label->setIsVisibleFading(true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(letter->getOpacity(), 0);
    // One step without time and 30 timed ones bring the letters back to full opacity.
    for (int i = 0; i < 31; ++i) platform::ActionManager::instance().update(kFrame);
    EXPECT_EQ(letter->getOpacity(), 255);
    // Asking for the present state changes nothing.
    label->setIsVisibleFading(true);
    EXPECT_EQ(letter->getOpacity(), 255);

    m_sheet->onExit();
    label->onExit();
    label->release();
}

}  // namespace
