// The statistics page: the profile's texts of the current mode in their slots of the page,
// captions beside them, the page centred on any window, and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/progress/UserPref.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/ui/SimpleLabel.h"
#include "tests/scenes/LayoutCheck.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// Opens the statistics page on a profile prepared in a save and checks its texts, positions,
// captions and ways in and out. Where a test needs records, it writes the save first, then starts
// the program, then opens the page, because the page takes its values only on opening. One index
// ties a value together: label j stands at kSlots[j] and shows text j of the profile's list. The
// last test measures the letters on a phone and on a tablet and compares them pair by pair.
class StatisticSceneTest : public OptionScreensTest {
protected:
    StatisticScene* open() { return show<StatisticScene>(StatisticScene::scene()); }

    // Keeps the label order, so the result can be compared directly with a list from
    // getDataForStatistic().
    static std::vector<std::string> shownValues(const StatisticScene* page) {
        std::vector<std::string> texts;
        for (int j = 0; j < StatisticScene::kValueCount; ++j) texts.push_back(page->getLabel(j)->getString());
        return texts;
    }
};

// Non-zero records in both modes, advanced and casual told apart by their size.
const std::vector<std::pair<std::string, std::string>> kRecords = {
    {"blue_star_cnt", "7"},
    {"green_star_cnt", "12"},
    {"orange_star_cnt", "3"},
    {"purple_star_cnt", "25"},
    {"bonus_planet_cnt", "2"},
    {"hiscore", "1234567"},
    {"hiscore_babies", "321"},
    {"rescue_skill", "0"},
    {"playing_time", "3725"},
    {"monster_kill", "87"},
    {"total_zone", "14"},
    {"casual_blue_star_cnt", "1"},
    {"casual_green_star_cnt", "2"},
    {"casual_orange_star_cnt", "3"},
    {"casual_purple_star_cnt", "4"},
    {"casual_bonus_planet_cnt", "5"},
    {"casual_hiscore", "4321"},
    {"casual_hiscore_babies", "66"},
    {"casual_playing_time", "59"},
    {"casual_monster_kill", "9"},
    {"casual_total_zone", "3"},
};

// No save is written first, so the texts are the profile's defaults. Index 7, the rescue rating,
// has two decimals, and index 8, the playing time, is minutes and seconds; the others are plain
// whole numbers.
TEST_F(StatisticSceneTest, FreshProfileShowsZerosEverywhere) {
    startProgram();
    StatisticScene* page = open();
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> zeros = {"0", "0", "0", "0", "0", "0", "0", "0.00", "00:00", "0", "0"};
    EXPECT_EQ(shownValues(page), zeros);
}

TEST_F(StatisticSceneTest, ShowsTheRecordsOfTheCurrentModeAsTheProfileWroteThem) {
    // Mode "1" shows the records without a prefix and "0" those starting with casual_. The two
    // sets differ in score and time, so a mix-up of modes shows in the checks below.
    for (const char* mode : {"1", "0"}) {
        SCOPED_TRACE(mode);
        std::vector<std::pair<std::string, std::string>> rows = kRecords;
        // Added to a copy, so that kRecords itself names no mode and each pass has just one mode
        // row.
        rows.emplace_back("user_game_mode", mode);
        writeSave(saveText(rows));
        restartProgram();
        StatisticScene* page = open();
        ASSERT_NE(page, nullptr);
        // This only proves that page and profile agree; the literal texts below also pin the
        // formatting. 3725 seconds are 62 * 60 + 5, hence "62:05".
        EXPECT_EQ(shownValues(page), UserPref::Instance()->getDataForStatistic());
        if (std::string(mode) == "1") {
            // Minutes are not capped at 59.
            EXPECT_EQ(page->getLabel(8)->getString(), "62:05");
            EXPECT_EQ(page->getLabel(5)->getString(), "1234567");
        } else {
            EXPECT_EQ(page->getLabel(8)->getString(), "00:59");
            EXPECT_EQ(page->getLabel(5)->getString(), "4321");
        }
        platform::Director::instance().end();
    }
}

// The expected points follow from a 480 x 320 design. At 570 wide, half the spare 90 is 45, so 441
// becomes 486. On the 1024 x 768 tablet the page is 960 x 640, leaving margins of 32 and 64: 80
// becomes 160 + 32 = 192, and 46 becomes 92 + 64 = 156.
TEST_F(StatisticSceneTest, PageIsCentredOnWindowsOfAnySize) {
    struct t_case {
        bool tablet;
        platform::Size win;
        b2Vec2 design;
        platform::Vec2 expected;
    };
    const t_case cases[] = {
        {false, {568, 320}, {80, 46}, {124, 46}},   // every design x shifted by 44
        {false, {570, 320}, {441, 74}, {486, 74}},  // the 480 x 854 phone
        {false, {480, 320}, {185, 74}, {185, 74}},  // the design screen itself
        {true, {1024, 768}, {80, 46}, {192, 156}},  // doubled, then centred both ways
    };
    for (const t_case& c : cases) {
        // Type 0 is the tablet and 2 a phone. It must be set before pagePoint(), which receives
        // only the point and the window but doubles the page on a tablet.
        DeviceUtil_setDeviceType(c.tablet ? 0 : 2);
        const platform::Vec2 at = StatisticScene::pagePoint(c.design, c.win);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.win.width;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.win.width;
    }
}

