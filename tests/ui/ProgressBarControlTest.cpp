// The gauge read from its layout table: bars fill at their speed, maxima hold values down,
// followers track their leader, the table's reading rules (what ends it, what is doubled on a
// tablet), a missing picture leaves no item behind, and the shipped swarm gauge has every item
// the HUD drives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/app/DeviceUtil.h"
#include "src/ui/ProgressBarControl.h"

namespace {

// Fixture that feeds table text to ProgressBarControl against one plain texture, three named
// frames and two sheets. A test calls build, changes values through the control, steps it with
// updateBar and then reads the items' sizes and positions. One control is held at a time, in
// m_control.
class GaugeTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_texture = platform::Texture::createWithImage(
            platform::Image(256, 64, std::vector<uint8_t>(256 * 64 * 4, 255)));
        m_texture->retain();
        // The frames have to fit in the 256 by 64 texture. bar.png is 100 wide, so the width of a
        // bar drawn with it over a range of 100 is also its percentage.
        addFrame("bar.png", platform::Rect(0, 0, 100, 10));
        addFrame("tall.png", platform::Rect(100, 0, 10, 40));
        addFrame("knob.png", platform::Rect(120, 0, 8, 8));
        m_sheet = platform::SpriteSheet::createWithTexture(m_texture);
        m_sheet->retain();
        m_addSheet = platform::SpriteSheet::createWithTexture(m_texture);
        m_addSheet->retain();
    }
    void TearDown() override {
        // The control goes before the sheets its items sit in, and pending schedules and actions
        // are dropped before the pool is drained, so nothing left over from one test is stepped in
        // the next.
        if (m_control != nullptr) m_control->release();
        m_sheet->release();
        m_addSheet->release();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        m_texture->release();
        platform::AutoreleasePool::drain();
        // One test switches the device type, which would otherwise double the lengths in whichever
        // test runs next.
        DeviceUtil_reset();
    }
    void addFrame(const std::string& name, platform::Rect rect) {
        platform::FrameCache::instance().addSpriteFrame(platform::SpriteFrame::create(m_texture, rect), name);
    }
    // Answers null when the table yields no control; otherwise it takes a reference that TearDown
    // gives back. It overwrites m_control without releasing the old one, so a test that builds
    // twice has to release it and set it to null first.
    ProgressBarControl* build(const char* table) {
        m_control = ProgressBarControl::progressBarWithText(table, m_sheet, m_addSheet);
        if (m_control != nullptr) m_control->retain();
        return m_control;
    }
    void run(float seconds, float step = 0.1f) {
        // The small margin stops rounding in the summed steps from adding one step too many:
        // run(0.1f) makes one update and run(1.0f, 1.0f / 60) makes sixty. The control is stepped
        // directly, not through the scheduler.
        for (float t = 0; t < seconds - 1e-4f; t += step) m_control->updateBar(step);
    }
    float width(const char* name) const { return m_control->getBarItemByName(name)->getContentSize().width; }

    platform::Texture* m_texture = nullptr;
    platform::SpriteSheet* m_sheet = nullptr;
    platform::SpriteSheet* m_addSheet = nullptr;
    ProgressBarControl* m_control = nullptr;
};

// Ten units spread over 100 points, so one unit is worth ten points of width. No speed is given,
// which leaves the bar at one unit a second.
constexpr const char* kBar =
    "BAR_ITEM_GAUGE, fill, bar.png\n"
    "range, 100, 0\n"
    "maxval, 10\n";

TEST_F(GaugeTable, ABarFillsAtItsSpeedOrAtOnce) {
    ASSERT_NE(build(kBar), nullptr);
    m_control->changeCurValue(10, "fill", false);
    run(0.1f);
    EXPECT_NEAR(width("fill"), 1, 0.01);
    run(4.9f);
    EXPECT_NEAR(width("fill"), 50, 0.5) << "one unit a second: half way after 5 s";
    run(5.0f);
    EXPECT_NEAR(width("fill"), 100, 0.01);
    run(2.0f);
    EXPECT_NEAR(width("fill"), 100, 0.01) << "it stops at the target";

    m_control->changeCurValue(2, "fill", true);
    // A step of no time redraws the bar without moving its value on: 2 of 10 over 100 points is
    // 20.
    m_control->updateBar(0.0f);
    EXPECT_NEAR(width("fill"), 20, 0.01) << "immediate jumps";
}

