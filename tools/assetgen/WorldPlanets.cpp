// outerplanets (.pvr): the avatar in outer space (with and without its shield, facing up) and
// every planet layer the outer-planet table names.
#include <cmath>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/DataFrameNames.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen {

namespace {

// The letter picks a palette, and any name outside the four gives 'x'. On a big planet 'x' also
// makes sphere() draw the star mark, so a misspelt family shows up as a bonus planet.
char familyLetter(const std::string& family) {
    if (family == "blue") return 'a';
    if (family == "green") return 'b';
    if (family == "purple") return 'c';
    if (family == "orange") return 'd';
    return 'x';
}

// The avatar seen from behind while flying: bell up, trailing tails below.
void flyer(Canvas& c, bool shield) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const t_palette& p = palette('j');
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outer two tails mirror each other through the sign of i. For i = 0 every sideways offset
    // but the line width drops out, so the middle tail hangs straight down.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w / 2 + i * w * 0.12, h * 0.5);
        cairo_curve_to(cr, w / 2 + i * w * 0.25, h * 0.68, w / 2 - i * w * 0.05, h * 0.8,
                       w / 2 + i * w * 0.16, h * 0.97);
        setColor(cr, p.main, 0.6);
        cairo_set_line_width(cr, i == 0 ? w * 0.11 : w * 0.08);
        // Keeping the path lets the thin light line run along the same curve as the wide one under
        // it.
        cairo_stroke_preserve(cr);
        setColor(cr, p.light, 0.8);
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
    }
    // The bell is painted after the tails and so covers them where they meet. The restore below
    // undoes this shift, because the shield is placed in plain canvas coordinates.
    cairo_translate(cr, w / 2, h * 0.42);
    world::jellyBell(cr, w * 0.36, p, 0.2, false);
    cairo_restore(cr);
    if (shield) {
        const double r = w * 0.47;
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.6, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.9, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.85, 0.6, 0.95, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 1, 1, 0.8);
        cairo_set_source(cr, g);
        // cairo_set_source holds its own reference to the pattern, so this gives up just the local
        // one and the fill still works.
        cairo_pattern_destroy(g);
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3;
            // Arcs of 0.6 radians start every 1.05, leaving gaps of about 0.45. The fill and each
            // stroke clear the path; otherwise cairo would join one arc to the next with a
            // straight line.
            cairo_arc(cr, w / 2, h / 2, r * 0.92, a, a + 0.6);
            setColor(cr, {1, 1, 1}, 0.7);
            cairo_set_line_width(cr, w * 0.025);
            cairo_stroke(cr);
        }
    }
}

// A planet sphere: banded surface in the family's colours, lit from the upper left, with an
// atmosphere rim. Small planets (16) are plain rocky pebbles.
void sphere(Canvas& c, char family, bool small, uint32_t seed) {
    // The factor 0.86 leaves room for the atmosphere, which ends at 1.14 radii: on a canvas 150
    // wide r is 64.5 and the glow stops at about 73.5, just inside the 75 available.
    const double s = c.width(), r = s / 2 * (small ? 0.9 : 0.86), cx = s / 2, cy = s / 2;
    const t_palette& p = small ? palette('x') : palette(family);
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double dx = (x - cx) / r, dy = (y - cy) / r, d2 = dx * dx + dy * dy;
        if (d2 > 1.0) {
            // Atmosphere outside the disc.
            const double d = std::sqrt(d2);
            const double a = small ? 0 : std::max(0.0, 1 - (d - 1) / 0.14);
            rgba[0] = p.glow.r;
            rgba[1] = p.glow.g;
            rgba[2] = p.glow.b;
            rgba[3] = 0.55 * a * a;
            return;
        }
        // Height of the unit sphere towards the viewer, 1 in the middle and 0 at the rim. The
        // early return above keeps the root's argument from going negative.
        const double z = std::sqrt(1 - d2);
        // Surface bands that wrap around the sphere, warped by noise.
        const double lat = dy, lon = std::atan2(dx, z);
        // The offsets keep both noise coordinates positive: lon lies within a quarter turn either
        // way and lat within -1 to 1, so they run from about 7.3 to 16.7 and from 3 to 9.
        const double n = tilingFbm((lon + 4) * 3, (lat + 2) * 3, 64, 4, seed);
        const double band = 0.5 + 0.5 * std::sin(lat * (small ? 5 : 9) + n * 5);
        Rgb col = mix(p.deep, p.main, 0.35 + 0.5 * band);
        col = mix(col, p.light, std::pow(n, 3) * (small ? 0.3 : 0.9));
        // Light from the upper left; a soft terminator, and a rim of atmosphere.
        const double light = std::clamp(-0.5 * dx - 0.55 * dy + 0.68 * z, 0.0, 1.0);
        // The unlit side keeps a quarter of its colour instead of going black. In the middle of
        // the disc light is 0.68, which gives 0.76.
        col = mix(darken(col, 0.75), col, 0.25 + 0.75 * light);
        // The cube holds this tint close to the rim: at z = 0.5 a big planet gets about 0.09 of
        // it, at z = 0 the full 0.7.
        col = mix(col, lighten(p.glow, 0.3), std::pow(1 - z, 3) * (small ? 0.2 : 0.7));
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        // (1 - d) * r is the distance in from the edge, so the disc turns opaque two thirds of a
        // unit inside it.
        rgba[3] = std::clamp((1 - std::sqrt(d2)) * r * 1.5, 0.0, 1.0);
    });
    if (small) {
        glow(c.cr(), cx - r * 0.35, cy - r * 0.35, r * 0.45, {1, 1, 1}, 0.5);
    } else if (family == 'x') {
        // The bonus planet wears a golden star mark.
        starPath(c.cr(), cx, cy, 5, r * 0.38, r * 0.16, 0);
        setColor(c.cr(), rgb255(255, 236, 90), 0.85);
        cairo_fill_preserve(c.cr());
        setColor(c.cr(), rgb255(255, 255, 220), 0.9);
        cairo_set_line_width(c.cr(), 1.5);
        cairo_stroke(c.cr());
    }
}

