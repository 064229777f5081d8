// The world pictures' sizes that are game rules: planet bases, obstacle and egg widths, the
// tiling backdrop, the strip textures, the .pvr sheets, and the frames the data tables name.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/assets/BundleSupport.h"
#include "tools/assetgen/DataFrameNames.h"

namespace df = assetgen::dataframes;

TEST_F(BundleTest, PlanetLayersAreOnOuterplanetsAtTheirSizes) {
    for (const auto& planet : df::kPlanets) {
        SCOPED_TRACE(planet.type);
        const auto base = frameOf("outerplanets.plist", planet.base.name);
        ASSERT_FALSE(base.name.empty()) << planet.base.name;
        // Later layers sit at (75, 75) of a large sphere and (8, 8) of a small one.
        const int expected = planet.type >= 20000 ? 16 : 150;
        EXPECT_EQ(base.w, expected);
        EXPECT_EQ(base.h, expected);
        for (const auto& layer : planet.overlays) {
            if (layer.name) {
                EXPECT_FALSE(frameOf("outerplanets.plist", layer.name).name.empty()) << layer.name;
            }
        }
    }
}

TEST_F(BundleTest, ObstaclesHaveFramesNarrowEnoughToPlace) {
    for (const auto& o : df::kObstacles) {
        SCOPED_TRACE(o.type);
        static_assert(df::kObstacleFrames >= 2, "the animation divides by frames - 1");
        for (const char* name : o.frames) {
            const auto f = frameOf("normalBlend01.plist", name);
            ASSERT_FALSE(f.name.empty()) << name;
            // The radius is half the width; 54 obstacles stop fitting beyond 100.
            EXPECT_LE(f.w, 100) << name;
            EXPECT_EQ(f.w, frameOf("normalBlend01.plist", o.frames[0]).w) << name;
        }
        EXPECT_FALSE(frameOf("normalBlend01.plist", o.filter).name.empty()) << o.filter;
    }
}

TEST_F(BundleTest, EggsAreNarrowEnoughForTheirPlacementSpacing) {
    int eggs = 0, bonusEggs = 0;
    for (const auto& f : manifest().sheet("normalBlend01.plist").frames) {
        if (f.name.rfind("egg_", 0) == 0) {
            ++eggs;
            EXPECT_LE(f.w, 48) << f.name;
        } else if (f.name.rfind("mb_egg_", 0) == 0) {
            ++bonusEggs;
            EXPECT_LE(f.w, 64) << f.name;
        }
    }
    EXPECT_EQ(eggs, 9);
    EXPECT_GT(bonusEggs, 24);
}

TEST_F(BundleTest, InnerStagesHaveFloorsCoveringTheDiscAndTheirRings) {
    for (const auto& s : df::kStages) {
        const auto p = manifest().picture(s.floor);
        ASSERT_FALSE(p.path.empty()) << s.floor;
        // The floor drawn at its scale covers the stage edge (radius 1320).
        EXPECT_GE(p.width * df::kFloorScale, 2640) << s.floor;
        EXPECT_EQ(p.width, p.height) << s.floor;
    }
    EXPECT_NEAR(400 * df::kFloorScale, 1056, 1e-9);
    for (const auto& r : df::kRings) {
        const auto f = frameOf("normalBlend01.plist", r.name);
        ASSERT_FALSE(f.name.empty()) << r.name;
        // Twelve pieces at the ring scale close the rim's circle.
        EXPECT_NEAR(12 * f.w * df::kRingScale, 2 * M_PI * 1056, 0.02 * 2 * M_PI * 1056) << r.name;
    }
}

struct t_pictureRule {
    const char* file;
    int width, height;  // 0: any
    const char* flag;   // required manifest flag, or null
};

