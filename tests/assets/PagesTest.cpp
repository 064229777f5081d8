// The language packs and the full-page pictures in the generated bundle: all seven packs load
// through the frame cache with the same frames, and the splash, comic, how-to pages and credits
// have the sizes the scenes that show them need, portrait, with -hd twins at twice the size.
#include <set>
#include <string>
#include <vector>

#include "platform/render/SpriteFrame.h"
#include "tests/assets/BundleSupport.h"

using platform::FrameCache;

namespace {

const char* const kCodes[] = {"en", "fr", "it", "de", "es", "jp", "cn"};

// What the HUD, the tutorial overlays and the game-over board look up in the language pack.
const char* const kPackFrames[] = {
    "checkpoint_saved.png",    "mb_h2play_01.png",  "mb_h2play_02.png",    "mb_h2play_02b.png",
    "mb_h2play_03.png",        "mb_h2play_03b.png", "start_h2play_01.png", "start_h2play_02.png",
    "objective_01.png",        "objective_02.png",  "objective_03.png",    "objective_04.png",
    "objective_05.png",        "objective_06.png",  "objective_ring.png",  "objective_ring_6.png",
    "objective_ring_done.png", "welldone.png",      "ttr_text_shell.png",  "ttr_text_bulby.png",
    "ttr_text_powerup.png",    "go_i_score.png",    "go_i_bulbies.png",    "go_i_zone.png",
};

// A set ignores the order of the frames but also hides repeated names, so callers who care must
// check the number of frames as well.
std::set<std::string> frameNames(const assetgen::t_sheetEntry& sheet) {
    std::set<std::string> names;
    for (const auto& f : sheet.frames) names.insert(f.name);
    return names;
}

// Counts by alpha alone, the fourth byte of each pixel; values up to 32 are taken as faint edges
// and left out.
long inkedPixels(const platform::Image& image) {
    long n = 0;
    const auto& px = image.getData();
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 32;
    return n;
}

}  // namespace

// Adds checked lookups to the bundle fixture. A missing picture comes back as an empty entry, so
// comparing its path with the one asked for turns a silent zero size into a named failure.
class Pages : public BundleTest {
protected:
    // A single picture's entry, checked present.
    static assetgen::t_pictureEntry picture(const std::string& path) {
        const auto p = manifest().picture(path);
        EXPECT_EQ(p.path, path) << path << " is not in the manifest";
        return p;
    }
    // Both lookups report a missing file themselves, so a twin that was never written fails by
    // name as well as by size.
    static void expectHdTwin(const std::string& path) {
        const auto sd = picture(path), hd = picture(hdTwin(path));
        EXPECT_EQ(hd.width, 2 * sd.width) << path;
        EXPECT_EQ(hd.height, 2 * sd.height) << path;
    }
};

TEST_F(Pages, AllSevenPacksLoadThroughTheFrameCacheWithTheSameFrames) {
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        const std::string plist = std::string("StringPack_") + code + ".plist";
        const auto sheet = manifest().sheet(plist);
        ASSERT_EQ(sheet.plist, plist);
        std::set<std::string> expected(std::begin(kPackFrames), std::end(kPackFrames));
        // The high-score frame is the one name that differs between packs, as it carries the
        // language code; with the 24 shared names it makes 25.
        expected.insert(std::string("go_i_hiscore-") + code + ".png");
        EXPECT_EQ(frameNames(sheet), expected);
        // The set comparison would miss a frame listed twice; the count does not.
        EXPECT_EQ(sheet.frames.size(), 25u);

        ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile(plist));
        for (const std::string& name : expected) {
            platform::SpriteFrame* frame = FrameCache::instance().spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_GT(frame->getRectInPixels().size.width, 0) << name;
        }
        // The packs share 24 names, so each must be gone before the next loads, or a lookup could
        // be answered by the previous language.
        FrameCache::instance().removeSpriteFramesFromFile(plist);

        // The -hd pack: the same names, every frame exactly twice the size.
        const auto hd = manifest().sheet(hdTwin(plist));
        // Equal counts, together with every name being found below, mean that neither pack has a
        // frame the other lacks.
        ASSERT_EQ(hd.frames.size(), sheet.frames.size());
        for (const auto& f : sheet.frames) {
            const auto g = frameOf(hdTwin(plist), f.name);
            ASSERT_EQ(g.name, f.name);
            EXPECT_EQ(g.w, 2 * f.w) << f.name;
            EXPECT_EQ(g.h, 2 * f.h) << f.name;
        }
    }
}

TEST_F(Pages, PackFramesAreWordedPerLanguage) {
    // The same frame in two packs must not be the same picture (only the rings carry no words).
    platform::Image en, cn;
    ASSERT_TRUE(decodeBundlePicture("StringPack_en.png", en));
    ASSERT_TRUE(decodeBundlePicture("StringPack_cn.png", cn));
    for (const char* name : {"checkpoint_saved.png", "welldone.png", "objective_01.png", "go_i_score.png"}) {
        const auto a = frameOf("StringPack_en.plist", name), b = frameOf("StringPack_cn.plist", name);
        // One pair of loop bounds serves both pictures, so a size mismatch has to stop the test
        // before any pixel is read.
        ASSERT_EQ(a.w, b.w) << name;
        ASSERT_EQ(a.h, b.h) << name;
        long differ = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                // The frame may sit at a different place in each sheet, so each index uses its own
                // origin and its own sheet width. The + 3 picks the alpha byte, which shows the
                // shape of the lettering whatever its colour.
                const int ai = ((a.y + y) * int(en.getWidth()) + a.x + x) * 4 + 3;
                const int bi = ((b.y + y) * int(cn.getWidth()) + b.x + x) * 4 + 3;
                differ += std::abs(int(en.getData()[ai]) - int(cn.getData()[bi])) > 40;
            }
        // More than a fiftieth of the frame must differ: for a 200 x 50 frame, over 200 pixels.
        EXPECT_GT(differ, a.w * a.h / 50) << name;
    }
}

