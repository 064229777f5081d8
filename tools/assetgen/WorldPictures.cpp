// The world's single pictures: full-window overlays, particle dots, the tiling deep-sea
// backdrop, the strip textures and the inner-stage floors.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/DataFrameNames.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/PictureWriter.h"

namespace assetgen {

namespace {

void solid(Canvas& c, Rgb color, double alpha) {
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    setColor(c.cr(), color, alpha);
    cairo_paint(c.cr());
}

// A soft white dot; particles tint it.
void softDot(Canvas& c, double hardness, double sparkle) {
    const double r = c.width() / 2;
    glow(c.cr(), r, r, r, {1, 1, 1}, 1.0, hardness);
    if (sparkle > 0) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        setGlow(cr, r, r, r, {1, 1, 1}, sparkle, 0.1);
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, r, r);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_scale(cr, 1, 0.12);
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void fire(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2;
    glow(cr, r, r, r, rgb255(255, 120, 30), 0.85, 0.0);
    glow(cr, r, r, r * 0.7, rgb255(255, 190, 80), 0.9, 0.1);
    glow(cr, r, r, r * 0.38, rgb255(255, 250, 225), 1.0, 0.3);
}

// Deep water with drifting light clouds and a starfield; every feature wraps at the edges.
void deepSea(Canvas& c) {
    const double size = c.width();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double u = x / size * 4, v = y / size * 4;
        const double cloud = tilingFbm(u, v, 4, 5, 11);
        const double vein = tilingFbm(u * 2 + 3.1, v * 2 + 1.7, 8, 4, 23);
        const double band = std::pow(std::max(0.0, cloud - 0.42) / 0.58, 1.6);
        const double teal = std::pow(std::max(0.0, vein - 0.55) / 0.45, 2.0);
        Rgb base = rgb255(3, 8, 22);
        Rgb col = mix(base, rgb255(14, 42, 86), band);
        col = mix(col, rgb255(30, 110, 130), teal * 0.45);
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = 1;
    });
    cairo_t* cr = c.cr();
    Random rnd(0xdeea5ea);
    for (int i = 0; i < 260; ++i) {
        const double x = rnd.range(0, size), y = rnd.range(0, size);
        const double big = rnd.next();
        const double r = big > 0.97  ? rnd.range(2.5, 4.5)
                         : big > 0.8 ? rnd.range(1.2, 2.2)
                                     : rnd.range(0.5, 1.1);
        const Rgb tint =
            mix({1, 1, 1}, big > 0.5 ? rgb255(150, 220, 255) : rgb255(255, 230, 200), rnd.next() * 0.6);
        const double a = rnd.range(0.35, 1.0);
        // Draw the star and its copies across the edges so the tile has no seam.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const double px = x + dx * size, py = y + dy * size;
                if (px < -12 || py < -12 || px > size + 12 || py > size + 12) continue;
                glow(cr, px, py, r * 3, tint, a * 0.35);
                glow(cr, px, py, r, {1, 1, 1}, a, 0.4);
            }
    }
}

// A strip texture: a bright core across x, soft edges, varying along y with period = height.
void strip(Canvas& c, Rgb core, Rgb edge, double flicker, uint32_t seed) {
    const double w = c.width(), h = c.height();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double across = std::abs(x / w * 2 - 1);  // 0 centre, 1 edge
        const double wob = flicker * (tilingNoise(0.5, y / h * 6, 6, seed) - 0.5);
        const double d = std::clamp(across + wob * 0.5, 0.0, 1.0);
        const double coreA = std::exp(-d * d * 18);
        const double haloA = std::exp(-d * d * 3.5) * (1 - d);
        Rgb col = mix(edge, core, coreA);
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = std::clamp(coreA + haloA * 0.7, 0.0, 1.0);
    });
}

