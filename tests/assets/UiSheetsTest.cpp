// The UI sheets as the game uses them: each loads through the frame cache with exactly the frames
// its scenes look up, the frames a scene needs after its own list is dropped stay on resident
// sheets, every letter of a digit set shares one texture, -hd twins are the same layout at twice
// the size, and the pictures carry ink where the game expects it.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/render/SpriteFrame.h"
#include "tests/assets/BundleSupport.h"
#include "tools/assetgen/UiFrameNames.h"

namespace ui = assetgen::ui;
using platform::FrameCache;

namespace {

// The lists the splash loads once and never drops; every other UI list is a front-end one.
std::vector<std::string> residentPlists() {
    std::vector<std::string> out = {"normalBlend01.plist", "additiveBlend01.plist", "ribbon01.plist",
                                    "outerplanets.plist"};
    for (const auto& s : ui::kUiSheets)
        if (s.resident) out.push_back(std::string(s.base) + ".plist");
    for (const char* code : assetgen::kLanguageCodes)
        out.push_back(std::string("StringPack_") + code + ".plist");
    return out;
}

struct t_ink {
    int inked = 0;         // pixels with alpha above a quarter
    double lightness = 0;  // mean of max(r, g, b) over those, 0..1
};

t_ink inkOf(const platform::Image& image, const assetgen::t_frameEntry& f) {
    t_ink out;
    const uint8_t* px = image.getData().data();
    for (int y = f.y; y < f.y + f.h; ++y)
        for (int x = f.x; x < f.x + f.w; ++x) {
            const uint8_t* p = px + (size_t(y) * image.getWidth() + x) * 4;
            if (p[3] < 64) continue;
            ++out.inked;
            out.lightness += std::max({p[0], p[1], p[2]}) / 255.0;
        }
    if (out.inked) out.lightness /= out.inked;
    return out;
}

class UiSheetsTest : public BundleTest {};

}  // namespace

TEST_F(UiSheetsTest, EachSheetLoadsWithExactlyItsFrames) {
    for (const auto& s : ui::kUiSheets) {
        for (const std::string& plist : {std::string(s.base) + ".plist", std::string(s.base) + "-hd.plist"}) {
            SCOPED_TRACE(plist);
            const assetgen::t_sheetEntry sheet = manifest().sheet(plist);
            ASSERT_FALSE(sheet.plist.empty()) << "not in the manifest";
            std::set<std::string> listed;
            for (const auto& f : sheet.frames) listed.insert(f.name);
            const std::vector<std::string> expected = ui::sheetFrames(s.base);
            EXPECT_EQ(listed, std::set<std::string>(expected.begin(), expected.end()));
            EXPECT_EQ(sheet.hasFlag("additive"), s.additive);

            ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile(plist));
            platform::Texture* texture = platform::TextureCache::instance().textureForKey(sheet.picture);
            ASSERT_NE(texture, nullptr);
            for (const std::string& name : expected) {
                platform::SpriteFrame* frame = FrameCache::instance().spriteFrameByName(name);
                ASSERT_NE(frame, nullptr) << name;
                EXPECT_EQ(frame->getTexture(), texture) << name;
            }
            FrameCache::instance().removeSpriteFramesFromFile(plist);
        }
    }
}

