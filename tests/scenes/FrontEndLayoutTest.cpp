// The front-end screens as a player holding the phone upright sees them, on the generated art,
// in every language, on phones of several shapes and on tablets: every button and caption on
// the screen, the statistics home button in the socket its page draws, each statistics caption
// in its lane, the jellies upright and beneath everything the player reads or taps, and the
// title's letters evenly spaced.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "src/app/DeviceUtil.h"
#include "src/app/NativeInit.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/ui/SimpleLabel.h"
#include "tests/scenes/LayoutCheck.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

using layout_check::inside;
using layout_check::screenBox;

constexpr const char* kLanguages[] = {"en", "fr", "it", "de", "es", "jp", "cn"};
// The angle the turner gives buttons and captions when the phone is held upright.
constexpr float kUpright = -90.0f;

struct t_device {
    int width, height;
    bool tablet;
};

struct t_layoutCase {
    t_device device;
    int language;
};

std::string caseName(const ::testing::TestParamInfo<t_layoutCase>& info) {
    const t_layoutCase& c = info.param;
    return std::to_string(c.device.width) + "x" + std::to_string(c.device.height) +
           (c.device.tablet ? "tablet" : "") + "_" + kLanguages[c.language];
}

std::vector<t_layoutCase> allCases() {
    // The two phones the layout names, a tall phone, a squarer one, two tablets.
    const t_device devices[] = {{480, 854, false}, {480, 800, false}, {1080, 2400, false},
                                {640, 960, false}, {480, 854, true},  {1536, 2048, true}};
    std::vector<t_layoutCase> cases;
    for (const t_device& d : devices)
        for (int language = 0; language < 7; ++language) cases.push_back({d, language});
    return cases;
}