TEST_F(BundleTest, PicturesFollowTheirRules) {
    const t_pictureRule rules[] = {
        {"deepsea_bg.pvr", 512, 512, "tiles"}, {"deepsea_bg-hd.pvr", 1024, 1024, "tiles"},
        {"ribbon01.png", 0, 0, "pot"},         {"ribbon01-hd.png", 0, 0, "pot"},
        {"lighting1.png", 0, 0, "pot"},        {"power_light.png", 0, 0, "pot"},
        {"trail1.png", 0, 0, "pot"},           {"lighting1-hd.png", 0, 0, "pot"},
        {"power_light-hd.png", 0, 0, "pot"},   {"trail1-hd.png", 0, 0, "pot"},
        {"blackTex.png", 0, 0, nullptr},       {"whiteTex.png", 0, 0, nullptr},
        {"emptyTex.png", 0, 0, nullptr},       {"fire.png", 0, 0, nullptr},
        {"burst_dot.png", 0, 0, nullptr},      {"ptc_planetgone.png", 0, 0, nullptr},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.file);
        int w = 0, h = 0;
        std::vector<std::string> flags;
        if (const auto p = manifest().picture(rule.file); !p.path.empty()) {
            w = p.width, h = p.height, flags = p.flags;
        } else {
            // A sheet's picture (ribbon01).
            bool found = false;
            for (const auto& s : manifest().sheets())
                if (s.picture == rule.file) w = s.width, h = s.height, flags = s.flags, found = true;
            ASSERT_TRUE(found) << "not in the bundle";
        }
        if (rule.width) {
            EXPECT_EQ(w, rule.width);
        }
        if (rule.height) {
            EXPECT_EQ(h, rule.height);
        }
        if (rule.flag) {
            EXPECT_NE(std::find(flags.begin(), flags.end(), rule.flag), flags.end()) << rule.flag;
        }
        if (rule.flag && std::string(rule.flag) == "pot") {
            EXPECT_TRUE(isPowerOfTwo(w) && isPowerOfTwo(h));
        }
    }
    // The full-window overlays cover any window (570 x 320 points at most); trail strips need 16 x 8.
    EXPECT_GE(manifest().picture("blackTex.png").width, 570);
    EXPECT_GE(manifest().picture("whiteTex.png").height, 320);
    EXPECT_GE(manifest().picture("trail1.png").width, 16);
    EXPECT_GE(manifest().picture("trail1.png").height, 8);
}

TEST_F(BundleTest, PvrSheetsNameTheirPvrPicture) {
    for (const char* plist : {"additiveBlend01.plist", "outerplanets.plist", "additiveBlend01-hd.plist",
                              "outerplanets-hd.plist"}) {
        const auto s = manifest().sheet(plist);
        ASSERT_FALSE(s.plist.empty()) << plist;
        EXPECT_TRUE(endsWith(s.picture, ".pvr")) << plist;
        EXPECT_NE(readBundleFile(plist).find("<string>" + s.picture + "</string>"), std::string::npos)
            << plist;
    }
}

// A tiling picture's last column continues into its first as smoothly as neighbouring columns
// follow each other (and the same for rows).
TEST_F(BundleTest, TilingPicturesHaveNoSeam) {
    int checked = 0;
    for (const auto& p : manifest().pictures()) {
        if (!p.hasFlag("tiles")) continue;
        ++checked;
        platform::Image image;
        ASSERT_TRUE(decodeBundlePicture(p.path, image));
        const int w = int(image.getWidth()), h = int(image.getHeight());
        const auto& px = image.getData();
        auto diff = [&](int x0, int y0, int x1, int y1) {
            double d = 0;
            for (int c = 0; c < 4; ++c)
                d +=
                    std::abs(int(px[(size_t(y0) * w + x0) * 4 + c]) - int(px[(size_t(y1) * w + x1) * 4 + c]));
            return d;
        };
        // Seam: across the wrap. Inner: the mean across every pair of neighbours inside.
        double seamX = 0, innerX = 0, seamY = 0, innerY = 0;
        for (int y = 0; y < h; ++y) {
            seamX += diff(w - 1, y, 0, y);
            for (int x = 0; x + 1 < w; ++x) innerX += diff(x, y, x + 1, y) / (w - 1);
        }
        for (int x = 0; x < w; ++x) {
            seamY += diff(x, h - 1, x, 0);
            for (int y = 0; y + 1 < h; ++y) innerY += diff(x, y, x, y + 1) / (h - 1);
        }
        EXPECT_LE(seamX, 2 * innerX + w) << p.path << " has a vertical seam";
        EXPECT_LE(seamY, 2 * innerY + h) << p.path << " has a horizontal seam";
    }
    EXPECT_GT(checked, 0);
}