TEST_F(StatisticSceneTest, ValuesSitInTheirSlotsCentredOrGrowingAlongTheRow) {
    // There is no mode row here, so the page shows the profile's default mode; the layout checks
    // hold for whichever texts that gives.
    writeSave(saveText(kRecords));
    startProgram();
    StatisticScene* page = open();
    ASSERT_NE(page, nullptr);
    const platform::Size win = platform::Director::instance().getWinSize();
    for (int j = 0; j < StatisticScene::kValueCount; ++j) {
        SCOPED_TRACE(j);
        SimpleLabel* label = page->getLabel(j);
        const platform::Vec2 slot = StatisticScene::pagePoint(StatisticScene::kSlots[j], win);
        EXPECT_EQ(label->getPosition(), slot);
        EXPECT_FLOAT_EQ(label->getRotation(), -90);

        // Letter centres along the label's own x axis.
        float lo = 1e9f, hi = -1e9f;
        int shown = 0;
        for (const platform::Sprite* letter : label->getSprites()) {
            // Null and hidden entries are left out: they would stretch the range and spoil the
            // count against the text's length.
            if (letter == nullptr || !letter->isVisible()) continue;
            lo = std::min(lo, letter->getPosition().x);
            hi = std::max(hi, letter->getPosition().x);
            ++shown;
        }
        ASSERT_EQ(shown, static_cast<int>(label->getString().size()));
        const float cell = label->getCellWidth() - 10;
        // Local x = 0 is the slot itself, as the label's position was checked above. A centred
        // text therefore has its first and last letter centres equally far from 0, on opposite
        // sides.
        if (j <= StatisticScene::kLastCentredLabel) {
            EXPECT_NEAR((lo + hi) / 2, 0.0f, 0.01f);
        } else {
            // The first letter's cell starts at the slot and the rest follow it.
            EXPECT_NEAR(lo, cell / 2, 0.01f);
        }
    }
}

TEST_F(StatisticSceneTest, CaptionsHeadThePageAndStandBesideTheirValues) {
    startProgram();
    StatisticScene* page = open();
    ASSERT_NE(page, nullptr);
    // The page's frames, loaded again to tell the sprites apart.
    platform::FrameCache& frames = platform::FrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("UIPack002.plist"));
    const platform::Sprite* pageSprite = nullptr;
    std::vector<const platform::SpriteSheet*> sheets;
    for (platform::Node* child : page->getChildren())
        if (auto* s = dynamic_cast<platform::SpriteSheet*>(child)) sheets.push_back(s);
    ASSERT_FALSE(sheets.empty());
    // Finds a sprite by its picture: the name gives a frame, and the first sheet child with the
    // same texture rectangle is the match. It returns null both for an unknown name and for a
    // frame that no sprite shows, so callers assert on the result.
    auto find = [&](const std::string& name) -> const platform::Sprite* {
        const platform::SpriteFrame* frame = frames.spriteFrameByName(name);
        if (frame == nullptr) return nullptr;
        for (const platform::SpriteSheet* sheet : sheets)
            for (const platform::Node* child : sheet->getChildren()) {
                const auto* sprite = dynamic_cast<const platform::Sprite*>(child);
                if (sprite != nullptr && sprite->getTextureRect() == frame->getRect()) return sprite;
            }
        return nullptr;
    };

    // The window position of design point (0, 0), which is the margin left by centring. The phone
    // page is not scaled, so adding design coordinates to it gives window points.
    const platform::Vec2 origin =
        StatisticScene::pagePoint({0, 0}, platform::Director::instance().getWinSize());
    pageSprite = find("statistic.png");
    ASSERT_NE(pageSprite, nullptr);
    // The middle of a 570 x 320 window.
    EXPECT_EQ(pageSprite->getPosition(), platform::Vec2(285, 160));
    EXPECT_FLOAT_EQ(pageSprite->getRotation(), -90);

    const platform::Sprite* header = find("stat_bestresult-cn.png");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getPosition(), platform::Vec2(origin.x + 131, origin.y + 162));

    const char* captions[] = {"stat_score-cn.png",    "stat_bulbyrescued-cn.png", "stat_rescuerating-cn.png",
                              "stat_playtime-cn.png", "stat_monsterkill-cn.png",  "stat_farthestzone-cn.png"};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(captions[c]);
        const platform::Sprite* caption = find(captions[c]);
        ASSERT_NE(caption, nullptr);
        EXPECT_FLOAT_EQ(caption->getRotation(), -90);
        // Turned upright, the caption's left edge is 23 points before the value's start, and
        // it stands one row (25 points) above the value.
        const b2Vec2 slot = StatisticScene::kSlots[c + 5];
        const float width = caption->getTextureRect().size.width;
        EXPECT_FLOAT_EQ(caption->getPosition().x, origin.x + slot.x - 25);
        // After the -90 turn the caption's width runs along y, and its position is its centre, so
        // half the width leads to the left edge. A caption 60 wide would be centred at slot.y - 23
        // + 30, that is slot.y + 7, plus the origin.
        EXPECT_FLOAT_EQ(caption->getPosition().y - width / 2, origin.y + slot.y - 23);
    }
}