// An inner-stage floor: a dark tinted disc, its rim at 400 (under the rings), its edge at 500.
void floorDisc(Canvas& c, const t_palette& p, uint32_t seed) {
    const double size = c.width(), mid = size / 2;
    // Drawn for the phone's size; the tablet twin scales every length with the picture.
    const double unit = size / dataframes::kFloorSize;
    const double rim = 400.0 * unit, edge = 500.0 * unit;
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double dx = x - mid, dy = y - mid;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double a = std::atan2(dy, dx);
        const double n = tilingFbm(x / size * 8, y / size * 8, 64, 5, seed);
        // Caustic web: thin bright lines where two noises cross the middle.
        const double w1 = tilingFbm(x / size * 14 + 5, y / size * 14, 128, 3, seed + 7);
        const double caustic = std::exp(-std::pow((w1 - 0.5) * 22, 2)) * 0.5;
        const double ringWave = 0.5 + 0.5 * std::cos(r / rim * M_PI * 9 + n * 3);
        const double centre = std::exp(-std::pow(r / (rim * 0.55), 2));
        // Dark enough that the light creatures on it stand out.
        Rgb col = mix(darken(p.deep, 0.7), darken(p.deep, 0.25), 0.3 + 0.4 * n);
        col = mix(col, p.main, 0.06 * ringWave + 0.14 * centre + 0.25 * caustic * (1 - r / edge * 0.6));
        // Glowing rim where the rings stand, and a darker band beyond it towards the edge.
        const double rimGlow = std::exp(-std::pow((r - rim) / (14 * unit), 2));
        col = mix(col, p.light, rimGlow * (0.25 + 0.1 * std::sin(a * 24)));
        const double outer = std::clamp((r - rim) / (edge - rim), 0.0, 1.0);
        col = darken(col, outer * 0.45);
        const double alpha = std::clamp((edge + 10 * unit - r) / (10 * unit), 0.0, 1.0);
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = alpha;
    });
    cairo_t* cr = c.cr();
    Random rnd(seed * 77 + 5);
    for (int i = 0; i < 140; ++i) {
        const double r = std::sqrt(rnd.next()) * rim * 0.97, a = rnd.range(0, 2 * M_PI);
        const double s = rnd.range(1.5, 5) * unit;
        glow(cr, mid + r * std::cos(a), mid + r * std::sin(a), s * 3, p.glow, rnd.range(0.08, 0.25));
        glow(cr, mid + r * std::cos(a), mid + r * std::sin(a), s, p.light, rnd.range(0.2, 0.55), 0.3);
    }
}

void generateWorldPictures(Context& ctx) {
    // Overlays bigger than any window (570 x 320 points), in case a rectangle is not clamped.
    writePicture(ctx, "blackTex.png", 1024, 512, [](Canvas& c, double) { solid(c, {0, 0, 0}, 1); });
    writePicture(ctx, "whiteTex.png", 1024, 512, [](Canvas& c, double) { solid(c, {1, 1, 1}, 1); });
    writePicture(ctx, "emptyTex.png", 512, 512, [](Canvas& c, double) { solid(c, {0, 0, 0}, 0); });
    writePicture(ctx, "fire.png", 64, 64, [](Canvas& c, double) { fire(c); }, {.flags = {"additive"}});
    writePicture(ctx, "burst_dot.png", 32, 32, [](Canvas& c, double) { softDot(c, 0.15, 0); },
                 {.flags = {"additive"}});
    writePicture(ctx, "ptc_planetgone.png", 32, 32, [](Canvas& c, double) { softDot(c, 0.05, 0.7); },
                 {.flags = {"additive"}});
    writePicture(ctx, "deepsea_bg.pvr", 512, 512, [](Canvas& c, double) { deepSea(c); },
                 {.hd = true, .flags = {"pot", "tiles"}});
    writePicture(ctx, "lighting1.png", 32, 64,
                 [](Canvas& c, double) {
                     strip(c, {1, 1, 1}, rgb255(150, 120, 255), 0.6, 3);
                 },
                 {.hd = true, .flags = {"pot", "additive", "tiles"}});
    writePicture(ctx, "power_light.png", 32, 64,
                 [](Canvas& c, double) {
                     strip(c, {1, 1, 1}, rgb255(120, 220, 255), 0.45, 9);
                 },
                 {.hd = true, .flags = {"pot", "additive", "tiles"}});
    writePicture(ctx, "trail1.png", 16, 16,
                 [](Canvas& c, double) {
                     strip(c, {1, 1, 1}, {1, 1, 1}, 0.0, 1);
                 },
                 {.hd = true, .flags = {"pot", "additive", "tiles"}});

    // The floors are large; draw them side by side.
    const auto& stages = dataframes::kStages;
    const size_t count = sizeof stages / sizeof stages[0];
    parallelFor(count, [&](size_t i) {
        const auto& s = stages[i];
        const char family = std::string(s.family) == "blue"     ? 'a'
                            : std::string(s.family) == "green"  ? 'b'
                            : std::string(s.family) == "purple" ? 'c'
                            : std::string(s.family) == "orange" ? 'd'
                                                                : 'x';
        writePicture(ctx, s.floor, dataframes::kFloorSize, dataframes::kFloorSize,
                     [&](Canvas& c, double) { floorDisc(c, palette(family), uint32_t(s.stage)); },
                     {.hd = true, .flags = {"pot"}});
    });
}

const ModuleRegistrar kRegistrar("world_pictures", &generateWorldPictures);

}  // namespace

}  // namespace assetgen
