// PNG and PVR decoding and encoding, and refusal of damaged files.
#include <png.h>

#include <cstring>

#include "tests/render/RenderTestSupport.h"

using platform::Image;
using rendertest::gradient;
using rendertest::loggedLines;

namespace {

// Checks Image against bytes it did not produce itself: PNG files come from libpng's own writer
// and PVR files are put together field by field, then both go through initWithData. The expected
// result is the same throughout: four bytes per pixel, straight alpha, top row first, whatever
// layout the file had. Round trips through files and a byte comparison with the hand-made
// container cover the encoders. The later tests damage good files and require a refusal that logs
// one line and leaves the image empty.
struct t_pngCase {
    const char* name;
    png_uint_32 format;
    unsigned channels;  // bytes per pixel in the written buffer
};

// Writes a 3 x 2 PNG of the given layout with the simplified libpng writer, from RGBA pixels.
std::vector<uint8_t> pngOfFormat(const t_pngCase& c, const std::vector<uint8_t>& rgba) {
    png_image png;
    // libpng requires the control structure to be zeroed and its version set before use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = c.format;
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> colormap;
    if (c.format & PNG_FORMAT_FLAG_COLORMAP) {
        // Every pixel its own palette entry, laid out as the format says (with or without alpha).
        for (size_t i = 0; i < 6; ++i)
            colormap.insert(colormap.end(), &rgba[i * 4],
                            &rgba[i * 4] + ((c.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3));
        // The buffer then holds one index byte per pixel, 0 to 5, and the colours travel in the
        // separate table. The channels field plays no part in this branch.
        png.colormap_entries = 6;
        for (uint8_t i = 0; i < 6; ++i) buffer.push_back(i);
    } else {
        for (size_t i = 0; i < 6; ++i) {
            const uint8_t* p = &rgba[i * 4];
            // Grey layouts take red as the grey value, and with alpha the fourth byte goes along.
            // The test works out its expected values by the same rule.
            if (c.channels == 1) buffer.push_back(p[0]);
            if (c.channels == 2) buffer.insert(buffer.end(), {p[0], p[3]});
            if (c.channels == 3) buffer.insert(buffer.end(), {p[0], p[1], p[2]});
            if (c.channels == 4) buffer.insert(buffer.end(), p, p + 4);
        }
    }
    png_alloc_size_t size = 0;
    // This is a macro that takes png and size themselves and adds the address operators, unlike
    // the function below. It does a write without an output buffer to learn the size needed. The
    // row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, 0, buffer.data(), 0,
                                                colormap.empty() ? nullptr : colormap.data()));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, buffer.data(), 0,
                                          colormap.empty() ? nullptr : colormap.data()));
    // The write sets size to the bytes really used, so anything beyond them is cut off.
    out.resize(size);
    return out;
}

// A PVR v3 file assembled field by field, independent of the encoder.
struct PvrBuilder {
    std::vector<uint8_t> bytes;
    // Lowest byte first, whatever the host's byte order: 0x03525650 is stored as 50 56 52 03.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void raw(std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); }
    // Produces 52 bytes, with height before width as the format demands. Metadata of metaSize
    // bytes and then the pixels must be appended by the caller; nothing checks that metaSize
    // matches what follows.
    void header(uint32_t w, uint32_t h, uint32_t metaSize, uint32_t flags = 0) {
        u32(0x03525650);
        u32(flags);
        raw({'r', 'g', 'b', 'a', 8, 8, 8, 8});
        u32(0);  // colour space
        u32(0);  // channel type
        u32(h);
        u32(w);
        // Depth, surfaces, faces and mipmap levels, one each: a single flat picture.
        u32(1);
        u32(1);
        u32(1);
        u32(1);
        u32(metaSize);
    }
};

const uint8_t kPixels2x2[16] = {255, 0, 0,   255, 0,  255, 0,  128,  // top row: red, half green
                                0,   0, 255, 0,   10, 20,  30, 40};  // bottom row

}  // namespace

class ImageTest : public rendertest::RenderFixture {};

