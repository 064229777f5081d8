// The generator's framework on small fixtures: the manifest's line format, straight alpha out
// of cairo, sheet packing (through the frame cache, down to the pixels), and font coverage.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "tests/files/TempFolder.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PictureWriter.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/Text.h"

using namespace assetgen;

// Saving and parsing must be exact inverses, so the text written from the parsed copy is compared
// with the first text. The frames go in as z.png, a.png and come back as a.png, z.png, because
// lines are sorted on the way out.
TEST(Manifest, TextRoundTripsAndIsSorted) {
    Manifest m;
    ASSERT_TRUE(m.addSheet({"b.plist",
                            "b.pvr",
                            64,
                            32,
                            {"pot", "additive"},
                            {{"z.png", 2, 2, 10, 12}, {"a.png", 14, 2, 8, 8}}}));
    ASSERT_TRUE(m.addPicture({"a.png", 16, 16, {"tiles"}}));
    ASSERT_TRUE(m.addFile(KIND::SOUND, "x's.wav"));
    const std::string text = m.text();
    Manifest back;
    ASSERT_TRUE(back.parse(text));
    EXPECT_EQ(back.text(), text);
    const auto s = back.sheet("b.plist");
    EXPECT_EQ(s.picture, "b.pvr");
    EXPECT_TRUE(s.hasFlag("additive"));
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[0].name, "a.png");  // sorted lines
    // This is z.png, added first but now at index 1; its height of 12 shows that the numbers move
    // with their name when lines are sorted.
    EXPECT_EQ(s.frames[1].h, 12);
    // The four are b.plist, b.pvr, a.png and x's.wav. Frames are not files, so the frame that is
    // also called a.png neither counts nor clashes with the picture of that name.
    EXPECT_EQ(back.files().size(), 4u);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the header.
    EXPECT_EQ(text.rfind("# morvalind asset manifest", 0), 0u);
}

TEST(Manifest, RefusesMalformedLines) {
    const char* bad[] = {
        "file sheet",                         // too few fields
        "file kind a.png",                    // unknown kind
        "sheet a.plist a.png 10",             // no height
        "sheet a.plist a.png 10 -3",          // not a size
        "frame nowhere.plist a.png 0 0 1 1",  // frame of no sheet
        "picture a.png 1x 2",
        "banana",
    };
    for (const char* line : bad) {
        // A fresh manifest for each line keeps one refusal from influencing the next, and leaves
        // the frame line with no sheet it could belong to.
        Manifest m;
        EXPECT_FALSE(m.parse(std::string(line) + "\n")) << line;
    }
}

// Fields on a manifest line are separated by spaces, so a name holding one could not be read back.
TEST(Manifest, RefusesNamesWithSpacesAndFilesWrittenTwice) {
    Manifest m;
    EXPECT_FALSE(m.addFile(KIND::PICTURE, "a b.png"));
    EXPECT_FALSE(m.addFile(KIND::PICTURE, ""));
    EXPECT_TRUE(m.addFile(KIND::PICTURE, "a.png"));
    // The name alone decides what counts as a duplicate: a.png is refused even though it comes
    // back as another kind.
    EXPECT_FALSE(m.addFile(KIND::SOUND, "a.png"));
    // The sheet's own names are fine here; the space in its one frame's name is enough to refuse
    // the whole sheet.
    EXPECT_FALSE(m.addSheet({"s.plist", "s.png", 8, 8, {}, {{"bad name.png", 0, 0, 1, 1}}}));
}

// Drawing is in points and the result is in pixels: 4 x 3 points at scale 2 give 8 x 6 pixels.
TEST(Canvas, GivesStraightAlphaAtItsScale) {
    Canvas c(4, 3, 2);
    EXPECT_EQ(c.pixelWidth(), 8);
    EXPECT_EQ(c.pixelHeight(), 6);
    cairo_set_source_rgba(c.cr(), 1.0, 0.5, 0.0, 0.5);
    // Two points wide at scale 2 covers pixel columns 0 to 3, leaving columns 4 to 7 clear for the
    // last check.
    cairo_rectangle(c.cr(), 0, 0, 2, 3);  // points: the left half
    cairo_fill(c.cr());
    // Cairo keeps colours multiplied by their alpha, so this fill is held as about 128, 64, 0,
    // 128. The conversion has to divide the alpha back out to give 255, 128, 0, 128.
    const platform::Image image = c.toImage();
    const auto& px = image.getData();
    // Left half: the colour itself, not darkened by its alpha.
    EXPECT_EQ(px[0], 255);
    // Half of 255 is 127.5, so one step either way is allowed for rounding.
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
    // Right half untouched.
    EXPECT_EQ(px[(5 * 8 + 7) * 4 + 3], 0);
}