TEST_F(UiSheetsTest, FrontEndSheetsRepeatNoResidentFrame) {
    std::set<std::string> resident;
    for (const std::string& plist : residentPlists())
        for (const auto& f : manifest().sheet(plist).frames) resident.insert(f.name);
    ASSERT_FALSE(resident.empty());
    int checked = 0;
    for (const auto& s : ui::kUiSheets) {
        if (s.resident) continue;
        for (const auto& f : manifest().sheet(std::string(s.base) + ".plist").frames) {
            EXPECT_FALSE(resident.count(f.name)) << f.name << " on " << s.base << " is also resident";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Frames a scene still asks for after dropping its own list (the credits scene loads none, the
// option toggles are swapped later, pause and game-over share the menu buttons).
TEST_F(UiSheetsTest, FramesNeededAfterAListIsDroppedAreResident) {
    const char* needed[] = {
        "mp_icon_s.png",      "mp_icon_s_clk.png",   "mp_i_back.png",       "icon_back.png",
        "mp_i_cntl_vpad.png", "mp_i_cntl_touch.png", "mp_i_music_on.png",   "mp_i_music_off.png",
        "mp_i_sounds_on.png", "mp_i_sounds_off.png", "ps_i_home.png",       "icon_home.png",
        "ps_i_yes.png",       "ps_i_no.png",         "icon_checkpoint.png", "bb_score_0.png"};
    for (const std::string& plist : residentPlists())
        ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile(plist)) << plist;
    for (const char* name : needed)
        EXPECT_NE(FrameCache::instance().spriteFrameByName(name), nullptr) << name;
}

// A digit label refuses letters from two textures, so every set must sit on one.
TEST_F(UiSheetsTest, EveryLetterOfADigitSetSharesOneTexture) {
    for (const std::string& plist : residentPlists())
        ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile(plist)) << plist;
    std::vector<std::vector<std::string>> sets;
    sets.emplace_back(std::begin(ui::kBbScoreFrames), std::end(ui::kBbScoreFrames));
    for (const char* stem : ui::kDigitSetStems) {
        sets.emplace_back();
        for (int d = 0; d <= 9; ++d)
            sets.back().push_back(std::string(stem) + "_" + std::to_string(d) + ".png");
    }
    EXPECT_EQ(sets[0].size(), 16u);
    for (const auto& set : sets) {
        SCOPED_TRACE(set[0]);
        platform::SpriteFrame* first = FrameCache::instance().spriteFrameByName(set[0]);
        ASSERT_NE(first, nullptr);
        for (const std::string& name : set) {
            platform::SpriteFrame* f = FrameCache::instance().spriteFrameByName(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->getTexture(), first->getTexture()) << name;
        }
    }
}

TEST_F(UiSheetsTest, HdTwinsAreTheSameLayoutAtTwiceTheSize) {
    for (const auto& s : ui::kUiSheets) {
        SCOPED_TRACE(s.base);
        const assetgen::t_sheetEntry phone = manifest().sheet(std::string(s.base) + ".plist");
        const assetgen::t_sheetEntry hd = manifest().sheet(std::string(s.base) + "-hd.plist");
        ASSERT_FALSE(phone.plist.empty());
        ASSERT_FALSE(hd.plist.empty());
        EXPECT_EQ(hd.picture, std::string(s.base) + "-hd.png");
        EXPECT_EQ(hd.width, 2 * phone.width);
        EXPECT_EQ(hd.height, 2 * phone.height);
        ASSERT_EQ(hd.frames.size(), phone.frames.size());
        for (size_t i = 0; i < phone.frames.size(); ++i) {
            const auto &p = phone.frames[i], &h = hd.frames[i];
            ASSERT_EQ(h.name, p.name);
            EXPECT_EQ(h.x, 2 * p.x) << p.name;
            EXPECT_EQ(h.y, 2 * p.y) << p.name;
            EXPECT_EQ(h.w, 2 * p.w) << p.name;
            EXPECT_EQ(h.h, 2 * p.h) << p.name;
        }
    }
}

// An empty frame means a painter drew nothing (a missing font, a shape outside its frame); an
// additive frame that is dark would vanish on screen.
TEST_F(UiSheetsTest, EveryFrameHasInkAndAdditiveInkIsLight) {
    for (const auto& s : ui::kUiSheets) {
        const assetgen::t_sheetEntry sheet = manifest().sheet(std::string(s.base) + ".plist");
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(sheet.picture, image)) << sheet.picture;
        for (const auto& f : sheet.frames) {
            const t_ink ink = inkOf(image, f);
            EXPECT_GE(ink.inked, std::max(4, f.w * f.h / 100))
                << f.name << " on " << s.base << " is nearly empty";
            if (s.additive) {
                EXPECT_GT(ink.lightness, 0.45) << f.name << " is too dark to add light";
            }
        }
    }
}

// The scenes tile the sea with a 2.5-point overlap (5 pixels at -hd), so its pictures repeat
// every width - 5 pixels of the -hd frame; a seam would show as a grid over every menu.
TEST_F(UiSheetsTest, SeaTileRepeatsWithTheScenesOverlap) {
    for (const auto& s : ui::kUiSheets) {
        if (s.resident) continue;
        SCOPED_TRACE(s.base);
        const assetgen::t_sheetEntry hd = manifest().sheet(std::string(s.base) + "-hd.plist");
        assetgen::t_frameEntry sea;
        for (const auto& f : hd.frames)
            if (f.name == "mp_bg.png") sea = f;
        ASSERT_EQ(sea.w, sea.h);
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(hd.picture, image));
        const int period = sea.w - 5;
        const auto px = [&](int x, int y, int c) {
            return int(image.getData()[(size_t(sea.y + y) * image.getWidth() + sea.x + x) * 4 + c]);
        };
        int worst = 0;
        for (int i = 0; i < sea.w - period; ++i)
            for (int j = 0; j < sea.h; j += 3)
                for (int c = 0; c < 3; ++c) {
                    worst = std::max(worst, std::abs(px(i, j, c) - px(i + period, j, c)));
                    worst = std::max(worst, std::abs(px(j, i, c) - px(j, i + period, c)));
                }
        EXPECT_LE(worst, 3);
    }
}