TEST_F(ImageTest, PngOfEveryColourTypeDecodesToStraightRgbaTopRowFirst) {
    // Grey values in r (and the grey layouts copy r); alpha varies per pixel.
    const std::vector<uint8_t> rgba = {10,  20,  30,  255, 40,  50,  60,  200, 70,  80,  90,  0,
                                       100, 110, 120, 17,  130, 140, 150, 255, 160, 170, 180, 99};
    // The palette cases give 0 channels because their pixels are written as indices.
    const t_pngCase cases[] = {
        {"grey", PNG_FORMAT_GRAY, 1},
        {"grey+alpha", PNG_FORMAT_GA, 2},
        {"rgb", PNG_FORMAT_RGB, 3},
        {"rgba", PNG_FORMAT_RGBA, 4},
        {"palette", PNG_FORMAT_RGB_COLORMAP, 0},
        {"palette+tRNS", PNG_FORMAT_RGBA_COLORMAP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = pngOfFormat(c, rgba);
        Image image;
        ASSERT_TRUE(image.initWithData(file.data(), file.size()));
        EXPECT_EQ(image.getWidth(), 3u);
        EXPECT_EQ(image.getHeight(), 2u);
        EXPECT_EQ(image.getSourceFormat(), Image::FORMAT::PNG);
        // For palette formats these flags describe the palette entries, so the same two tests
        // serve all six cases. Pixel 1 (40, 50, 60, 200) must read back as 40, 40, 40, 255 from
        // grey, as 40, 40, 40, 200 from grey with alpha and as 40, 50, 60, 255 from rgb.
        const bool grey = !(c.format & PNG_FORMAT_FLAG_COLOR);
        const bool alpha = (c.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        for (size_t i = 0; i < 6; ++i) {
            const uint8_t* want = &rgba[i * 4];
            const uint8_t* got = &image.getData()[i * 4];
            EXPECT_EQ(got[0], want[0]) << "pixel " << i;
            EXPECT_EQ(got[1], grey ? want[0] : want[1]) << "pixel " << i;
            EXPECT_EQ(got[2], grey ? want[0] : want[2]) << "pixel " << i;
            EXPECT_EQ(got[3], alpha ? want[3] : 255) << "pixel " << i;
        }
    }
}

TEST_F(ImageTest, PngAndPvrWritersRoundTripThroughFiles) {
    // The sides differ and neither is a power of two, so swapped dimensions or padding to such a
    // size would show.
    Image source = gradient(33, 17);
    ASSERT_TRUE(source.writePng(path("g.png")));
    ASSERT_TRUE(source.writePvr(path("g.pvr")));
    for (const char* name : {"g.png", "g.pvr"}) {
        SCOPED_TRACE(name);
        Image back;
        ASSERT_TRUE(back.initWithFile(name));
        EXPECT_EQ(back.getWidth(), 33u);
        EXPECT_EQ(back.getHeight(), 17u);
        EXPECT_EQ(back.getData(), source.getData());
    }
}

TEST_F(ImageTest, HandMadePvrHeaderIsRead) {
    PvrBuilder pvr;
    pvr.header(2, 2, 0);
    pvr.bytes.insert(pvr.bytes.end(), std::begin(kPixels2x2), std::end(kPixels2x2));
    Image image;
    ASSERT_TRUE(image.initWithData(pvr.bytes.data(), pvr.bytes.size()));
    EXPECT_EQ(image.getSourceFormat(), Image::FORMAT::PVR);
    EXPECT_EQ(image.getWidth(), 2u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(0, std::memcmp(image.getData().data(), kPixels2x2, 16));
    // Our encoder writes exactly this container.
    EXPECT_EQ(image.encodePvr(), pvr.bytes);
}

TEST_F(ImageTest, PvrMetadataIsSkippedAndBottomUpOrientationFlipsRows) {
    PvrBuilder pvr;
    // Two entries, each with a 12-byte head of tag, key and data size, followed by 4 and 3 bytes
    // of data: 31 in all. The pixels thus start at byte 52 + 31 = 83, which is not a multiple of
    // four.
    pvr.header(2, 2, 12 + 4 + 12 + 3);
    // An unknown tag must be stepped over by its data size, or the orientation entry behind it
    // would not be found.
    pvr.raw({'X', 'Y', 'Z', '1'});  // someone else's entry, 4 bytes of data
    pvr.u32(7);
    pvr.u32(4);
    pvr.raw({1, 2, 3, 4});
    pvr.u32(0x03525650);  // orientation: x right, y up, z out
    pvr.u32(3);
    pvr.u32(3);
    pvr.raw({0, 1, 0});
    pvr.bytes.insert(pvr.bytes.end(), std::begin(kPixels2x2), std::end(kPixels2x2));
    Image image;
    ASSERT_TRUE(image.initWithData(pvr.bytes.data(), pvr.bytes.size()));
    // A row is 2 pixels of 4 bytes, so the file's second row, at byte 8, has to come out first.
    EXPECT_EQ(0, std::memcmp(image.getData().data(), kPixels2x2 + 8, 8));
    EXPECT_EQ(0, std::memcmp(image.getData().data() + 8, kPixels2x2, 8));
}

TEST_F(ImageTest, PremultipliedPvrIsReturnedStraight) {
    PvrBuilder pvr;
    // Flag 0x02 marks colours already multiplied by alpha, which the decoder has to undo: 50 * 255
    // / 128 = 99.6 gives 100, and 100 * 255 / 128 = 199.2 gives 199. Alpha itself stays at 128.
    pvr.header(1, 1, 0, 0x02);
    pvr.raw({50, 100, 0, 128});
    Image image;
    ASSERT_TRUE(image.initWithData(pvr.bytes.data(), pvr.bytes.size()));
    EXPECT_EQ(image.getData(), (std::vector<uint8_t>{100, 199, 0, 128}));
}

TEST_F(ImageTest, DamagedInputIsRefusedWithOneLoggedLine) {
    const std::vector<uint8_t> png = gradient(16, 16).encodePng();
    // A 52-byte header without metadata and 4 * 4 * 4 = 64 bytes of pixels. The patches below use
    // header offsets: 8 pixel format, 20 channel type, 24 height, 28 width, 40 faces, 48 metadata
    // size.
    const std::vector<uint8_t> pvr = gradient(4, 4).encodePvr();
    // Takes the bytes by value, so each case damages its own copy and calls can be nested to patch
    // two fields.
    auto patched = [](std::vector<uint8_t> b, size_t at, std::vector<uint8_t> with) {
        std::copy(with.begin(), with.end(), b.begin() + long(at));
        return b;
    };
    auto u32 = [](uint32_t v) {
        return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    };
    std::vector<uint8_t> pngBadCrc = png;
    // PNG chunks carry a checksum, which no longer matches after this change.
    pngBadCrc[png.size() / 2] ^= 0x5A;
    // The 16 bytes of metadata are really there, so the block as a whole is in order. Only its
    // entry lies: it claims 0xFFFF = 65535 bytes of data where 4 follow its 12-byte head.
    std::vector<uint8_t> pvrBadMeta = patched(pvr, 48, u32(16));
    pvrBadMeta.insert(pvrBadMeta.begin() + 52,
                      {'A', 'B', 'C', 'D', 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});

    // Sizes near the limit test the arithmetic as well. With a metadata size of 0xFFFFFFF0, a
    // 32-bit sum with the 52-byte header would wrap round to 36 and look as if it fitted. 100000 x
    // 100000 pixels would need 40,000,000,000 bytes, also more than 32 bits can hold.
    struct t_case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"png bit flipped", pngBadCrc},
        {"pvr header cut", std::vector<uint8_t>(pvr.begin(), pvr.begin() + 40)},
        {"pvr pixels one byte short", std::vector<uint8_t>(pvr.begin(), pvr.end() - 1)},
        {"pvr bgra", patched(pvr, 8, {'b', 'g', 'r', 'a'})},
        {"pvr compressed format", patched(pvr, 8, {4, 0, 0, 0, 0, 0, 0, 0})},
        {"pvr float channels", patched(pvr, 20, u32(12))},
        {"pvr zero width", patched(pvr, 28, u32(0))},
        {"pvr absurd size", patched(patched(pvr, 24, u32(100000)), 28, u32(100000))},
        {"pvr metadata past the end", patched(pvr, 48, u32(0xFFFFFFF0u))},
        {"pvr metadata entry too long", pvrBadMeta},
        {"pvr cube map", patched(pvr, 40, u32(6))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a picture in it, so that the checks below show that a failed load clears the
        // old content instead of leaving it behind.
        Image image = gradient(2, 2);
        bool ok = true;
        EXPECT_EQ(loggedLines([&] { ok = image.initWithData(c.bytes.data(), c.bytes.size()); }), 1);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(image.getData().empty());
    }
}

TEST_F(ImageTest, DamagedOrMissingFilesAreRefusedByName) {
    std::vector<uint8_t> png = gradient(8, 8).encodePng();
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the
    // chunk before it.
    png.resize(png.size() - 20);
    writeBytes("cut.png", png);
    Image image;
    EXPECT_EQ(loggedLines([&] { EXPECT_FALSE(image.initWithFile("cut.png")); }), 1);
    EXPECT_EQ(loggedLines([&] { EXPECT_FALSE(image.initWithFile("missing.png")); }), 1);
    EXPECT_TRUE(image.isEmpty());
}

TEST_F(ImageTest, EmptyPicturesEncodeToNothing) {
    Image empty;
    EXPECT_TRUE(empty.encodePng().empty());
    EXPECT_TRUE(empty.encodePvr().empty());
    // With no encoded bytes to store, writing must report failure and not success with an empty
    // file.
    EXPECT_FALSE(empty.writePng(path("e.png")));
    // A pixel buffer of the wrong length is refused rather than read past.
    EXPECT_EQ(loggedLines([] { EXPECT_TRUE(Image(4, 4, std::vector<uint8_t>(10)).isEmpty()); }), 1);
}
