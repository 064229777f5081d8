// Every sheet of the bundle, as the game loads it: through the frame cache, every frame the
// manifest lists on the sheet's own texture, with its rectangle; layouts and -hd twins.
#include <filesystem>
#include <set>

#include "platform/render/SpriteFrame.h"
#include "platform/render/Texture.h"
#include "tests/assets/BundleSupport.h"

using platform::FrameCache;
using platform::TextureCache;

TEST_F(BundleTest, EveryListedFileIsThereAndEveryFileIsListed) {
    std::set<std::string> listed;
    for (const auto& f : manifest().files()) {
        // Collected for the second loop, which checks the other direction: files on disk that the
        // manifest leaves out.
        listed.insert(f.path);
        EXPECT_GT(readBundleFile(f.path).size(), 0u) << f.path;
    }
    for (const auto& e : std::filesystem::recursive_directory_iterator(kBundle)) {
        if (!e.is_regular_file()) continue;
        // The path is made relative to the bundle with forward slashes on every platform, so it
        // can be compared with the manifest's spelling as plain text.
        const std::string rel = std::filesystem::relative(e.path(), kBundle).generic_string();
        // The manifest does not list itself.
        if (rel == "manifest.txt") continue;
        EXPECT_TRUE(listed.count(rel)) << rel << " is in the bundle but not in the manifest";
    }
}

TEST_F(BundleTest, EverySheetLoadsWithEveryListedFrameOnItsTexture) {
    const auto sheets = manifest().sheets();
    ASSERT_FALSE(sheets.empty());
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.plist);
        ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile(sheet.plist));
        // The texture is only looked up by its key here, so finding it shows that loading the
        // plist brought in the expected picture.
        platform::Texture* texture = TextureCache::instance().textureForKey(sheet.picture);
        ASSERT_NE(texture, nullptr) << "the list does not name " << sheet.picture;
        EXPECT_EQ(int(texture->getPixelsWide()), sheet.width);
        EXPECT_EQ(int(texture->getPixelsHigh()), sheet.height);
        ASSERT_FALSE(sheet.frames.empty());
        for (const auto& f : sheet.frames) {
            platform::SpriteFrame* frame = FrameCache::instance().spriteFrameByName(f.name);
            ASSERT_NE(frame, nullptr) << f.name;
            // Comparing pointers proves that the frame belongs to this sheet and is not a frame of
            // the same name left from another one.
            EXPECT_EQ(frame->getTexture(), texture) << f.name;
            const platform::Rect& r = frame->getRectInPixels();
            EXPECT_EQ(r.origin.x, f.x) << f.name;
            EXPECT_EQ(r.origin.y, f.y) << f.name;
            EXPECT_EQ(r.size.width, f.w) << f.name;
            EXPECT_EQ(r.size.height, f.h) << f.name;
            EXPECT_FALSE(frame->isRotated()) << f.name;
            // An original size equal to the rectangle means no transparent border was cut off, so
            // no trim offset comes into play when the frame is placed.
            EXPECT_EQ(frame->getOriginalSizeInPixels().width, f.w) << f.name << " is trimmed";
            EXPECT_EQ(frame->getOriginalSizeInPixels().height, f.h) << f.name << " is trimmed";
        }
        // Phone and -hd lists share frame names: one at a time.
        FrameCache::instance().removeSpriteFramesFromFile(sheet.plist);
    }
}

TEST_F(BundleTest, FramesLieInsideTheirPictureApart) {
    for (const auto& sheet : manifest().sheets()) {
        SCOPED_TRACE(sheet.plist);
        const auto& fr = sheet.frames;
        for (size_t i = 0; i < fr.size(); ++i) {
            // x + w is one past the last column, so a frame may end exactly at the picture's edge:
            // x = 500 with w = 12 fits a width of 512.
            EXPECT_LE(fr[i].x + fr[i].w, sheet.width) << fr[i].name;
            EXPECT_LE(fr[i].y + fr[i].h, sheet.height) << fr[i].name;
            // Starting at i + 1 visits each pair once and never compares a frame with itself.
            for (size_t j = i + 1; j < fr.size(); ++j) {
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching is allowed: a frame at x = 0 with w = 10 and one at x = 10 pass, since
                // 10 <= 10.
                const bool apart = fr[i].x + fr[i].w <= fr[j].x || fr[j].x + fr[j].w <= fr[i].x ||
                                   fr[i].y + fr[i].h <= fr[j].y || fr[j].y + fr[j].h <= fr[i].y;
                EXPECT_TRUE(apart) << fr[i].name << " overlaps " << fr[j].name;
            }
        }
    }
}

