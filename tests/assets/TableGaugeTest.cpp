// The HUD's swarm gauge table, parsed as the gauge control parses it: it must open with an
// item, hold every item the HUD drives, name frames of the sheet each item is drawn in, and
// place them on the panel the UI sheet draws.
#include <map>

#include "tests/assets/BundleSupport.h"
#include "tests/assets/TableTestSupport.h"
#include "tools/assetgen/GaugeItems.h"

using namespace table_test;

namespace {

struct t_item {
    std::string kind, name, frame;
    bool additive = false;
    std::map<std::string, Row> keys;  // key line -> its values
    float value(const std::string& key, size_t i, float fallback = 0) const {
        auto it = keys.find(key);
        return it != keys.end() && i < it->second.size() ? asFloat(it->second[i]) : fallback;
    }
};

bool isItemLine(const std::string& first) {
    return first == "BAR_ITEM_BG" || first == "BAR_ITEM_GAUGE" || first == "BAR_ITEM_MOVINGITEM" ||
           first == "BAR_ITEM_ROTATINGITEM";
}

// A key line before the first item ends the parse, as in the control.
std::vector<t_item> readGauge() {
    std::vector<t_item> items;
    for (const Row& f : shippedRows("UI_swarmgauge_enc.txt")) {
        if (isItemLine(f[0])) {
            t_item item;
            item.kind = f[0];
            if (f.size() > 1) item.name = f[1];
            if (f.size() > 2) item.frame = f[2];
            item.additive = f.size() > 3 && f[3] == "add";
            items.push_back(item);
        } else if (items.empty()) {
            break;
        } else {
            items.back().keys[f[0]] = Row(f.begin() + 1, f.end());
        }
    }
    return items;
}

const t_item* find(const std::vector<t_item>& items, const std::string& name) {
    for (const t_item& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

}  // namespace

TEST_F(BundleTest, GaugeOpensWithAnItemAndHoldsEveryItemTheHudDrives) {
    const std::vector<Row> rows = shippedRows("UI_swarmgauge_enc.txt");
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(isItemLine(rows[0][0])) << "a key line first ends the parse: no gauge at all";
    const auto items = readGauge();
    for (const char* name : {"speed", "limit", "bonus", "blink", "sidebg00", "sidebg01", "life1", "life2",
                             "life3", "life4", "life5"})
        EXPECT_NE(find(items, name), nullptr) << name;
    for (const char* bar : {"speed", "bonus", "blink"})
        if (const t_item* i = find(items, bar)) {
            EXPECT_EQ(i->kind, "BAR_ITEM_GAUGE") << bar;
        }
    if (const t_item* i = find(items, "limit")) {
        EXPECT_EQ(i->kind, "BAR_ITEM_MOVINGITEM");
    }
    // The babies count jumps by whole eggs; at the default 1 a second the bar would lag behind.
    if (const t_item* i = find(items, "speed")) {
        EXPECT_GE(i->value("localspeed", 0, 1), 10.0f);
    }
    if (const t_item* i = find(items, "blink")) {
        EXPECT_NE(i->value("blink", 0), 0.0f);
    }
}

TEST_F(BundleTest, GaugeFramesAreOnTheirSheetsAtTheSizesTheTableLaysOut) {
    const assetgen::t_frameEntry panel = frameOf("UIPack000.plist", "ui_center.png");
    ASSERT_FALSE(panel.name.empty()) << "the HUD measures ui_center.png on UIPack000";
    EXPECT_EQ(panel.w, assetgen::gauge::kPanelWidth);
    EXPECT_EQ(panel.h, assetgen::gauge::kPanelHeight);
    for (const t_item& item : readGauge()) {
        SCOPED_TRACE(item.name);
        const assetgen::t_frameEntry f =
            frameOf(item.additive ? "UIPackAdd000.plist" : "UIPack000.plist", item.frame);
        ASSERT_FALSE(f.name.empty()) << item.frame
                                     << (item.additive ? " not on UIPackAdd000" : " not on UIPack000");
        // Straight items stay on the panel at their farthest travel.
        const float x = item.value("basepos", 0), y = item.value("basepos", 1);
        const bool moves = item.kind == "BAR_ITEM_MOVINGITEM";
        const float travelX = moves ? item.value("range", 0) : 0,
                    travelY = moves ? item.value("range", 1) : 0;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + travelX + f.w, panel.w);
        EXPECT_LE(y + travelY + f.h, panel.h);
        // A gauge is full when its range reaches the frame's width.
        if (item.kind == "BAR_ITEM_GAUGE") {
            EXPECT_EQ(item.value("range", 0), f.w);
        }
    }
}

TEST_F(BundleTest, GaugeMarkerPointsAtTheBarsValue) {
    const auto items = readGauge();
    const t_item* bar = find(items, "speed");
    const t_item* marker = find(items, "limit");
    ASSERT_TRUE(bar && marker);
    const assetgen::t_frameEntry m = frameOf("UIPack000.plist", marker->frame);
    ASSERT_FALSE(m.name.empty());
    // Both take value / 100 of the same length from the same start, so the marker's middle sits
    // where the bar ends when the swarm holds exactly the required babies.
    EXPECT_EQ(marker->value("range", 0), bar->value("range", 0));
    EXPECT_EQ(marker->value("basepos", 0) + m.w / 2.0f, bar->value("basepos", 0));
    const float barMiddle = bar->value("basepos", 1) + frameOf("UIPack000.plist", bar->frame).h / 2.0f;
    EXPECT_EQ(marker->value("basepos", 1) + m.h / 2.0f, barMiddle);
}

TEST_F(BundleTest, GaugeItemsSitWhereThePanelDrawsTheirPlaces) {
    namespace g = assetgen::gauge;
    const auto items = readGauge();
    const struct {
        const char* name;
        int x, y;
    } places[] = {
        {"speed", g::kBarX, g::kBarY},         {"bonus", g::kBarX, g::kBarY},
        {"blink", g::kBarX, g::kBarY},         {"limit", g::kMarkerX, g::kMarkerY},
        {"sidebg00", g::kSideLeftX, g::kSideY}, {"sidebg01", g::kSideRightX, g::kSideY},
        {"life1", g::lifeX(0), g::kLifeY},     {"life2", g::lifeX(1), g::kLifeY},
        {"life3", g::lifeX(2), g::kLifeY},     {"life4", g::lifeX(3), g::kLifeY},
        {"life5", g::lifeX(4), g::kLifeY},
    };
    for (const auto& p : places) {
        const t_item* item = find(items, p.name);
        ASSERT_NE(item, nullptr) << p.name;
        EXPECT_EQ(item->value("basepos", 0), p.x) << p.name;
        EXPECT_EQ(item->value("basepos", 1), p.y) << p.name;
    }
    for (const t_item& item : items) {
        if (item.kind != "BAR_ITEM_GAUGE") continue;
        EXPECT_EQ(item.value("range", 0), g::kBarLength) << item.name;
    }
}