class FrontEndLayoutTest : public OptionScreensTest, public ::testing::WithParamInterface<t_layoutCase> {
protected:
    void SetUp() override {
        OptionScreensTest::SetUp();
        const t_layoutCase& c = GetParam();
        if (c.device.tablet) DeviceUtil_setDeviceType(0);
        DeviceUtil_setLanguageID(c.language);
        platform::Director& director = platform::Director::instance();
        director.setSurfaceSize(c.device.width, c.device.height);
        const platform::Size design = designSizeForSurface(c.device.width, c.device.height);
        director.setDesignSize(design.width, design.height);
        if (c.device.tablet) {
            for (const char* sheet : {"UIPack000-hd.plist", "UIPackAdd000-hd.plist"})
                ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        startProgram();
    }

    std::string suffix() const { return GetParam().device.tablet ? "-hd" : ""; }
    float k() const { return GetParam().device.tablet ? 2.0f : 1.0f; }

    // Every shown node of each button (its picture, icon and caption) inside the window, with
    // the buttons turned as they are for a player holding the phone upright.
    static void expectButtonsOnScreen(const std::vector<platform::Node*>& buttons) {
        for (platform::Node* button : buttons) {
            if (button == nullptr || !layout_check::isShown(button)) continue;
            button->setRotation(kUpright);
            for (const platform::Node* part : layout_check::shownSubtree(button))
                EXPECT_TRUE(inside(screenBox(part), layout_check::windowBox()))
                    << "a part of the button at " << layout_check::describe(screenBox(button));
        }
    }

    // Each jelly is drawn before every node of the given subtrees, and stands upright: the top
    // of its picture points up the upright phone (the window's -x).
    template <class Jellies>
    static void expectJelliesUprightAndBeneath(const platform::Node* root, const Jellies& jellies,
                                               const std::vector<const platform::Node*>& above) {
        ASSERT_FALSE(jellies.empty());
        const std::vector<const platform::Node*> order = layout_check::drawOrder(root);
        long first = static_cast<long>(order.size());
        for (const platform::Node* node : above)
            for (const platform::Node* part : layout_check::shownSubtree(node))
                first = std::min(first, layout_check::drawIndex(order, part));
        for (const auto& jelly : jellies) {
            ASSERT_NE(jelly.sprite, nullptr);
            EXPECT_LT(layout_check::drawIndex(order, jelly.sprite), first)
                << "a jelly drawn over a caption or button";
            const platform::Vec2 base = layout_check::screenPoint(jelly.sprite, {0, 0});
            const platform::Vec2 top = layout_check::screenPoint(jelly.sprite, {0, 1});
            EXPECT_LT(top.x - base.x, 0.0f) << "the jelly's top points along +x";
            EXPECT_NEAR(top.y - base.y, 0.0f, 1e-3f) << "the jelly lies on its side";
        }
    }

    // The sprite under root that shows the named frame of a list, or null.
    static const platform::Sprite* spriteShowing(const platform::Node* root, const std::string& plist,
                                                 const std::string& frame) {
        for (const platform::Node* node : layout_check::drawOrder(root))
            if (const auto* sprite = dynamic_cast<const platform::Sprite*>(node))
                if (showsFrame(sprite, plist, frame)) return sprite;
        return nullptr;
    }
};

// --- statistics ---------------------------------------------------------------------------

// Where the page picture draws things, in its own points (upright, rows from its top).
constexpr float kPageWidth = 320, kPageHeight = 480;
constexpr float kHomeSocketColumn = 270, kHomeSocketRow = 420;
constexpr float kValueRows[6] = {185, 237, 288, 338, 389, 441};
constexpr float kLaneLeft = 43, kLaneRightLong = 302, kLaneRightShort = 230;
constexpr float kLaneAbove = 35, kLaneBelow = 14;
constexpr float kHeaderTop = 110, kHeaderBottom = 148, kHeaderLeft = 20, kHeaderRight = 300;

// A rectangle of the page picture (columns left..right, rows top..bottom from its top) on screen.
platform::Rect pageRect(const platform::Sprite* page, float left, float top, float right, float bottom) {
    const float s = page->getContentSize().width / kPageWidth;
    const float h = kPageHeight * s;
    const platform::Vec2 a = layout_check::screenPoint(page, {left * s, h - bottom * s});
    const platform::Vec2 b = layout_check::screenPoint(page, {right * s, h - top * s});
    return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

TEST_P(FrontEndLayoutTest, StatisticsHomeButtonSitsInItsSocket) {
    StatisticScene* page = show<StatisticScene>(StatisticScene::scene());
    ASSERT_NE(page, nullptr);
    const std::string plist = std::string(StatisticScene::kSheetBase) + suffix() + ".plist";
    const platform::Sprite* picture = spriteShowing(page, plist, "statistic.png");
    ASSERT_NE(picture, nullptr);
    const float s = picture->getContentSize().width / kPageWidth;
    const platform::Vec2 socket =
        layout_check::screenPoint(picture, {kHomeSocketColumn * s, (kPageHeight - kHomeSocketRow) * s});
    const platform::Vec2 button = layout_check::centreOf(screenBox(page->getHomeItem().node));
    // The button drifts around its place by up to its wander radius.
    const float drift = page->getHomeItem().radius * k() + 1;
    EXPECT_LE(std::hypot(button.x - socket.x, button.y - socket.y), drift)
        << "button at (" << button.x << ", " << button.y << "), socket at (" << socket.x << ", " << socket.y
        << ")";
    expectButtonsOnScreen({page->getHomeItem().node});
}

TEST_P(FrontEndLayoutTest, StatisticsCaptionsStayInTheirLanes) {
    StatisticScene* page = show<StatisticScene>(StatisticScene::scene());
    ASSERT_NE(page, nullptr);
    const std::string plist = std::string(StatisticScene::kSheetBase) + suffix() + ".plist";
    const platform::Sprite* picture = spriteShowing(page, plist, "statistic.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(inside(screenBox(picture), layout_check::windowBox()));
    const std::string code = kLanguages[GetParam().language];
    const char* stems[6] = {"stat_score",    "stat_bulbyrescued", "stat_rescuerating",
                            "stat_playtime", "stat_monsterkill",  "stat_farthestzone"};
    for (int i = 0; i < 6; ++i) {
        const platform::Sprite* caption =
            spriteShowing(page, plist, std::string(stems[i]) + "-" + code + ".png");
        ASSERT_NE(caption, nullptr) << stems[i];
        // The last two lanes stop short of the home button's socket.
        const float right = i < 4 ? kLaneRightLong : kLaneRightShort;
        const platform::Rect lane =
            pageRect(picture, kLaneLeft, kValueRows[i] - kLaneAbove, right, kValueRows[i] + kLaneBelow);
        EXPECT_TRUE(inside(screenBox(caption), lane)) << stems[i];
    }
    const platform::Sprite* header = spriteShowing(page, plist, "stat_bestresult-" + code + ".png");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(
        inside(screenBox(header), pageRect(picture, kHeaderLeft, kHeaderTop, kHeaderRight, kHeaderBottom)));
}

TEST_P(FrontEndLayoutTest, StatisticsJelliesLieBeneathThePage) {
    StatisticScene* page = show<StatisticScene>(StatisticScene::scene());
    ASSERT_NE(page, nullptr);
    const std::string plist = std::string(StatisticScene::kSheetBase) + suffix() + ".plist";
    const std::string code = kLanguages[GetParam().language];
    std::vector<const platform::Node*> above = {
        page->getHomeItem().node, spriteShowing(page, plist, "statistic.png"),
        spriteShowing(page, plist, "stat_score-" + code + ".png"),
        spriteShowing(page, plist, "stat_bestresult-" + code + ".png")};
    for (int j = 0; j < StatisticScene::kValueCount; ++j) above.push_back(page->getLabel(j));
    expectJelliesUprightAndBeneath(page, page->getJellies(), above);
}

// --- options, credits, main menu ----------------------------------------------------------

TEST_P(FrontEndLayoutTest, OptionsButtonsOnScreenAboveTheJellies) {
    OptionScene* options = show<OptionScene>(OptionScene::scene());
    ASSERT_NE(options, nullptr);
    const std::vector<platform::Node*> buttons = {options->getHomeItem().node, options->getCreditsItem().node,
                                                  options->getControlItem().node,
                                                  options->getMusicItem().node, options->getSoundItem().node};
    expectJelliesUprightAndBeneath(options, options->getJellies(),
                                   std::vector<const platform::Node*>(buttons.begin(), buttons.end()));
    expectButtonsOnScreen(buttons);
}

TEST_P(FrontEndLayoutTest, CreditsBackButtonAndPictureOnScreen) {
    CreditsScene* credits = show<CreditsScene>(CreditsScene::scene());
    ASSERT_NE(credits, nullptr);
    expectButtonsOnScreen({credits->getBackItem().node});
    const platform::Sprite* picture = nullptr;
    for (const platform::Node* node : layout_check::drawOrder(credits)) {
        const auto* sprite = dynamic_cast<const platform::Sprite*>(node);
        if (sprite != nullptr && sprite->getTexture() == credits->getCreditTexture()) picture = sprite;
    }
    ASSERT_NE(picture, nullptr);
    // The picture's sea covers the screen; its words and swimmers, which it keeps between rows
    // 45 and 525 of its 570, are all on it.
    EXPECT_TRUE(inside(layout_check::windowBox(), screenBox(picture)));
    const float s = picture->getContentSize().width / 320;
    const platform::Vec2 a = layout_check::screenPoint(picture, {0, (570 - 525) * s});
    const platform::Vec2 b = layout_check::screenPoint(picture, {320 * s, (570 - 45) * s});
    const platform::Rect words(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                               std::fabs(b.y - a.y));
    EXPECT_TRUE(inside(words, layout_check::windowBox())) << "the credits' words";
}

TEST_P(FrontEndLayoutTest, MainMenuButtonsOnScreenAboveTheJellies) {
    for (int mode : {GAME_MODE_CASUAL, GAME_MODE_ADVANCED}) {
        SCOPED_TRACE(mode);
        if (UserPref::Instance()->getGameMode() != mode) UserPref::Instance()->switchGameMode(mode);
        MainMenuScene* menu = show<MainMenuScene>(MainMenuScene::scene(false));
        ASSERT_NE(menu, nullptr);
        std::vector<platform::Node*> buttons;
        for (int i = 0; i < 10; ++i) buttons.push_back(menu->getButton(i).node);
        buttons.push_back(menu->getPublisherItem().node);
        buttons.push_back(menu->getYesItem().node);
        buttons.push_back(menu->getNoItem().node);
        std::vector<const platform::Node*> above(buttons.begin(), buttons.end());
        above.push_back(menu->getModeItem().node);
        expectJelliesUprightAndBeneath(menu, menu->getJellies(), above);
        // The mode switch is turned upright by the menu itself.
        for (const platform::Node* part : layout_check::shownSubtree(menu->getModeItem().node))
            EXPECT_TRUE(inside(screenBox(part), layout_check::windowBox())) << "a part of the mode switch";
        expectButtonsOnScreen(buttons);
    }
    // A new game waits for yes or no, slid out of the new-game button.
    MainMenuScene* menu = layerOf<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    menu->menuPlayNoCheckpointCallback(nullptr);
    runFrames(30);
    ASSERT_TRUE(layout_check::isShown(menu->getYesItem().node));
    expectJelliesUprightAndBeneath(menu, menu->getJellies(),
                                   {menu->getYesItem().node, menu->getNoItem().node});
    expectButtonsOnScreen({menu->getYesItem().node, menu->getNoItem().node});
}

// The title is the same in every language.
class TitleLayoutTest : public FrontEndLayoutTest {};

// The nine letters read as one word: the ink gap between neighbours, averaged over the rows
// both ink (so a slanted pair may close up, as in print), is alike for every pair, no two
// letters touch, and the letters stand on one line. The subtitle stays clear of them.
TEST_P(TitleLayoutTest, LettersAreEvenlySpaced) {
    MainMenuScene* menu = show<MainMenuScene>(MainMenuScene::scene(false));
    ASSERT_NE(menu, nullptr);
    std::vector<platform::Rect> ink;
    std::vector<std::map<int, std::pair<float, float>>> rows;
    for (int j = 0; j < 9; ++j) {
        const MainMenuScene::t_spriteItemData& item = menu->getTitleItem(j);
        ASSERT_NE(item.sprite, nullptr);
        // Where the layout puts it, before any wander.
        item.sprite->setPosition(platform::Vec2(item.base.x, item.base.y));
        ink.push_back(layout_check::inkBox(item.sprite, 128));
        rows.push_back(layout_check::inkRows(item.sprite, 128));
        ASSERT_GT(ink.back().size.width, 0.0f) << j;
        EXPECT_TRUE(inside(ink.back(), layout_check::windowBox()));
    }
    // Upright, the word runs along the window's +y and the phone's down is the window's +x.
    float smallest = 1e9f, largest = -1e9f, nearest = 1e9f;
    for (int j = 0; j + 1 < 9; ++j) {
        double sum = 0;
        int shared = 0;
        for (const auto& [row, span] : rows[j]) {
            auto next = rows[j + 1].find(row);
            if (next == rows[j + 1].end()) continue;
            const float gap = next->second.first - span.second;
            sum += gap;
            nearest = std::min(nearest, gap);
            ++shared;
        }
        ASSERT_GT(shared, 0) << "letters " << j << " and " << j + 1 << " share no row";
        const float mean = static_cast<float>(sum / shared);
        smallest = std::min(smallest, mean);
        largest = std::max(largest, mean);
    }
    EXPECT_GT(nearest, 0.5f * k()) << "two letters touch";
    EXPECT_LE(largest - smallest, 3.0f * k()) << "gaps from " << smallest << " to " << largest;
    float lowest = -1e9f, highest = 1e9f;
    for (const platform::Rect& r : ink) {
        lowest = std::max(lowest, r.maxX());
        highest = std::min(highest, r.maxX());
    }
    EXPECT_LE(lowest - highest, 2.0f * k()) << "the letters do not stand on one line";
    const MainMenuScene::t_spriteItemData& subtitle = menu->getTitleItem(9);
    subtitle.sprite->setPosition(platform::Vec2(subtitle.base.x, subtitle.base.y));
    const platform::Rect sub = layout_check::inkBox(subtitle.sprite, 128);
    EXPECT_TRUE(inside(sub, layout_check::windowBox()));
    for (const platform::Rect& r : ink)
        EXPECT_LT(sub.maxX(), r.minX()) << "the subtitle runs into the letters";
}

INSTANTIATE_TEST_SUITE_P(Devices, FrontEndLayoutTest, ::testing::ValuesIn(allCases()), caseName);

std::vector<t_layoutCase> englishCases() {
    std::vector<t_layoutCase> cases;
    for (const t_layoutCase& c : allCases())
        if (c.language == 0) cases.push_back(c);
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Devices, TitleLayoutTest, ::testing::ValuesIn(englishCases()), caseName);

}  // namespace