TEST_F(GaugeTable, TheMaximumHoldsValuesDown) {
    ASSERT_NE(build(kBar), nullptr);
    BarItem_Base* fill = m_control->getBarItemByName("fill");
    m_control->changeCurValue(25, "fill", true);
    EXPECT_EQ(fill->m_shownValue, 10) << "a value above the maximum is held at it";
    // Lowering the maximum pulls both the shown and the target value from 10 to 4 inside this
    // call, as no update runs before the checks.
    m_control->changeMaxValue(4, "fill");
    EXPECT_EQ(fill->m_shownValue, 4);
    EXPECT_EQ(fill->m_targetValue, 4);
    m_control->updateBar(0.0f);
    EXPECT_NEAR(width("fill"), 100, 0.01) << "still full: 4 of 4";
    m_control->changeCurValue(3, "nobody", true);  // ignored
    EXPECT_EQ(fill->m_shownValue, 4);
}

// A larger maximum makes the same value a smaller share, and the bar shows it at once.
TEST_F(GaugeTable, RaisingTheMaximumRedrawsTheBar) {
    ASSERT_NE(build(kBar), nullptr);
    m_control->changeCurValue(10, "fill", true);
    m_control->updateBar(0.0f);
    EXPECT_NEAR(width("fill"), 100, 0.01);
    m_control->changeMaxValue(40, "fill");
    m_control->updateBar(0.0f);
    EXPECT_NEAR(width("fill"), 25, 0.01) << "10 of 40";
}

TEST_F(GaugeTable, AFollowerTracksItsLeadersShareNotItsOwnValue) {
    // The marker's own 50 of 50 would put it at the far end, 100 points along. Linked to fill, it
    // takes the leader's 4 of 10 instead and stands 40 points along.
    ASSERT_NE(build("BAR_ITEM_GAUGE, fill, bar.png\n"
                    "range, 100, 0\n"
                    "maxval, 10\n"
                    "localspeed, 100\n"
                    "BAR_ITEM_MOVINGITEM, marker, knob.png\n"
                    "link_id, fill\n"
                    "basepos, 5, 3\n"
                    "maxval, 50\n"
                    "curval, 50\n"),
              nullptr);
    // Items sit in a sheet, not under the control, so the control's position has to be added to
    // theirs: 200 + 5 + 40 is 245 for x and 300 + 3 is 303 for y.
    m_control->setPosition(platform::Vec2(200, 300));
    m_control->changeCurValue(4, "fill", false);
    // At a speed of 100 one step of a second is enough for fill to reach 4, and the marker has to
    // follow within that same update.
    m_control->updateBar(1.0f);
    const platform::Vec2 p = m_control->getBarItemByName("marker")->getPosition();
    EXPECT_NEAR(p.x, 200 + 5 + 40, 0.01) << "40 % along the leader's 100 points";
    EXPECT_NEAR(p.y, 303, 0.01);
}

TEST_F(GaugeTable, ATallBarGrowsUpFromItsBottom) {
    // 1 of 4 over 40 points is a height of 10. Texture rows count downwards, so showing the last
    // 10 of the picture's 40 rows means starting at row 30.
    ASSERT_NE(build("BAR_ITEM_GAUGE, up, tall.png\nrange, 0, 40\nmaxval, 4\ncurval, 1\n"), nullptr);
    m_control->updateBar(0.0f);
    const BarItem_Base* up = m_control->getBarItemByName("up");
    EXPECT_NEAR(up->getContentSize().height, 10, 0.01);
    EXPECT_NEAR(up->getTextureRect().origin.y, 30, 0.01) << "the bottom quarter of the picture shows";
}

