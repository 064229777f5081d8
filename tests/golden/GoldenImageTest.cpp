// The golden comparison's rules on pictures made in memory: what another rasteriser changes
// (a small shift of every colour, scattered edge pixels) passes; what a player would notice (a
// small sprite gone, a picture of another size, a wide change) fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Image.h"
#include "tests/golden/GoldenImage.h"

namespace {

constexpr unsigned kW = 480, kH = 854;

// A picture with some texture to it, so a change is a change of something.
platform::Image scene() {
    std::vector<uint8_t> rgba(size_t(kW) * kH * 4);
    for (unsigned y = 0; y < kH; ++y)
        for (unsigned x = 0; x < kW; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kW + x) * 4];
            p[0] = uint8_t(x / 2);
            p[1] = uint8_t((x + y) / 6);
            p[2] = uint8_t(200 - y / 5);
            p[3] = 255;
        }
    return platform::Image(kW, kH, std::move(rgba));
}

platform::Image changed(const std::function<void(unsigned x, unsigned y, uint8_t* p)>& change) {
    platform::Image image = scene();
    for (unsigned y = 0; y < kH; ++y)
        for (unsigned x = 0; x < kW; ++x) change(x, y, &image.data()[(size_t(y) * kW + x) * 4]);
    return image;
}

TEST(GoldenImage, ToleratesWhatAnotherRasteriserChangesAndNotWhatAPlayerSees) {
    struct t_case {
        const char* what;
        platform::Image actual;
        bool matches;
    };
    const t_case cases[] = {
        {"the same picture", scene(), true},
        {"every colour 6 brighter", changed([](unsigned, unsigned, uint8_t* p) { p[1] = uint8_t(p[1] + 6); }),
         true},
        // One pixel in 300 along diagonal lines, as edges drawn a little differently are.
        {"scattered edge pixels (0.33 %)", changed([](unsigned x, unsigned y, uint8_t* p) {
             if ((x + 7 * y) % 300 == 0) p[0] = uint8_t(p[0] ^ 0x80);
         }),
         true},
        // 20 x 20 points: a small button or a baby gone; 0.1 % of the picture.
        {"a small sprite gone", changed([](unsigned x, unsigned y, uint8_t* p) {
             if (x >= 200 && x < 220 && y >= 400 && y < 420) p[0] = p[1] = p[2] = 0;
         }),
         false},
        {"one in fifty pixels off (2 %)", changed([](unsigned x, unsigned y, uint8_t* p) {
             if ((x + 3 * y) % 50 == 0) p[2] = uint8_t(p[2] ^ 0x40);
         }),
         false},
        {"every colour 12 brighter",
         changed([](unsigned, unsigned, uint8_t* p) { p[2] = uint8_t(p[2] + 12); }), false},
        {"another size", platform::Image(kW, kH - 2, std::vector<uint8_t>(size_t(kW) * (kH - 2) * 4, 255)),
         false},
    };
    const platform::Image golden = scene();
    for (const t_case& c : cases) {
        std::vector<uint8_t> diff;
        const golden_test::t_comparison result = golden_test::compareImages(c.actual, golden, {}, &diff);
        EXPECT_EQ(result.matched, c.matches) << c.what << ": " << result.message;
        if (c.actual.getWidth() == kW && c.actual.getHeight() == kH) {
            EXPECT_EQ(diff.size(), size_t(kW) * kH * 4) << c.what << ": a diff picture of the same size";
        }
    }
}

TEST(GoldenImage, TheDiffPictureMarksExactlyTheOffPixels) {
    const platform::Image actual = changed([](unsigned x, unsigned y, uint8_t* p) {
        if (x == 10 && y == 20) p[0] = uint8_t(p[0] + 9);  // just beyond 8
        if (x == 11 && y == 20) p[0] = uint8_t(p[0] + 8);  // just within
    });
    std::vector<uint8_t> diff;
    const golden_test::t_comparison result = golden_test::compareImages(actual, scene(), {}, &diff);
    EXPECT_TRUE(result.matched) << result.message;
    EXPECT_EQ(result.off, 1u);
    EXPECT_EQ(result.changed, 2u);
    EXPECT_EQ(result.largestDelta, 9);
    const uint8_t* marked = &diff[(20 * size_t(kW) + 10) * 4];
    const uint8_t* unmarked = &diff[(20 * size_t(kW) + 11) * 4];
    EXPECT_EQ(marked[0], 255);
    EXPECT_EQ(marked[1], 0);
    EXPECT_LT(unmarked[0], 64) << "pixels within the tolerance are shown dimmed";
}

}  // namespace