// The suffix goes before the last dot, so the earlier dot in "dir.x" is left alone, and a name
// without a dot gets it at the end.
TEST(PictureWriter, NamesTheHdTwin) {
    EXPECT_EQ(hdName("deepsea_bg.pvr"), "deepsea_bg-hd.pvr");
    EXPECT_EQ(hdName("dir.x/trail1.png"), "dir.x/trail1-hd.png");
    EXPECT_EQ(hdName("noext"), "noext-hd");
    EXPECT_EQ(nextPowerOfTwo(150), 256);
    EXPECT_TRUE(isPowerOfTwo(1024));
    EXPECT_FALSE(isPowerOfTwo(96));
}

// Sheets are written into a temporary folder that is also the asset root, so the frame cache loads
// exactly what the test has just written. The manifest and the failure flag belong to the fixture
// and carry over between contexts within one test.
class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(m_dir.path());
    }
    // The caches and the file layer are shared by the whole process. Without this, frames from a
    // deleted folder could still be found by name in a later test, and that test would look for
    // files under the wrong root.
    void TearDown() override {
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }
    // Each call gives a new context over the same manifest and flag, so whatever a write records
    // can be checked through the members afterwards.
    Context context() { return Context(m_dir.path(), m_dir.path(), m_manifest, m_failed, "test"); }

    // A frame filled with one opaque colour, so its pixels show where it was packed.
    static DrawFn fill(double r, double g, double b) {
        // The colours are captured by value because the function runs later, when the sheet is
        // written. The scale argument is not needed: paint covers the whole frame at either size.
        return [=](Canvas& c, double) {
            cairo_set_source_rgb(c.cr(), r, g, b);
            cairo_paint(c.cr());
        };
    }
    // Four bytes per pixel, row after row, using the width of the whole sheet and not of the
    // frame. In a sheet 64 wide, pixel (3, 2) starts at byte (2 * 64 + 3) * 4 = 524.
    static const uint8_t* pixel(const platform::Texture* t, int x, int y) {
        return t->getPixels().data() + (size_t(y) * t->getPixelsWide() + x) * 4;
    }

    TempFolder m_dir;
    Manifest m_manifest;
    std::atomic<bool> m_failed{false};
    std::string m_oldRoot;
};

TEST_F(SheetFixture, PacksFramesThatTheFrameCacheFindsWithTheirPixels) {
    Context ctx = context();
    SheetBuilder sheet("test_sheet", {.pvr = true, .powerOfTwo = true});
    // One wide, one tall and one odd-sized frame, each in its own colour, so swapped places or
    // swapped sides show up in the checks below.
    sheet.add("red.png", 30, 20, fill(1, 0, 0));
    sheet.add("green.png", 10, 40, fill(0, 1, 0));
    sheet.add("blue.png", 17, 9, fill(0, 0, 1));
    ASSERT_TRUE(sheet.write(ctx));
    EXPECT_FALSE(m_failed);

    for (int scale : {1, 2}) {
        const std::string plist = scale == 1 ? "test_sheet.plist" : "test_sheet-hd.plist";
        SCOPED_TRACE(plist);
        const auto entry = m_manifest.sheet(plist);
        ASSERT_EQ(entry.frames.size(), 3u);
        EXPECT_TRUE(isPowerOfTwo(entry.width) && isPowerOfTwo(entry.height));
        ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile(plist));
        struct {
            const char* name;
            int w, h;
            uint8_t r, g, b;
        } expected[] = {
            {"red.png", 30, 20, 255, 0, 0}, {"green.png", 10, 40, 0, 255, 0}, {"blue.png", 17, 9, 0, 0, 255}};
        for (const auto& e : expected) {
            // Frame names are the same in both sheets; only the sheet's file name carries -hd.
            platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(e.name);
            ASSERT_NE(f, nullptr) << e.name;
            const platform::Rect r = f->getRectInPixels();
            EXPECT_EQ(r.size.width, e.w * scale) << e.name;
            EXPECT_EQ(r.size.height, e.h * scale) << e.name;
            // The far corners are inclusive, hence the - 1: red.png at scale 2 is 60 wide, so x1
            // is x0 + 59. Exact colours in all four corners show that the frame is filled to its
            // edges and that its recorded place is not off by a pixel.
            const int x0 = int(r.origin.x), y0 = int(r.origin.y), x1 = x0 + int(r.size.width) - 1,
                      y1 = y0 + int(r.size.height) - 1;
            for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
                const uint8_t* p = pixel(f->getTexture(), x, y);
                EXPECT_EQ(p[0], e.r) << e.name;
                EXPECT_EQ(p[1], e.g) << e.name;
                EXPECT_EQ(p[2], e.b) << e.name;
                EXPECT_EQ(p[3], 255) << e.name;
            }
            // Padding around the frame stays clear, so filtering never bleeds a neighbour in.
            EXPECT_GE(x0, 2 * scale);
            EXPECT_GE(y0, 2 * scale);
            // With the margin checked above, the pixels one step left and one step up still lie
            // within the sheet.
            EXPECT_EQ(pixel(f->getTexture(), x0 - 1, y0)[3], 0) << e.name;
            EXPECT_EQ(pixel(f->getTexture(), x0, y0 - 1)[3], 0) << e.name;
        }
        // Without this the second pass could be handed the normal-size frames, since it asks for
        // the same names.
        platform::FrameCache::instance().removeSpriteFramesFromFile(plist);
    }
}

