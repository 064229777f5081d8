// Frame lists: loading, sharing the sheet's texture, removing one list's frames, bad lists.
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "tests/render/RenderTestSupport.h"

using namespace platform;
using rendertest::frameList;
using rendertest::gradient;
using rendertest::loggedLines;

namespace {

// A list holding one hand-written frame dict (its inner XML) beside a good frame "ok".
std::string listWithFrame(const std::string& inner, const std::string& texture = "sheet.png") {
    // Both arguments are pasted in unescaped, so inner must be well-formed XML. The "ok" frame
    // gives nothing but its rect, which also shows that offset, source size and rotated are
    // optional. It lies inside a picture of at least 4 x 4.
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>ok</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
           "<key>w</key><integer>4</integer><key>h</key><integer>4</integer></dict>"
           "<key>odd</key><dict>" +
           inner + "</dict></dict><key>metadata</key><dict><key>texture</key><string>" + texture +
           "</string></dict></dict></plist>";
}

// Takes whole XML elements and not numbers, so that a test can put a wrong type or unreadable text
// in one field and leave the other three good.
std::string rect(const std::string& x, const std::string& y, const std::string& w, const std::string& h) {
    return "<key>x</key>" + x + "<key>y</key>" + y + "<key>w</key>" + w + "<key>h</key>" + h;
}

std::string integer(int v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}

}  // namespace

// Writes two pictures with a list for each into the test directory before each test: three frames
// on a PNG and two on a PVR, with no name in common. Counts in the tests build on that, 3 for one
// list and 5 for both. Nothing is loaded here; each test decides which lists go into the cache and
// in what order.
class FrameCacheTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a picture
        // that was not written. The frames listed below must stay inside 64 x 32, since a rect
        // that sticks out is skipped on loading; "c.png" ends exactly at 32 + 32 = 64.
        ASSERT_TRUE(gradient(64, 32).writePng(path("sheet.png")));
        writeText("sheet.plist",
                  frameList({{"a.png", 0, 0, 16, 16}, {"b.png", 16, 0, 16, 32}, {"c.png", 32, 0, 32, 8}},
                            "sheet.png"));
        ASSERT_TRUE(gradient(16, 16, 3).writePvr(path("space.pvr")));
        writeText("space.plist", frameList({{"d.png", 0, 0, 8, 8}, {"e.png", 8, 8, 8, 8}}, "space.pvr"));
    }
    // This is the same cache in which Sprite::createWithSpriteFrameName looks up its names, so
    // what a test loads here is at once available to sprites.
    FrameCache& frames = FrameCache::instance();
};

TEST_F(FrameCacheTest, ListLoadsFramesOnTheSheetsOwnTexture) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("space.plist"));
    EXPECT_EQ(frames.count(), 5u);

    SpriteFrame* b = frames.spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(16, 0, 16, 32));
    EXPECT_EQ(b->getRectInPixels(), Rect(16, 0, 16, 32));
    // The frame is not trimmed, so its original size equals its packed rect and the offset is
    // zero. TrimmedFieldsAreKeptAndGiveTheContentSize covers the case where they differ.
    EXPECT_EQ(b->getOriginalSizeInPixels(), Size(16, 32));
    EXPECT_EQ(b->getOffset(), Vec2(0, 0));
    EXPECT_FALSE(b->isRotated());

    // Sheets made from the pictures, PNG or PVR, get the very texture objects of the frames.
    SpriteSheet* sheet = SpriteSheet::create("sheet.png", 300);
    SpriteSheet* space = SpriteSheet::create("space.pvr");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(sheet->getTexture(), b->getTexture());
    EXPECT_EQ(space->getTexture(), frames.spriteFrameByName("e.png")->getTexture());
    // Two pictures, two textures: creating the sheets after the lists found the textures already
    // loaded instead of adding copies.
    EXPECT_EQ(TextureCache::instance().count(), 2u);
    // The sprites get their texture from their frames, and it is the same object the sheet draws
    // with; the counts below show that the sheets took them as children.
    sheet->addChild(Sprite::createWithSpriteFrameName("a.png"));
    space->addChild(Sprite::createWithSpriteFrameName("d.png"));
    EXPECT_EQ(sheet->getChildrenCount(), 1u);
    EXPECT_EQ(space->getChildrenCount(), 1u);
}