// A turning layer of translucent cloud streaks over the sphere (same radius).
void clouds(Canvas& c, char family, uint32_t seed) {
    // Must use the same 0.86 as a big sphere, or the clouds would not end at the planet's edge.
    const double s = c.width(), r = s / 2 * 0.86, cx = s / 2, cy = s / 2;
    const t_palette& p = palette(family);
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double dx = (x - cx) / r, dy = (y - cy) / r, d = std::sqrt(dx * dx + dy * dy);
        if (d > 1) {
            rgba[3] = 0;
            return;
        }
        const double a = std::atan2(dy, dx);
        // The angle term runs from 4 to 12, a span of 8 that equals the noise period, so the
        // streaks join up where atan2 jumps from pi to -pi.
        const double n = tilingFbm((a / (2 * M_PI) + 1) * 8, d * 6, 8, 4, seed);
        // Noise under 0.45 leaves clear sky. A value of 0.725 gives 0.5 to the power 1.5, about
        // 0.35.
        const double streak = std::pow(std::max(0.0, n - 0.45) / 0.55, 1.5);
        const Rgb col = lighten(p.light, 0.4);
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = streak * 0.75 * std::clamp((1 - d) * 8, 0.0, 1.0);
    });
}

// A halo around the sphere: a soft glow ring, clear in the middle.
void halo(Canvas& c, char family) {
    const double s = c.width(), cx = s / 2, cy = s / 2;
    // With s = 192 this is 64.5, the radius sphere() gets on a canvas 150 wide. The halo fits its
    // planet while the two sizes keep that ratio.
    const double r0 = 75 * s / 192 * 0.86;  // the sphere's radius on this canvas
    const t_palette& p = palette(family);
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double d = std::hypot(x - cx, y - cy);
        // k is 0 at the sphere's edge, 1 at the canvas side and negative over the planet. Outside,
        // the alpha reaches zero at k = 1, so the glow is not cut off square.
        const double k = (d - r0) / (s / 2 - r0);
        double a = k < 0 ? std::exp(-k * k * 60) * 0.6 : std::exp(-k * 3.2) * (1 - std::clamp(k, 0.0, 1.0));
        a = std::clamp(a, 0.0, 1.0) * 0.8;
        rgba[0] = p.glow.r;
        rgba[1] = p.glow.g;
        rgba[2] = p.glow.b;
        rgba[3] = a;
    });
    // A few orbiting motes.
    Random rnd(uint32_t(family) * 31);
    for (int i = 0; i < 10; ++i) {
        const double a = rnd.range(0, 2 * M_PI), d = r0 * rnd.range(1.08, 1.22);
        glow(c.cr(), cx + d * std::cos(a), cy + d * std::sin(a), rnd.range(1.5, 3.5), lighten(p.light, 0.5),
             0.9);
    }
}

void generatePlanets(Context& ctx) {
    SheetBuilder sheet("outerplanets", {.pvr = true, .powerOfTwo = true});
    sheet.add("main_out_fly.png", 40, 56, [](Canvas& c, double) { flyer(c, false); });
    sheet.add("main_out_fly_sh.png", 56, 56, [](Canvas& c, double) { flyer(c, true); });
    for (const auto& planet : dataframes::kPlanets) {
        const char family = familyLetter(planet.family);
        // The type number decides the size class and also seeds the noise, so a planet keeps its
        // pattern from run to run.
        const bool small = planet.type >= 20000;
        const uint32_t seed = uint32_t(planet.type);
        sheet.add(planet.base.name, planet.base.size, planet.base.size,
                  [=](Canvas& c, double) { sphere(c, family, small, seed); });
        for (const auto& layer : planet.overlays) {
            // An overlay slot may be unused, and a std::string must not be built from a null
            // pointer.
            if (!layer.name) continue;
            const std::string name = layer.name;
            // The name is tested before the size, so a small planet's halo layer gets a halo and
            // its other layers get the sparkle below.
            if (name.find("halo") != std::string::npos) {
                sheet.add(name, layer.size, layer.size, [=](Canvas& c, double) { halo(c, family); });
            } else if (small) {
                sheet.add(name, layer.size, layer.size, [](Canvas& c, double) {
                    const double s = c.width();
                    starPath(c.cr(), s * 0.38, s * 0.36, 4, s * 0.34, s * 0.07, 0);
                    setColor(c.cr(), {1, 1, 1}, 0.9);
                    cairo_fill(c.cr());
                });
            } else {
                // The shifted seed keeps the clouds from repeating the noise of the surface under
                // them.
                sheet.add(name, layer.size, layer.size,
                          [=](Canvas& c, double) { clouds(c, family, seed + 3); });
            }
        }
    }
    sheet.write(ctx);
}

const ModuleRegistrar kRegistrar("world_planets", &generatePlanets);

}  // namespace

}  // namespace assetgen