// Unlike packed frames, columns get no margin above or below: each starts at y = 0 and runs the
// full height, 64 here and 128 in the twin.
TEST_F(SheetFixture, ColumnSheetsHoldFullHeightColumns) {
    Context ctx = context();
    SheetBuilder sheet("cols", {.powerOfTwo = true, .columnHeight = 64});
    sheet.addColumn("a.png", 12, fill(1, 1, 1));
    sheet.addColumn("b.png", 20, fill(1, 1, 1));
    ASSERT_TRUE(sheet.write(ctx));
    const auto entry = m_manifest.sheet("cols.plist");
    EXPECT_EQ(entry.height, 64);
    EXPECT_TRUE(entry.hasFlag("columns"));
    for (const auto& f : entry.frames) {
        EXPECT_EQ(f.y, 0) << f.name;
        EXPECT_EQ(f.h, 64) << f.name;
    }
    EXPECT_EQ(m_manifest.sheet("cols-hd.plist").height, 128);
}

// A bad frame is refused when the sheet is written, through both the return value and the shared
// flag.
TEST_F(SheetFixture, RefusesDuplicateAndEmptyFrames) {
    {
        Context ctx = context();
        SheetBuilder sheet("dup");
        sheet.add("a.png", 4, 4, fill(1, 1, 1));
        sheet.add("a.png", 4, 4, fill(1, 1, 1));
        EXPECT_FALSE(sheet.write(ctx));
        EXPECT_TRUE(m_failed);
    }
    // The flag stays set once raised, so it is cleared to make the empty frame raise it by itself.
    m_failed = false;
    Context ctx = context();
    SheetBuilder sheet("empty");
    sheet.add("zero.png", 0, 4, fill(1, 1, 1));
    EXPECT_FALSE(sheet.write(ctx));
    EXPECT_TRUE(m_failed);
    // A refused sheet leaves no entry behind; looking up an unknown sheet gives an entry with
    // empty names.
    EXPECT_TRUE(m_manifest.sheet("dup.plist").plist.empty());
}

// The "pot" flag is a checked promise as well as a label: 16 x 8 passes, while 12 x 8 fails on its
// width.
TEST_F(SheetFixture, PictureWriterChecksPowerOfTwoAndWritesTheTwin) {
    Context ctx = context();
    EXPECT_TRUE(writePicture(ctx, "p.png", 16, 8, fill(1, 1, 1), {.hd = true, .flags = {"pot"}}));
    EXPECT_EQ(m_manifest.picture("p-hd.png").width, 32);
    EXPECT_FALSE(m_failed);
    EXPECT_FALSE(writePicture(ctx, "q.png", 12, 8, fill(1, 1, 1), {.flags = {"pot"}}));
    EXPECT_TRUE(m_failed);
}

TEST(Text, EveryLanguageHasRealGlyphs) {
    Canvas c(8, 8, 1);
    // The Latin text is cut into pieces because a hex escape takes in every hex digit that
    // follows: the "e" of "essayer" straight after \xa9 would become part of the escape.
    const struct {
        const char* text;
        const char* family;
    } cases[] = {
        {"Score Zone", kLatinFamily},
        {"R\xc3\xa9"
         "essayer \xc3\x9c"
         "bung Espa\xc3\xb1"
         "a \xc3\xa0 \xc3\xa8",
         kLatinFamily},
        {"\xe5\x88\x86\xe6\x95\xb0 \xe5\x85\xb3\xe5\x8d\xa1 \xe6\x95\x91\xe5\x87\xba",
         kCjkFamily},  // Chinese
        {"\xe3\x82\xb9\xe3\x82\xb3\xe3\x82\xa2 \xe3\x81\x8c\xe3\x82\x93\xe3\x81\xb0\xe3\x82\x8c",
         kCjkFamily},  // Japanese kana
    };
    // An empty style leaves the choice of family to the text itself, and the chosen font must then
    // cover every character.
    for (const auto& k : cases) {
        EXPECT_STREQ(familyFor(k.text, {}), k.family) << k.text;
        EXPECT_EQ(missingGlyphs(c.cr(), k.text, {}), 0) << k.text;
        EXPECT_GT(measureText(c.cr(), k.text, {16}).width, 0) << k.text;
    }
    // The check itself sees a glyph the Latin font lacks.
    EXPECT_GT(missingGlyphs(c.cr(), "\xe5\x88\x86", {16, false, kLatinFamily}), 0);
}