TEST_F(FrameCacheTest, MissingNamesAnswerNull) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames.spriteFrameByName("zzz.png"), nullptr);
    Sprite* s = nullptr;
    // The sprite is assigned inside the lambda so that the line count and the result belong to the
    // same call.
    EXPECT_EQ(loggedLines([&] { s = Sprite::createWithSpriteFrameName("zzz.png"); }), 1);
    EXPECT_EQ(s, nullptr);
}

TEST_F(FrameCacheTest, LoadingAListTwiceAddsNothing) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* a = frames.spriteFrameByName("a.png");
    // The second load uses the full path where the first used the bare name, and both must be
    // recognised as one list. The unchanged pointer shows that the frame was not replaced by an
    // equal new one, which the count alone would not reveal.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(path("sheet.plist")));
    EXPECT_EQ(frames.spriteFrameByName("a.png"), a);
    EXPECT_EQ(frames.count(), 3u);
}

TEST_F(FrameCacheTest, RemovingAListRemovesOnlyItsOwnFramesAndSpritesStayValid) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("space.plist"));
    Sprite* fromA = Sprite::createWithSpriteFrameName("a.png");
    // Without this reference the drain below would destroy the sprite, as nothing else holds it.
    // It is paired with the release at the end.
    fromA->retain();
    Texture* sheetTexture = fromA->getTexture();
    // "b.png" is taken over by a frame of another picture before the list goes.
    SpriteFrame* custom =
        SpriteFrame::create(frames.spriteFrameByName("d.png")->getTexture(), Rect(0, 0, 2, 2));
    // Storing under an existing name replaces the entry. Removal must therefore go by which frames
    // the list brought in and not by its names alone, or custom would be lost along with "a.png"
    // and "c.png".
    frames.addSpriteFrame(custom, "b.png");

    frames.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames.spriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("c.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("b.png"), custom);
    EXPECT_NE(frames.spriteFrameByName("d.png"), nullptr);
    EXPECT_NE(frames.spriteFrameByName("e.png"), nullptr);
    // What is left is custom under "b.png", plus "d.png" and "e.png" from the other list.
    EXPECT_EQ(frames.count(), 3u);

    // The sprite keeps its frame and texture through a sweep of unused textures.
    AutoreleasePool::drain();
    // The order matters: the drain first gives up references still waiting in the pool, so that
    // the sweep finds textures that nobody really uses. The sheet's texture has to survive because
    // the sprite still needs it.
    TextureCache::instance().removeUnusedTextures();
    ASSERT_NE(fromA->getDisplayFrame(), nullptr);
    EXPECT_EQ(fromA->getDisplayFrame()->getRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(fromA->getTexture(), sheetTexture);
    EXPECT_EQ(sheetTexture->getPixelsWide(), 64u);
    // The right edge of "a.png" is at 16 of 64 pixels, so u = 16 / 64 = 0.25, which a float holds
    // exactly.
    EXPECT_EQ(fromA->getLocalQuad().tr.u, 0.25f);

    // The list can come back.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(frames.spriteFrameByName("a.png"), nullptr);
    fromA->release();
}

TEST_F(FrameCacheTest, TrimmedFieldsAreKeptAndGiveTheContentSize) {
    // One offset is written as a real and the other as an integer, and both forms must be read. An
    // explicit rotated = false is accepted too, while true makes a frame unusable, as the next
    // test shows.
    writeText("trim.plist",
              listWithFrame(rect(integer(8), integer(8), integer(4), integer(6)) +
                            "<key>offsetX</key><real>1.5</real><key>offsetY</key><integer>-2</integer>"
                            "<key>sourceW</key><integer>10</integer><key>sourceH</key><integer>12</integer>"
                            "<key>rotated</key><false/>"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("trim.plist"));
    SpriteFrame* f = frames.spriteFrameByName("odd");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getOffsetInPixels(), Vec2(1.5f, -2));
    EXPECT_EQ(f->getOriginalSize(), Size(10, 12));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    EXPECT_EQ(s->getContentSize(), Size(10, 12));
    // The packed rect sits centred in the untrimmed box, moved by the offset.
    EXPECT_EQ(s->getLocalQuad().bl.x, 1.5f + 3);
    EXPECT_EQ(s->getLocalQuad().bl.y, -2.0f + 3);
}

TEST_F(FrameCacheTest, BadFramesAreSkippedOneLineEach) {
    // Each case spoils one thing in the "odd" frame. "outside the picture" reaches 60 + 8 = 68 on
    // a picture 64 wide. "string field" holds a readable 3, so the element type counts and not
    // just the text. Offsets may have fractions, as 1.5 above, but a source size of 2.5 is
    // refused.
    struct t_case {
        const char* name;
        std::string inner;
    } cases[] = {
        {"zero width", rect(integer(0), integer(0), integer(0), integer(4))},
        {"outside the picture", rect(integer(60), integer(0), integer(8), integer(4))},
        {"negative", rect(integer(-1), integer(0), integer(4), integer(4))},
        {"fractional", rect("<real>0.5</real>", integer(0), integer(4), integer(4))},
        {"not a number", rect("<integer>abc</integer>", integer(0), integer(4), integer(4))},
        {"trailing junk", rect("<integer>3x</integer>", integer(0), integer(4), integer(4))},
        {"string field", rect("<string>3</string>", integer(0), integer(4), integer(4))},
        {"missing h",
         "<key>x</key>" + integer(0) + "<key>y</key>" + integer(0) + "<key>w</key>" + integer(4)},
        {"rotated", rect(integer(0), integer(0), integer(4), integer(4)) + "<key>rotated</key><true/>"},
        {"bad offset",
         rect(integer(0), integer(0), integer(4), integer(4)) + "<key>offsetX</key><real>nan</real>"},
        {"bad source size",
         rect(integer(0), integer(0), integer(4), integer(4)) + "<key>sourceW</key><real>2.5</real>"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file name of its own for each case, so that none can pass for a list loaded earlier.
        std::string file = "bad" + std::to_string(n++) + ".plist";
        writeText(file, listWithFrame(c.inner));
        bool ok = false;
        EXPECT_EQ(loggedLines([&] { ok = frames.addSpriteFramesWithFile(file); }), 1);
        // A bad frame does not fail the list: the call still reports success and the good
        // neighbour is there.
        EXPECT_TRUE(ok);
        EXPECT_EQ(frames.spriteFrameByName("odd"), nullptr);
        EXPECT_NE(frames.spriteFrameByName("ok"), nullptr);
        // Without this, "ok" from one case would still be found in the next and its check would
        // prove nothing.
        frames.removeAll();
    }
}

TEST_F(FrameCacheTest, UnusableListsAreRefusedWithOneLine) {
    // Unlike a bad frame, these faults concern the list as a whole, so the call fails. The last
    // case has a perfectly good frame but no picture for it, and even then nothing may reach the
    // cache.
    struct t_case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not xml", "<plist><dict><key>frames"},
        {"not a plist", "<html></html>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"no texture", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict/></dict></plist>"},
        {"texture missing",
         listWithFrame(rect(integer(0), integer(0), integer(4), integer(4)), "nowhere.png")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = "broken" + std::to_string(n++) + ".plist";
        writeText(file, c.text);
        bool ok = true;
        // Counts the lines from the whole call, picture loading included, so a failure must not be
        // reported again at a second level.
        EXPECT_EQ(loggedLines([&] { ok = frames.addSpriteFramesWithFile(file); }), 1);
        EXPECT_FALSE(ok);
        EXPECT_EQ(frames.count(), 0u);
    }
    EXPECT_EQ(loggedLines([&] { EXPECT_FALSE(frames.addSpriteFramesWithFile("absent.plist")); }), 1);
}

TEST_F(FrameCacheTest, AGivenTextureReplacesTheMetadataPicture) {
    // The same size as sheet.png, so that the rects of the list fit this texture as well.
    Texture* other = TextureCache::instance().addImage(gradient(64, 32, 5), "other");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", other));
    EXPECT_EQ(frames.spriteFrameByName("a.png")->getTexture(), other);
    // The picture named in the metadata is not even loaded when the caller supplies a texture.
    EXPECT_EQ(TextureCache::instance().textureForKey("sheet.png"), nullptr);
}