TEST_F(GaugeTable, TheTablesReadingRules) {
    struct Case {
        const char* what;
        const char* table;
        // -1 means that no control is expected at all, not a control without items.
        int items;
    };
    const Case cases[] = {
        {"a setting before any item ends the reading", "range, 1, 2\nBAR_ITEM_BG, a, bar.png\n", -1},
        {"the sheet name and capacity may head the table",
         "PNG, UIPack000\nCAP, 20\nBAR_ITEM_BG, a, bar.png\n", 1},
        {"an unknown line after an item is skipped",
         "BAR_ITEM_BG, a, bar.png\nwobble, 3\nBAR_ITEM_BG, b, bar.png\n", 2},
        {"nothing at all", "", -1},
        {"an item without its picture leaves no item",
         "BAR_ITEM_BG, a, bar.png\nBAR_ITEM_GAUGE, gone, nothere.png\nBAR_ITEM_BG, b, knob.png\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (m_control != nullptr) m_control->release();
        m_control = nullptr;
        build(c.table);
        if (c.items < 0) {
            EXPECT_EQ(m_control, nullptr);
            continue;
        }
        ASSERT_NE(m_control, nullptr);
        EXPECT_EQ(static_cast<int>(m_control->items().size()), c.items);
        for (size_t i = 0; i < m_control->items().size(); ++i)
            EXPECT_NE(m_control->items()[i]->getParent(), nullptr) << "every item listed is in a sheet";
        run(0.5f);
    }
    // The checks below read the control left by the last case, so the case with the missing
    // picture has to stay last in the list.
    ASSERT_NE(m_control, nullptr);
    EXPECT_EQ(m_control->getBarItemByName("gone"), nullptr);
    EXPECT_EQ(m_control->getBarItemByName("b")->m_index, 1) << "the next item takes the free place";
}

TEST_F(GaugeTable, OnATabletLengthsDoubleButAnglesAndPivotsDoNot) {
    const char* table =
        "BAR_ITEM_MOVINGITEM, arc, knob.png\n"
        "basepos, 3, 4\n"
        "extension, 10, 0\n"
        "circular_range, 0, 90\n"
        "BAR_ITEM_ROTATINGITEM, dial, knob.png\n"
        "range, 7, 8\n"
        "pivot, 0.25, 0.75\n"
        "angle_range, 10, 20\n";
    for (int tablet = 0; tablet < 2; ++tablet) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        DeviceUtil_reset();
        // The type is set before the build, since the scaled values are checked right after it
        // with no update in between.
        if (tablet) DeviceUtil_setDeviceType(0);
        const float k = tablet ? 2.0f : 1.0f;
        if (m_control != nullptr) m_control->release();
        m_control = nullptr;
        ASSERT_NE(build(table), nullptr);
        const BarItem_Base* arc = m_control->getBarItemByName("arc");
        // The cast is unchecked, so the table has to declare dial as a BAR_ITEM_ROTATINGITEM.
        const auto* dial = static_cast<const BarItem_RotatingItem*>(m_control->getBarItemByName("dial"));
        EXPECT_FLOAT_EQ(arc->m_basePos.x, 3 * k);
        EXPECT_FLOAT_EQ(arc->m_extension.x, 10 * k);
        // For a circular item m_range holds angles and stays at 90 on a tablet, while the dial's
        // m_range below is a length and goes from 7 to 14.
        EXPECT_FLOAT_EQ(arc->m_range.y, 90);
        EXPECT_TRUE(arc->m_circular);
        EXPECT_FLOAT_EQ(dial->m_range.x, 7 * k);
        EXPECT_FLOAT_EQ(dial->getAnchorPoint().x, 0.25f);
        EXPECT_FLOAT_EQ(dial->m_angleTo, 20);
    }
}

TEST_F(GaugeTable, TheShippedSwarmGaugeHasEveryItemTheHudDrives) {
    ASSERT_TRUE(std::filesystem::exists(MORVALIND_ASSET_DIR "/UI_swarmgauge_enc.txt"));
    platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    // The real frames are not loaded here: give every name the file uses a picture.
    for (const char* frame : {"ui_center.png", "gauge_speed.png", "gauge_limit.png", "gauge_bonus.png",
                              "gauge_blink.png", "gauge_side_l.png", "gauge_side_r.png", "gauge_life.png"})
        addFrame(frame, platform::Rect(0, 0, 200, 10));
    m_control = ProgressBarControl::progressBarWithUIData("UI_swarmgauge_enc.txt", m_sheet, m_addSheet);
    ASSERT_NE(m_control, nullptr);
    // This test does not go through build, so it takes the reference that TearDown releases.
    m_control->retain();
    for (const char* name : {"speed", "limit", "bonus", "blink", "sidebg00", "sidebg01", "life1", "life2",
                             "life3", "life4", "life5"})
        EXPECT_NE(m_control->getBarItemByName(name), nullptr) << name;
    EXPECT_TRUE(m_control->getBarItemByName("blink")->m_blinking);
    EXPECT_EQ(m_control->getBarItemByName("blink")->getParent(), m_addSheet);
    // 30 babies reach the bar within a second.
    m_control->changeMaxValue(100, "speed");
    // The maximum has to be set before the value, because a value above the maximum is held down
    // to it.
    m_control->changeCurValue(30, "speed", false);
    run(1.0f, 1.0f / 60);
    // The comparison is for exactly 30: after sixty steps the value has to land on its target, not
    // merely close to it.
    EXPECT_DOUBLE_EQ(m_control->getBarItemByName("speed")->m_shownValue, 30);
}

}  // namespace