// Captions above a button: the game centres them 47 points up a 52-point ring, so their words
// must sit in the frame's upper part to clear the ring.
TEST_F(UiSheetsTest, ButtonWordsStandAboveTheRing) {
    int checked = 0;
    for (const auto& s : ui::kUiSheets) {
        const assetgen::t_sheetEntry sheet = manifest().sheet(std::string(s.base) + ".plist");
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(sheet.picture, image));
        for (const auto& f : sheet.frames) {
            if (f.name.rfind("icon_", 0) != 0 || f.name == "icon_checkpoint.png") continue;
            assetgen::t_frameEntry lower = f;
            lower.y = f.y + f.h / 2 + 1;
            lower.h = f.h - f.h / 2 - 1;
            assetgen::t_frameEntry upper = f;
            upper.h = f.h / 2;
            EXPECT_GT(inkOf(image, upper).inked, 20) << f.name;
            EXPECT_EQ(inkOf(image, lower).inked, 0) << f.name << " reaches into the ring";
            ++checked;
        }
    }
    int words = 0;
    for (const auto& s : ui::kUiSheets)
        for (const std::string& name : ui::sheetFrames(s.base))
            words += name.rfind("icon_", 0) == 0 && name != "icon_checkpoint.png";
    EXPECT_EQ(checked, words);
    EXPECT_GT(words, 0);
}

// The game reads only the phone sheets here, the -hd ones on a tablet: both must show the same
// picture. Each -hd frame shrunk by 2 x 2 averaging must match its phone frame (a font that
// failed at one size, or a drawing that depends on pixels, shows up as a large difference).
TEST_F(UiSheetsTest, HdFramesShowThePhonePictureAtTwiceTheSize) {
    for (const auto& s : ui::kUiSheets) {
        const assetgen::t_sheetEntry phone = manifest().sheet(std::string(s.base) + ".plist");
        const assetgen::t_sheetEntry hd = manifest().sheet(std::string(s.base) + "-hd.plist");
        platform::Image a, b;
        ASSERT_TRUE(decodeBundlePicture(phone.picture, a));
        ASSERT_TRUE(decodeBundlePicture(hd.picture, b));
        ASSERT_EQ(phone.frames.size(), hd.frames.size());
        const auto at = [](const platform::Image& image, int x, int y, int c) {
            return double(image.getData()[(size_t(y) * image.getWidth() + x) * 4 + c]);
        };
        for (size_t i = 0; i < phone.frames.size(); ++i) {
            const auto &p = phone.frames[i], &h = hd.frames[i];
            double diff = 0, ink = 0;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    double shrunk = 0;
                    for (int k = 0; k < 4; ++k)
                        shrunk += at(b, h.x + 2 * x + k % 2, h.y + 2 * y + k / 2, 3) / 4;
                    const double mine = at(a, p.x + x, p.y + y, 3);
                    diff += std::abs(mine - shrunk);
                    ink += std::max(mine, shrunk);
                }
            EXPECT_LT(diff / std::max(1.0, ink), 0.15) << p.name << " on " << s.base;
        }
    }
}