TEST_F(Pages, SplashIsThePortraitSurface) {
    const auto splash = picture("kivostrel_480x854.png");
    EXPECT_EQ(splash.width, 480);
    EXPECT_EQ(splash.height, 854);
    // Looked up directly because the checked helper would fail here: the splash must have no -hd
    // twin, and an empty path means absent.
    EXPECT_EQ(manifest().picture("kivostrel_480x854-hd.png").path, "");
}

TEST_F(Pages, ComicPanelsAreFullScreenPortrait) {
    for (const char* n : {"01", "02"}) {
        SCOPED_TRACE(n);
        const auto sd = picture(std::string("comic_iphoneSD_") + n + ".png");
        EXPECT_GE(sd.width, 320);
        EXPECT_GE(sd.height, 570);
        // The large panels are named iphoneHD and not by the -hd suffix, so the twin helper does
        // not apply and the doubling is checked by hand.
        const auto hd = picture(std::string("comic_iphoneHD_") + n + ".png");
        EXPECT_EQ(hd.width, 2 * sd.width);
        EXPECT_EQ(hd.height, 2 * sd.height);
        const auto tablet = picture(std::string("comic_ipad_") + n + ".png");
        EXPECT_GE(tablet.width, 640);
        EXPECT_GT(tablet.height, tablet.width);
    }
}

TEST_F(Pages, HowToPagesKeepAllNineTabsOnScreen) {
    // The scene hangs tab k at x = px + pw/2 + th/2 - 1, y = py - ph/2 + tw/2 + 13 + (tw - 2) k
    // around a page centred on the smallest (480 x 320) window.
    const auto tab = frameOf("UIPack003.plist", "h2play_tab_open.png");
    // If the tab is missing from its sheet, 33 x 20 stands in so that the layout sums still mean
    // something. The tabs hang turned on their side: th is their extent along x and tw along y.
    const double tw = tab.name.empty() ? 33 : tab.w, th = tab.name.empty() ? 20 : tab.h;
    for (const char* code : kCodes) {
        for (int page = 1; page <= 9; ++page) {
            const std::string name = "h2play_pg" + std::to_string(page) + "-" + code + ".png";
            SCOPED_TRACE(name);
            const auto p = picture(name);
            EXPECT_NEAR(p.width, 300, 30);
            EXPECT_NEAR(p.height, 300, 30);
            expectHdTwin(name);
            const double pw = p.width, ph = p.height, px = 240, py = 160;
            // The tab's centre plus half its extent. For a page 300 wide and a tab 20 high: 240 +
            // 150 + 10 - 1 + 10 = 409, well within 480.
            const double right = px + pw / 2 + th / 2 - 1 + th / 2;
            // The ninth tab has k = 8. With a page 300 high and a tab 33 wide: 160 - 150 + 16.5 +
            // 13 + 31 * 8 + 16.5 = 304, which leaves 16 of the 320. A shorter page pushes this up:
            // at 270 it reaches 319.
            const double top = py - ph / 2 + tw / 2 + 13 + (tw - 2) * 8 + tw / 2;
            // The first tab, k = 0, less half its extent: 23 for a page 300 high. Here a taller
            // page is the risk, as it lowers the whole row.
            const double bottom = py - ph / 2 + tw / 2 + 13 - tw / 2;
            EXPECT_LE(right, 480);
            EXPECT_LE(top, 320);
            EXPECT_GE(bottom, 0);
        }
    }
}

// Compares one page in two languages, then two pages in one language, so neither the words nor the
// page number can be ignored when the pictures are drawn.
TEST_F(Pages, HowToPagesDifferByLanguageNotByPicture) {
    platform::Image en, cn, en2;
    ASSERT_TRUE(decodeBundlePicture("h2play_pg5-en.png", en));
    ASSERT_TRUE(decodeBundlePicture("h2play_pg5-cn.png", cn));
    ASSERT_TRUE(decodeBundlePicture("h2play_pg6-en.png", en2));
    ASSERT_EQ(en.getWidth(), cn.getWidth());
    // Over half of the pixels must be visibly covered, which loose text on a clear background
    // would not reach.
    EXPECT_GT(inkedPixels(en), long(en.getWidth() * en.getHeight() / 2)) << "a page is a full panel";
    EXPECT_NE(en.getData(), cn.getData());
    EXPECT_NE(en.getData(), en2.getData());
}

// At least 320 x 480 and strictly taller than wide, so a square or landscape picture fails even
// when it is large enough.
TEST_F(Pages, CreditsAreFullScreenPortraitInEveryLanguage) {
    for (const char* code : kCodes) {
        const std::string name = std::string("credit-") + code + ".png";
        SCOPED_TRACE(name);
        const auto p = picture(name);
        EXPECT_GE(p.width, 320);
        EXPECT_GE(p.height, 480);
        EXPECT_GT(p.height, p.width);
        expectHdTwin(name);
    }
}