TEST_F(BundleTest, HdTwinsAreExactlyTwiceThePhoneSize) {
    int sheetTwins = 0, pictureTwins = 0;
    for (const auto& sheet : manifest().sheets()) {
        // Pairs are reached from the phone side only, so each is counted once.
        if (isHdName(sheet.plist)) continue;
        const assetgen::t_sheetEntry hd = manifest().sheet(hdTwin(sheet.plist));
        // A lookup that finds nothing yields an entry with an empty plist. A sheet without a twin
        // is allowed and skipped.
        if (hd.plist.empty()) continue;
        ++sheetTwins;
        SCOPED_TRACE(sheet.plist);
        EXPECT_EQ(hd.picture, hdTwin(sheet.picture));
        EXPECT_EQ(hd.width, 2 * sheet.width);
        EXPECT_EQ(hd.height, 2 * sheet.height);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i. It also requires the frames to be listed in the same order.
        ASSERT_EQ(hd.frames.size(), sheet.frames.size());
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            EXPECT_EQ(hd.frames[i].name, sheet.frames[i].name);
            // Sizes must double, but positions are not compared, so the two sheets may be packed
            // differently.
            EXPECT_EQ(hd.frames[i].w, 2 * sheet.frames[i].w) << sheet.frames[i].name;
            EXPECT_EQ(hd.frames[i].h, 2 * sheet.frames[i].h) << sheet.frames[i].name;
        }
    }
    for (const auto& p : manifest().pictures()) {
        if (isHdName(p.path)) continue;
        const assetgen::t_pictureEntry hd = manifest().picture(hdTwin(p.path));
        if (hd.path.empty()) continue;
        ++pictureTwins;
        EXPECT_EQ(hd.width, 2 * p.width) << p.path;
        EXPECT_EQ(hd.height, 2 * p.height) << p.path;
    }
    // Without these two counts the test would pass even if no twin were ever found, for instance
    // after a change in naming.
    EXPECT_GT(sheetTwins, 0);
    EXPECT_GT(pictureTwins, 0);
}

TEST_F(BundleTest, ManifestSizesAndFlagsMatchTheDecodedPictures) {
    for (const auto& sheet : manifest().sheets()) {
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(sheet.picture, image)) << sheet.picture;
        EXPECT_EQ(int(image.getWidth()), sheet.width) << sheet.picture;
        EXPECT_EQ(int(image.getHeight()), sheet.height) << sheet.picture;
        if (sheet.hasFlag("pot")) {
            EXPECT_TRUE(isPowerOfTwo(sheet.width) && isPowerOfTwo(sheet.height)) << sheet.picture;
        }
        // Frames of such a sheet must start at the top row and span the whole picture height.
        if (sheet.hasFlag("columns")) {
            for (const auto& f : sheet.frames) {
                EXPECT_EQ(f.y, 0) << f.name << " is not a full-height column";
                EXPECT_EQ(f.h, sheet.height) << f.name << " is not a full-height column";
            }
        }
    }
    for (const auto& p : manifest().pictures()) {
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(p.path, image)) << p.path;
        EXPECT_EQ(int(image.getWidth()), p.width) << p.path;
        EXPECT_EQ(int(image.getHeight()), p.height) << p.path;
        if (p.hasFlag("pot")) {
            EXPECT_TRUE(isPowerOfTwo(p.width) && isPowerOfTwo(p.height)) << p.path;
        }
    }
}

// Additive frames are light on transparent: a frame whose corners are opaque would paint its
// whole rectangle over the scene.
TEST_F(BundleTest, AdditiveFramesAreLightOnTransparent) {
    int checked = 0;
    for (const auto& sheet : manifest().sheets()) {
        if (!sheet.hasFlag("additive") || isHdName(sheet.plist)) continue;
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(sheet.picture, image));
        const auto alphaAt = [&](int x, int y) {
            // Pixels are read as four bytes each, row by row, with alpha last: in a picture 100
            // wide, the alpha of (2, 1) is at (100 + 2) * 4 + 3 = 411.
            return image.getData()[(size_t(y) * image.getWidth() + x) * 4 + 3];
        };
        for (const auto& f : sheet.frames) {
            // The far corners need the -1 because x + w is already outside: x = 10 with w = 20
            // covers columns 10 to 29.
            const int corners[4][2] = {
                {f.x, f.y}, {f.x + f.w - 1, f.y}, {f.x, f.y + f.h - 1}, {f.x + f.w - 1, f.y + f.h - 1}};
            int opaque = 0;
            // Each comparison adds 0 or 1. One corner with alpha above 96 is tolerated, as a shape
            // may reach into it, but two fail the frame.
            for (const auto& c : corners) opaque += alphaAt(c[0], c[1]) > 96;
            EXPECT_LT(opaque, 2) << f.name << " has an opaque background";
            ++checked;
        }
    }
    // Guards against a manifest with no additive phone sheet, where the loops would check nothing
    // and still pass.
    EXPECT_GT(checked, 0);
}