TEST_F(StatisticSceneTest, ValuesAreReadOnceWhenThePageOpens) {
    startProgram();
    StatisticScene* page = open();
    ASSERT_NE(page, nullptr);
    // Changes the profile behind label 9 while the page is open; the label must keep the text it
    // was built with.
    UserPref::Instance()->setNewMonsterCnt(42);
    runFrames(10);
    EXPECT_EQ(page->getLabel(9)->getString(), "0");
}

TEST_F(StatisticSceneTest, HomeLeadsToTheMainMenuAndLeavingDropsThePagePicture) {
    startProgram();
    StatisticScene* page = open();
    ASSERT_NE(page, nullptr);
    // The frame names are already gone while the page is open, yet its texture stays cached until
    // the page is left.
    EXPECT_EQ(platform::FrameCache::instance().spriteFrameByName("statistic.png"), nullptr);
    ASSERT_NE(platform::TextureCache::instance().textureForKey("UIPack002.png"), nullptr);
    tap(page->getHomeItem().node);
    // The fade has to finish before the texture check, since the old page still exists while it
    // runs.
    runPastFade();
    EXPECT_NE(layerOf<MainMenuScene>(), nullptr);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("UIPack002.png"), nullptr);
}

// Enters through the menu's button instead of open(), so the scene change itself is covered.
TEST_F(StatisticSceneTest, MainMenuStatisticsButtonOpensThePage) {
    startProgram();
    MainMenuScene* menu = show<MainMenuScene>(MainMenuScene::scene(false));
    ASSERT_NE(menu, nullptr);
    runFrames(5);
    tap(menu->getButton(MainMenuScene::BUTTON_STATISTICS).node);
    runPastFade();
    EXPECT_NE(layerOf<StatisticScene>(), nullptr);
}

}  // namespace

namespace {

// Every letter of the values, relative to the page's middle, in window points.
std::vector<platform::Rect> valueLetters(const StatisticScene* page) {
    const platform::Size win = platform::Director::instance().getWinSize();
    std::vector<platform::Rect> boxes;
    for (int j = 0; j < StatisticScene::kValueCount; ++j)
        for (const platform::Node* node : layout_check::shownSubtree(page->getLabel(j)))
            if (dynamic_cast<const platform::Sprite*>(node) != nullptr) {
                platform::Rect box = layout_check::screenBox(node);
                // Measuring from the middle makes the two pages comparable: both are centred, so
                // doubling the size doubles every offset, whatever the margins.
                box.origin.x -= win.width / 2;
                box.origin.y -= win.height / 2;
                boxes.push_back(box);
            }
    return boxes;
}

// A tablet shows the double-size art in twice the phone's window: its page is the phone's page
// at twice the size, digits and their spacing alike.
TEST_F(StatisticSceneTest, TabletPageIsThePhonePageAtTwiceTheSize) {
    const std::vector<std::pair<std::string, std::string>> records = {
        {"hiscore", "1234567"}, {"rescue_skill", "2"}, {"playing_time", "3725"}, {"blue_star_cnt", "17"}};
    writeSave(saveText(records));
    startProgram();
    // The boxes are copies, so they outlive the phone's page, which goes with end() below.
    const std::vector<platform::Rect> phone = valueLetters(open());
    ASSERT_FALSE(phone.empty());

    platform::Director::instance().end();
    DeviceUtil_setDeviceType(0);
    // The program is not started again after end(), so the test loads the double-size sheets
    // itself before the page is built.
    for (const char* sheet : {"UIPack000-hd.plist", "UIPackAdd000-hd.plist"})
        ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile(sheet));
    platform::Director::instance().setSurfaceSize(480, 854);
    // Twice the phone's 320 x 570 points.
    platform::Director::instance().setDesignSize(640, 1140);
    const std::vector<platform::Rect> tablet = valueLetters(open());
    // The loop below indexes both lists with i; equal sizes keep it in bounds and pair each letter
    // with its counterpart.
    ASSERT_EQ(tablet.size(), phone.size());
    for (size_t i = 0; i < phone.size(); ++i) {
        // A letter starting 30 points left of the middle on the phone must start 60 left on the
        // tablet, within a point.
        EXPECT_NEAR(tablet[i].minX(), 2 * phone[i].minX(), 1.0f) << i;
        EXPECT_NEAR(tablet[i].minY(), 2 * phone[i].minY(), 1.0f) << i;
        EXPECT_NEAR(tablet[i].size.width, 2 * phone[i].size.width, 1.0f) << i;
        EXPECT_NEAR(tablet[i].size.height, 2 * phone[i].size.height, 1.0f) << i;
    }
}

}  // namespace
