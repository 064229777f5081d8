// normalBlend01 (.png): the world's normally blended sprites: the avatar's head, babies, eggs,
// items, stars, the bonus planet's pieces, ambient jellies, monsters, bosses and the queen, and
// the data-driven obstacles, filters and inner-stage rings of DataFrameNames.h.
// Facing: babies +x (head at 80 % of the width); the avatar, every monster head, segment and
// queen part -x; bullets and arrows up.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/DataFrameNames.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/Text.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

// Builds a frame name with a two-digit number: "baby_a" and 3 give baby_a_03.png. snprintf stays
// within the 80 bytes, so a stem too long for them would be cut and lose its extension.
std::string numbered(const std::string& stem, int i) {
    char name[80];
    std::snprintf(name, sizeof name, "%s_%02d.png", stem.c_str(), i);
    return name;
}

// --- avatar, babies, eggs ---------------------------------------------------------------------

void mainHead(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    glow(cr, w * 0.4, h / 2, w * 0.5, palette('j').glow, 0.5);
    cairo_translate(cr, w * 0.56, h / 2);
    cairo_rotate(cr, -M_PI / 2);  // crown towards -x
    // In a 32 x 32 frame the radius is 12.8 around x = 17.92, so the crown reaches about x = 4.5
    // and the frills end near x = 25. The rotation turns the hanging frills to +x, behind the
    // head.
    world::jellyBell(cr, h * 0.4, palette('j'), 0, true);
}

// Draws one egg in the colours of the matching baby kind, with the unborn babies as small faces.
// The shell's fill comes first, then the babies, then the outline and a highlight, so the babies
// do not cover the edge.
void egg(Canvas& c, int kind, int babies) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.53;
    const double rx = w * 0.42, ry = h * 0.44;
    const t_palette& p = world::babyPalette(kind);
    glow(cr, cx, cy, std::max(rx, ry) * 1.15, p.glow, 0.35);
    auto shell = [&] {
        // The shell is needed twice, because cairo_fill consumes the path and the outline is
        // stroked after the babies are painted. Its widest point lies at cy + 0.25 ry, which makes
        // the lower half the fuller one.
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - ry);
        cairo_curve_to(cr, cx + rx * 0.75, cy - ry, cx + rx, cy - ry * 0.1, cx + rx, cy + ry * 0.25);
        cairo_curve_to(cr, cx + rx, cy + ry * 0.8, cx + rx * 0.55, cy + ry, cx, cy + ry);
        cairo_curve_to(cr, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.8, cx - rx, cy + ry * 0.25);
        cairo_curve_to(cr, cx - rx, cy - ry * 0.1, cx - rx * 0.75, cy - ry, cx, cy - ry);
        cairo_close_path(cr);
    };
    shell();
    // The inner circle is moved up and to the left of the outer one, which puts the bright spot
    // off centre. The shell is thinnest at the middle stop, with opacity 0.6, and denser again
    // towards the edge.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, rx * 0.1, cx, cy, ry * 1.05);
    const Rgb pearl = lighten(p.light, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, pearl.r, pearl.g, pearl.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, p.main.r, p.main.g, p.main.b, 0.85);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // The babies curled inside.
    for (int k = 0; k < babies; ++k) {
        // A single baby sits on the egg's axis; two or three stand evenly around a small circle,
        // turned by 0.6 radians so that they do not line up with the axes. With three the angles
        // are about 0.6, 2.7 and 4.8.
        const double a = kTau * k / std::max(babies, 1) + 0.6;
        const double d = babies == 1 ? 0 : rx * 0.38;
        const double bx = cx + std::cos(a) * d, by = cy + ry * 0.1 + std::sin(a) * d * 0.9;
        // In the 31 x 35 egg with three babies rx is 13.02, so each baby has radius 3.5 at
        // distance 4.9 and reaches about 8.5 from the middle, well inside the shell.
        const double br = rx * (babies == 1 ? 0.36 : 0.27);
        glow(cr, bx, by, br * 1.8, p.glow, 0.6);
        cairo_arc(cr, bx, by, br, 0, kTau);
        setBodyShade(cr, bx, by, br, p, 0.95);
        cairo_fill(cr);
        for (int s = -1; s <= 1; s += 2) {
            // The eyes sit side by side because these babies face the viewer, unlike the swimmers,
            // which look along +x. The pupil is set slightly lower than the white, so the gaze
            // goes down.
            cairo_arc(cr, bx + s * br * 0.38, by - br * 0.15, br * 0.2, 0, kTau);
            setColor(cr, {1, 1, 1}, 1);
            cairo_fill(cr);
            cairo_arc(cr, bx + s * br * 0.38, by - br * 0.1, br * 0.11, 0, kTau);
            setColor(cr, darken(p.deep, 0.5), 1);
            cairo_fill(cr);
        }
    }
    shell();
    setColor(cr, lighten(p.light, 0.6), 0.9);
    cairo_set_line_width(cr, std::max(0.8, w * 0.04));
    cairo_stroke(cr);
    ellipsePath(cr, cx - rx * 0.4, cy - ry * 0.5, rx * 0.18, ry * 0.12);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
}

// --- items --------------------------------------------------------------------------------------

void orb(cairo_t* cr, double m, Rgb tint) {
    // m is half the frame's width and serves as both the centre and the unit of length, so item()
    // places its symbols in the same terms. The disc ends at 0.8 m, which leaves the outer part of
    // the frame to the glow.
    glow(cr, m, m, m, tint, 0.45);
    cairo_arc(cr, m, m, m * 0.8, 0, kTau);
    cairo_pattern_t* g = cairo_pattern_create_radial(m - m * 0.25, m - m * 0.3, m * 0.05, m, m, m * 0.8);
    const Rgb deep = darken(tint, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, deep.r, deep.g, deep.b, 0.9);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(tint, 0.6), 0.95);
    cairo_set_line_width(cr, m * 0.08);
    cairo_stroke(cr);
}

void iconStroke(cairo_t* cr, double m, double width, Rgb col = {1, 1, 1}) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, darken(col, 0.8), 0.6);
    cairo_set_line_width(cr, m * width * 1.9);
    cairo_stroke_preserve(cr);
    setColor(cr, col, 1);
    cairo_set_line_width(cr, m * width);
    cairo_stroke(cr);
}

// A known kind paints a tinted orb and its own symbol, and the highlight at the end is shared. A
// kind that matches no branch gets the highlight alone, so a new name in generateNormal() needs a
// branch here. The frame is taken to be square, as just the width is read.
void item(Canvas& c, const std::string& kind) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    if (kind == "shock") {
        orb(cr, m, rgb255(60, 200, 255));
        // The rings have radii of 0.17, 0.34 and 0.51 m and go into one path, so a single
        // iconStroke() call outlines them together.
        for (int k = 1; k <= 3; ++k) cairo_arc(cr, m, m, m * 0.17 * k, 0, kTau);
        iconStroke(cr, m, 0.08);
    } else if (kind == "ice") {
        orb(cr, m, rgb255(120, 200, 255));
        for (int k = 0; k < 6; ++k) {
            // The first arm points straight up and the others follow in steps of 60 degrees. Each
            // carries two barbs that leave it at 0.33 m, turned 0.8 radians to either side of its
            // direction.
            const double a = kTau * k / 6 - M_PI / 2;
            cairo_move_to(cr, m, m);
            cairo_line_to(cr, m + std::cos(a) * m * 0.55, m + std::sin(a) * m * 0.55);
            for (int s = -1; s <= 1; s += 2) {
                const double bx = m + std::cos(a) * m * 0.33, by = m + std::sin(a) * m * 0.33;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(a + s * 0.8) * m * 0.18,
                              by + std::sin(a + s * 0.8) * m * 0.18);
            }
        }
        iconStroke(cr, m, 0.08);
    } else if (kind == "light") {
        orb(cr, m, rgb255(150, 120, 255));
        cairo_move_to(cr, m + m * 0.12, m - m * 0.58);
        cairo_line_to(cr, m - m * 0.28, m + m * 0.06);
        cairo_line_to(cr, m + m * 0.02, m + m * 0.06);
        cairo_line_to(cr, m - m * 0.12, m + m * 0.58);
        cairo_line_to(cr, m + m * 0.3, m - m * 0.1);
        cairo_line_to(cr, m + m * 0.0, m - m * 0.1);
        cairo_close_path(cr);
        setColor(cr, rgb255(255, 245, 140), 1);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 1);
        cairo_set_line_width(cr, m * 0.05);
        cairo_stroke(cr);
    } else if (kind == "bomb") {
        orb(cr, m, rgb255(255, 110, 50));
        cairo_arc(cr, m - m * 0.05, m + m * 0.08, m * 0.36, 0, kTau);
        setColor(cr, rgb255(40, 30, 40), 1);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, m * 0.06);
        cairo_stroke(cr);
        cairo_move_to(cr, m + m * 0.18, m - m * 0.22);
        // The fuse ends at (0.42, -0.55) in units of m from the centre, and the spark's glow is
        // centred almost on that point, so the two have to move together.
        cairo_curve_to(cr, m + m * 0.3, m - m * 0.45, m + m * 0.45, m - m * 0.35, m + m * 0.42, m - m * 0.55);
        iconStroke(cr, m, 0.07, rgb255(255, 230, 180));
        glow(cr, m + m * 0.42, m - m * 0.57, m * 0.22, rgb255(255, 240, 120), 1, 0.3);
    } else if (kind == "darts") {
        orb(cr, m, rgb255(70, 220, 160));
        for (int k = -1; k <= 1; ++k) {
            // The darts fan out around straight up, 0.45 radians or about 26 degrees apart. Tail
            // and tip use the same angle with opposite signs, so the three shafts cross near the
            // middle, 0.1 m below the centre.
            const double a = -M_PI / 2 + k * 0.45;
            const double x0 = m - std::cos(a) * m * 0.45, y0 = m - std::sin(a) * m * 0.45 + m * 0.1;
            const double x1 = m + std::cos(a) * m * 0.5, y1 = m + std::sin(a) * m * 0.5 + m * 0.1;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            // A turn of 2.6 radians from the heading points almost backwards, so the two short
            // lines form the barbs of the dart's head. They share the tip (x1, y1).
            cairo_move_to(cr, x1 + std::cos(a + 2.6) * m * 0.2, y1 + std::sin(a + 2.6) * m * 0.2);
            cairo_line_to(cr, x1, y1);
            cairo_line_to(cr, x1 + std::cos(a - 2.6) * m * 0.2, y1 + std::sin(a - 2.6) * m * 0.2);
        }
        iconStroke(cr, m, 0.07);
    } else if (kind == "net") {
        orb(cr, m, rgb255(90, 230, 120));
        // The diagonals run across the whole frame and the clip trims them to the circle. It has
        // to be undone before the ring is stroked, or the outer half of that line would be cut
        // away.
        cairo_save(cr);
        cairo_arc(cr, m, m, m * 0.55, 0, kTau);
        cairo_clip(cr);
        // Seven lines lean each way, 0.2 m apart along x. cairo_clip has consumed the circle, so
        // the path starts empty here and the circle is added again for the ring.
        for (int k = -3; k <= 3; ++k) {
            cairo_move_to(cr, m + k * m * 0.2 - m, m - m);
            cairo_line_to(cr, m + k * m * 0.2 + m, m + m);
            cairo_move_to(cr, m + k * m * 0.2 + m, m - m);
            cairo_line_to(cr, m + k * m * 0.2 - m, m + m);
        }
        iconStroke(cr, m, 0.05);
        cairo_restore(cr);
        cairo_arc(cr, m, m, m * 0.55, 0, kTau);
        iconStroke(cr, m, 0.06);
    } else if (kind == "shield") {
        orb(cr, m, rgb255(80, 150, 255));
        cairo_move_to(cr, m, m - m * 0.52);
        // The second control point equals the end point, so the shoulder stays a sharp corner. The
        // left side repeats the same numbers mirrored and in reverse order; a change to one side
        // has to be made on the other too.
        cairo_curve_to(cr, m + m * 0.25, m - m * 0.4, m + m * 0.45, m - m * 0.42, m + m * 0.45, m - m * 0.42);
        cairo_curve_to(cr, m + m * 0.45, m + m * 0.1, m + m * 0.3, m + m * 0.38, m, m + m * 0.55);
        cairo_curve_to(cr, m - m * 0.3, m + m * 0.38, m - m * 0.45, m + m * 0.1, m - m * 0.45, m - m * 0.42);
        cairo_curve_to(cr, m - m * 0.45, m - m * 0.42, m - m * 0.25, m - m * 0.4, m, m - m * 0.52);
        cairo_close_path(cr);
        setColor(cr, rgb255(200, 230, 255), 1);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 1);
        cairo_set_line_width(cr, m * 0.06);
        cairo_stroke(cr);
        cairo_move_to(cr, m, m - m * 0.35);
        cairo_line_to(cr, m, m + m * 0.35);
        cairo_move_to(cr, m - m * 0.3, m - m * 0.1);
        cairo_line_to(cr, m + m * 0.3, m - m * 0.1);
        setColor(cr, rgb255(60, 120, 220), 1);
        cairo_set_line_width(cr, m * 0.09);
        cairo_stroke(cr);
    } else if (kind == "life") {
        orb(cr, m, rgb255(255, 90, 150));
        cairo_move_to(cr, m, m + m * 0.45);
        cairo_curve_to(cr, m - m * 0.75, m - m * 0.05, m - m * 0.35, m - m * 0.65, m, m - m * 0.25);
        cairo_curve_to(cr, m + m * 0.35, m - m * 0.65, m + m * 0.75, m - m * 0.05, m, m + m * 0.45);
        cairo_close_path(cr);
        setColor(cr, rgb255(255, 120, 160), 1);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 1);
        cairo_set_line_width(cr, m * 0.07);
        cairo_stroke(cr);
    } else if (kind == "mace") {
        orb(cr, m, rgb255(255, 180, 50));
        // The handle is stroked before the spiked head, so the head covers its upper end.
        cairo_move_to(cr, m - m * 0.45, m + m * 0.45);
        cairo_line_to(cr, m - m * 0.05, m + m * 0.05);
        iconStroke(cr, m, 0.07);
        starPath(cr, m + m * 0.12, m - m * 0.12, 8, m * 0.42, m * 0.24, 0);
        setColor(cr, rgb255(255, 225, 130), 1);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 1);
        cairo_set_line_width(cr, m * 0.05);
        cairo_stroke(cr);
    }
    ellipsePath(cr, m - m * 0.32, m - m * 0.45, m * 0.2, m * 0.1);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
}

// --- stars and the bonus planet -------------------------------------------------------------

void star(Canvas& c, Rgb col, bool colourless) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    // colourless lowers the opacity of glow, fill and border together, so the grey star looks
    // faint and see-through while its shape stays that of the coloured ones.
    glow(cr, m, m, m, col, colourless ? 0.2 : 0.55);
    starPath(cr, m, m + m * 0.05, 5, m * 0.82, m * 0.38, 0);
    cairo_pattern_t* g = cairo_pattern_create_radial(m - m * 0.2, m - m * 0.25, 0, m, m, m * 0.85);
    const Rgb light = lighten(col, 0.65), deep = darken(col, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, colourless ? 0.55 : 1);
    cairo_pattern_add_color_stop_rgba(g, 1, deep.r, deep.g, deep.b, colourless ? 0.45 : 1);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(col, 0.8), colourless ? 0.6 : 1);
    cairo_set_line_width(cr, m * 0.08);
    cairo_stroke(cr);
}

void bonusKey(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb gold = rgb255(255, 215, 60);
    glow(cr, m, m, m, gold, 0.6);
    starPath(cr, m, m + m * 0.04, 5, m * 0.86, m * 0.42, 0);
    setBodyShade(cr, m, m, m * 0.8, {rgb255(255, 255, 210), gold, rgb255(170, 110, 0), gold});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 0.85}, 1);
    cairo_set_line_width(cr, m * 0.06);
    cairo_stroke(cr);
    // A keyhole: the key that opens the bonus planet's heart.
    cairo_arc(cr, m, m - m * 0.05, m * 0.13, 0, kTau);
    // The slot is a second sub-path that overlaps the round hole. Both run clockwise on the
    // screen, so under Cairo's default winding rule the overlap stays filled; with one of them
    // reversed it would cancel out and leave a gap.
    cairo_move_to(cr, m - m * 0.07, m);
    cairo_line_to(cr, m + m * 0.07, m);
    cairo_line_to(cr, m + m * 0.1, m + m * 0.28);
    cairo_line_to(cr, m - m * 0.1, m + m * 0.28);
    cairo_close_path(cr);
    setColor(cr, rgb255(110, 60, 0), 0.9);
    cairo_fill(cr);
}

// The number is the index into bonusKinds in generateNormal(): 0 for nml, 1 for np, and any other
// value takes the third tint, used for sp. Eggs, opened shells, badges and bullets get their
// colour from here, so they match.
Rgb bonusEggTint(int type) {
    // Plain green, "N" orange, "P" red-orange: the bonus eggs' tints.
    return type == 0 ? rgb255(55, 247, 18) : type == 1 ? rgb255(249, 175, 0) : rgb255(254, 126, 0);
}

// Leaves an egg outline as the current path and paints nothing. Fill, clip and stroke each consume
// it, which is why bonusEgg() builds it three times. The curves have the same proportions as the
// shell in egg().
void eggShellPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.75, cy - ry, cx + rx, cy - ry * 0.1, cx + rx, cy + ry * 0.25);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.8, cx + rx * 0.55, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.8, cx - rx, cy + ry * 0.25);
    cairo_curve_to(cr, cx - rx, cy - ry * 0.1, cx - rx * 0.75, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

void bonusEgg(Canvas& c, int type, double phase) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.54;
    const Rgb tint = bonusEggTint(type);
    // Swings between 0 and 1 once per cycle: phase 0 gives 0.5, phase 0.25 gives 1. It drives the
    // opacity of the glow behind the egg and of the highlight on top.
    const double pulse = 0.5 + 0.5 * std::sin(phase * kTau);
    const double rx = w * 0.4, ry = h * 0.42;
    glow(cr, cx, cy, w * 0.5, tint, 0.3 + 0.3 * pulse);
    eggShellPath(cr, cx, cy, rx, ry);
    setBodyShade(cr, cx, cy, ry, {lighten(tint, 0.75), lighten(tint, 0.2), darken(tint, 0.45), tint});
    cairo_fill(cr);
    // Spots and bands can run past the shell, so they are drawn under a clip. The restore below
    // lifts it before the outline is stroked, which keeps the outer half of that line.
    cairo_save(cr);
    eggShellPath(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    if (type == 0) {
        Random rnd(7);
        for (int k = 0; k < 7; ++k) {
            // Drawn one by one: the order of a call's arguments is the compiler's choice.
            const double ax = cx + rnd.range(-rx, rx) * 0.8, ay = cy + rnd.range(-ry, ry) * 0.8;
            const double radius = w * rnd.range(0.04, 0.08);
            cairo_arc(cr, ax, ay, radius, 0, kTau);
            setColor(cr, lighten(tint, 0.8), 0.7);
            cairo_fill(cr);
        }
    } else {
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx - rx, cy + k * ry * 0.45 + ry * 0.15 * std::sin(phase * kTau));
            // Six steps of rx / 3 cross the egg from cx - rx to cx + rx, and odd and even points
            // lie 0.12 ry above and below the band's level in turn.
            for (int z = 1; z <= 6; ++z)
                cairo_line_to(cr, cx - rx + z * rx / 3, cy + k * ry * 0.45 + (z % 2 ? -1 : 1) * ry * 0.12);
        }
        setColor(cr, lighten(tint, 0.85), 0.8);
        cairo_set_line_width(cr, w * 0.05);
        cairo_stroke(cr);
        if (type == 2) {
            starPath(cr, cx, cy, 5, rx * 0.45, rx * 0.2, 0);
            setColor(cr, {1, 1, 0.9}, 0.95);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    eggShellPath(cr, cx, cy, rx, ry);
    setColor(cr, lighten(tint, 0.85), 0.95);
    cairo_set_line_width(cr, w * 0.035);
    cairo_stroke(cr);
    glow(cr, cx - rx * 0.35, cy - ry * 0.45, rx * 0.3, {1, 1, 1}, 0.5 + 0.4 * pulse);
}

void openShell(Canvas& c, int type) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.6;
    const Rgb tint = bonusEggTint(type);
    // Both halves use the same numbers with x multiplied by s, so they are mirror images. The turn
    // of s * 0.45 radians, about 26 degrees, tips each one outward around its own origin.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * w * 0.16, cy);
        cairo_rotate(cr, s * 0.45);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -h * 0.05);
        // The broken edge is a zigzag: odd steps rise by 0.07 h and even ones return to the base
        // level.
        for (int z = 0; z <= 5; ++z)
            cairo_line_to(cr, s * w * 0.25 * z / 5, -h * 0.05 + (z % 2 ? -h * 0.07 : 0));
        cairo_curve_to(cr, s * w * 0.28, h * 0.2, s * w * 0.1, h * 0.3, 0, h * 0.3);
        cairo_curve_to(cr, -s * w * 0.1, h * 0.3, -s * w * 0.05, h * 0.1, 0, -h * 0.05);
        cairo_close_path(cr);
        // The shade is set while the transform is active, so its centre is in the half's own
        // coordinates, unlike in bonusCentre(), which restores first.
        setBodyShade(cr, 0, h * 0.1, h * 0.3, {lighten(tint, 0.7), tint, darken(tint, 0.5), tint}, 0.95);
        cairo_fill_preserve(cr);
        setColor(cr, lighten(tint, 0.8), 0.9);
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void badge(Canvas& c, const std::string& text, Rgb tint) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The box is inset by 1 and its corner radius is half its height, so the ends are half
    // circles: a 30 x 20 badge gives a 28 x 18 box with radius 9.
    roundedRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    setBodyShade(cr, w / 2, h / 2, w / 2, {lighten(tint, 0.6), tint, darken(tint, 0.5), tint});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    t_font font{h * 0.72, true};
    // The size starts at 0.72 h, which is 14.4 for a badge 20 high, and fitSize() gets w - 6, here
    // 24, as the width for the text. Its result has to go into font before the text path is built.
    font.size = fitSize(cr, text, font, w - 6);
    textPathCentered(cr, text, font, w / 2, h / 2);
    setColor(cr, darken(tint, 0.75), 0.9);
    // The outline is stroked before the fill, so the white letters cover its inner half and keep
    // their full shape.
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1}, 1);
    cairo_fill(cr);
}

void bonusCentre(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb gold = rgb255(240, 210, 70), grey = rgb255(150, 150, 160);
    glow(cr, m, m, m, gold, open ? 0.6 : 0.35);
    if (!open) {
        // A closed shell of petals around the heart that holds the key.
        for (int k = 0; k < 10; ++k) {
            cairo_save(cr);
            cairo_translate(cr, m, m);
            cairo_rotate(cr, kTau * k / 10);
            cairo_move_to(cr, 0, -m * 0.2);
            cairo_curve_to(cr, m * 0.3, -m * 0.45, m * 0.2, -m * 0.85, 0, -m * 0.9);
            cairo_curve_to(cr, -m * 0.2, -m * 0.85, -m * 0.3, -m * 0.45, 0, -m * 0.2);
            // Cairo transforms points as they join the path, so the rotated petal stays in place
            // after this restore. The shading then works in frame coordinates, which gives the ten
            // petals one common gradient around the centre.
            cairo_restore(cr);
            setBodyShade(cr, m, m, m * 0.9, {lighten(grey, 0.6), grey, darken(grey, 0.6), gold}, 0.95);
            cairo_fill_preserve(cr);
            setColor(cr, lighten(gold, 0.4), 0.8);
            cairo_set_line_width(cr, m * 0.025);
            cairo_stroke(cr);
        }
        // The heart's radius of 0.32 m covers the petals' roots at 0.2 m, so it has to be drawn
        // after them.
        cairo_arc(cr, m, m, m * 0.32, 0, kTau);
        setBodyShade(cr, m, m, m * 0.32, {rgb255(255, 255, 200), gold, rgb255(120, 90, 0), gold});
        cairo_fill(cr);
    } else {
        // The petals flung open, light pouring out.
        for (int k = 0; k < 10; ++k) {
            cairo_save(cr);
            cairo_translate(cr, m, m);
            // The open petals are turned by a further 0.2 radians and lie between 0.55 and 0.98 m,
            // which clears the middle for the light painted after them.
            cairo_rotate(cr, kTau * k / 10 + 0.2);
            cairo_move_to(cr, 0, -m * 0.55);
            cairo_curve_to(cr, m * 0.2, -m * 0.65, m * 0.14, -m * 0.92, 0, -m * 0.98);
            cairo_curve_to(cr, -m * 0.14, -m * 0.92, -m * 0.2, -m * 0.65, 0, -m * 0.55);
            cairo_restore(cr);
            setColor(cr, grey, 0.85);
            cairo_fill_preserve(cr);
            setColor(cr, lighten(gold, 0.4), 0.8);
            cairo_set_line_width(cr, m * 0.02);
            cairo_stroke(cr);
        }
        glow(cr, m, m, m * 0.6, rgb255(255, 250, 200), 0.95, 0.3);
    }
}

void bullet(Canvas& c, Rgb col, bool piercing) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    glow(cr, w / 2, h * 0.35, w * 0.6, col, 0.5);
    cairo_move_to(cr, w / 2, 0.5);
    cairo_curve_to(cr, w * 0.95, h * 0.3, w * 0.75, h * 0.75, w / 2, h);
    cairo_curve_to(cr, w * 0.25, h * 0.75, w * 0.05, h * 0.3, w / 2, 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0.2);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    if (piercing) {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w * 0.68, h * 0.3);
        cairo_line_to(cr, w * 0.32, h * 0.3);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1}, 1);
        cairo_fill(cr);
    }
}

// --- ambient and monsters ------------------------------------------------------------------

void ambientJelly(Canvas& c, char family, bool front) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const t_palette& p = palette(family);
    const double alpha = front ? 0.75 : 0.4;
    // Tentacles and bell are drawn into a group and then painted once with alpha. Fading each part
    // on its own would make the places where they overlap denser than the rest. The group also
    // saves the state, so the translate and the line cap below end with it.
    cairo_push_group(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 7; ++k) {
        const double x = m + (k - 3) * m * 0.12;
        cairo_move_to(cr, x, m * 0.85);
        // sin(k) and cos(k) serve as fixed, uneven offsets, so the tentacles bend differently but
        // come out the same at each run. The ends spread further than the roots: 0.66 m from the
        // middle for the outer pair, against 0.36 m.
        cairo_curve_to(cr, x + m * 0.25 * std::sin(k), m * 1.2, x - m * 0.25 * std::cos(k), m * 1.5,
                       x + m * 0.1 * (k - 3), m * 1.92);
        setColor(cr, p.light, 0.5);
        cairo_set_line_width(cr, m * (front ? 0.035 : 0.05));
        cairo_stroke(cr);
    }
    // The bell's origin is at 0.8 m, so its rim lies near 0.86 m and covers the start of the
    // tentacles at 0.85 m. In a 128 x 128 frame m is 64 and the bell's radius about 33.
    cairo_translate(cr, m, m * 0.8);
    world::jellyBell(cr, m * 0.52, p, front ? 0.1 : 0.3, true);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void spawnCritter(Canvas& c, const t_palette& p, double phase, bool crowned) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Wiggling tail behind (+x), body at the front.
    cairo_move_to(cr, w * 0.5, h / 2);
    // The two control points swing in opposite directions, which bends the tail into an S. The tip
    // swings a third as far and 1 radian out of step, while the root stays fixed. Phase 1 would
    // equal phase 0, so the eighth frame leads back to the first.
    cairo_curve_to(cr, w * 0.7, h / 2 + h * 0.3 * std::sin(phase * kTau), w * 0.85,
                   h / 2 - h * 0.3 * std::sin(phase * kTau), w * 0.98,
                   h / 2 + h * 0.1 * std::sin(phase * kTau + 1));
    setColor(cr, p.main, 0.9);
    cairo_set_line_width(cr, h * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    // Squashing to 0.9 and shifting by 0.05 h keeps the head centred, as 0.05 + 0.9 / 2 = 0.5.
    // Style and seed are constants, so the head is the same in each frame and just the tail moves.
    cairo_translate(cr, 0, h * 0.05);
    cairo_scale(cr, 1, 0.9);
    world::monsterHead(cr, p, w * 0.62, h, 1, 9);
    cairo_restore(cr);
    if (crowned) {
        starPath(cr, w * 0.36, h * 0.14, 3, h * 0.14, h * 0.06, 0);
        setColor(cr, rgb255(255, 230, 90), 1);
        cairo_fill(cr);
    }
}

void queenBody(Canvas& c) {
    cairo_t* cr = c.cr();
    const t_palette& p = palette('x');
    // Style 2 supplies the body and face, and the golden points go on top afterwards. The constant
    // seed keeps the spines the same at each run.
    world::monsterHead(cr, p, c.width(), c.height(), 2, 99);
    // A crown along the back.
    const double w = c.width(), h = c.height();
    for (int k = 0; k < 3; ++k) {
        // The points stand at 0.48, 0.60 and 0.72 of the width, behind the eyes, and share one
        // path, so fill and border are applied once after the loop.
        const double x = w * (0.48 + 0.12 * k);
        cairo_move_to(cr, x - w * 0.05, h * 0.2);
        cairo_line_to(cr, x, h * 0.04);
        cairo_line_to(cr, x + w * 0.05, h * 0.2);
        cairo_close_path(cr);
    }
    setColor(cr, rgb255(255, 225, 80), 1);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(120, 90, 0), 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void queenBelly(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const t_palette& p = palette('x');
    ellipsePath(cr, w * 0.55, h / 2, w * 0.43, h * 0.42);
    setBodyShade(cr, w * 0.55, h / 2, w * 0.45,
                 {rgb255(255, 250, 200), rgb255(220, 200, 90), rgb255(90, 80, 40), p.glow}, 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(255, 240, 160), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The constant seed lays the nine pale dots out the same way each time. x, y and r are
    // separate declarators of one statement, so their numbers are drawn in that order.
    Random rnd(3);
    for (int k = 0; k < 9; ++k) {
        const double x = w * rnd.range(0.3, 0.85), y = h * rnd.range(0.25, 0.75),
                     r = h * rnd.range(0.07, 0.12);
        glow(cr, x, y, r * 2, rgb255(255, 240, 120), 0.5);
        cairo_arc(cr, x, y, r, 0, kTau);
        setColor(cr, rgb255(255, 250, 210), 0.9);
        cairo_fill(cr);
    }
}

void queenFin(Canvas& c) {
    // Root at the right edge's middle (the anchor), tip to the left.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const t_palette& p = palette('x');
    // The two curves run out to the tip at x = 0.5 and back. Closing the path then draws the
    // straight root edge on the frame's right border, between 0.35 and 0.65 h.
    cairo_move_to(cr, w, h * 0.35);
    cairo_curve_to(cr, w * 0.6, h * 0.02, w * 0.2, h * 0.1, 0.5, h * 0.45);
    cairo_curve_to(cr, w * 0.25, h * 0.7, w * 0.6, h * 0.95, w, h * 0.65);
    cairo_close_path(cr);
    setBodyShade(cr, w * 0.7, h / 2, w * 0.7, p, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.3), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Four rays leave the root and end at x = 0.10, 0.22, 0.34 and 0.46 w, each lower than the one
    // before. They are stroked as one path.
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, w * 0.98, h / 2);
        cairo_line_to(cr, w * (0.1 + 0.12 * k), h * (0.3 + 0.13 * k));
    }
    setColor(cr, rgb255(255, 240, 150), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void bossTip(Canvas& c, char family) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const t_palette& p = palette(family);
    // Families a and b have tips of their own and any other letter takes the last branch, which
    // generateNormal() uses for d.
    if (family == 'a') {
        // Stinger pointing back (+x).
        glow(cr, m, m, m, p.glow, 0.3);
        cairo_move_to(cr, m * 0.2, m * 0.55);
        cairo_line_to(cr, m * 1.95, m);
        cairo_line_to(cr, m * 0.2, m * 1.45);
        cairo_close_path(cr);
        setBodyShade(cr, m, m, m, p);
        cairo_fill(cr);
        world::segment(cr, p, m * 0.6, m, m * 0.5, 0.3);
    } else if (family == 'b') {
        world::segment(cr, p, m, m, m * 0.72, 0);
        for (int k = 0; k < 5; ++k) {
            const double a = kTau * k / 5;
            glow(cr, m + std::cos(a) * m * 0.4, m + std::sin(a) * m * 0.4, m * 0.2, p.light, 0.8);
        }
    } else {
        world::segment(cr, p, m, m, m * 0.68, 0.2);
        // The light is off centre at 1.3 m, towards +x, the rear side of a body that faces -x.
        glow(cr, m * 1.3, m, m * 0.55, rgb255(255, 150, 40), 0.9, 0.2);
    }
}

void iceBlock(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const Rgb ice = rgb255(170, 225, 255);
    // Corners as fractions of the frame's width, in order around the block. The facet lines below
    // repeat (0.2, 0.08), (0.95, 0.35), (0.35, 0.96) and (0.05, 0.7) as plain numbers, so a corner
    // moved here has to be moved there as well.
    const double pts[][2] = {{0.2, 0.08},  {0.75, 0.05}, {0.95, 0.35}, {0.88, 0.85},
                             {0.35, 0.96}, {0.05, 0.7},  {0.06, 0.3}};
    cairo_new_path(cr);
    for (const auto& pt : pts) cairo_line_to(cr, pt[0] * s, pt[1] * s);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, s, s);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.97, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, ice.r * 0.7, ice.g * 0.8, ice.b, 0.55);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    // Facets.
    cairo_move_to(cr, 0.2 * s, 0.08 * s);
    cairo_line_to(cr, 0.45 * s, 0.45 * s);
    cairo_line_to(cr, 0.95 * s, 0.35 * s);
    cairo_move_to(cr, 0.45 * s, 0.45 * s);
    cairo_line_to(cr, 0.35 * s, 0.96 * s);
    cairo_move_to(cr, 0.45 * s, 0.45 * s);
    cairo_line_to(cr, 0.05 * s, 0.7 * s);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, s * 0.015);
    cairo_stroke(cr);
}

void indicator(Canvas& c, Rgb col, bool boss) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    glow(cr, w / 2, h * 0.4, w * 0.55, col, 0.4);
    cairo_move_to(cr, w / 2, 1);
    cairo_line_to(cr, w * 0.95, h * 0.55);
    cairo_line_to(cr, w * 0.66, h * 0.55);
    cairo_line_to(cr, w * 0.66, h * 0.95);
    cairo_line_to(cr, w * 0.34, h * 0.95);
    cairo_line_to(cr, w * 0.34, h * 0.55);
    cairo_line_to(cr, w * 0.05, h * 0.55);
    cairo_close_path(cr);
    setBodyShade(cr, w / 2, h / 2, h * 0.6, {lighten(col, 0.6), col, darken(col, 0.5), col});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    if (boss) {
        // The sizes follow the width alone, so the marks stay round in the 30 x 15 frame: a white
        // disc of radius 4.2 with two dots of radius 1.2.
        cairo_arc(cr, w / 2, h * 0.52, w * 0.14, 0, kTau);
        setColor(cr, {1, 1, 1}, 1);
        cairo_fill(cr);
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, w / 2 + s * w * 0.055, h * 0.5, w * 0.04, 0, kTau);
            setColor(cr, rgb255(120, 0, 0), 1);
            cairo_fill(cr);
        }
    }
}

// --- obstacles, filters, rings ---------------------------------------------------------------

void coral(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb rock = rgb255(110, 120, 175), polyp = rgb255(255, 150, 190);
    // The same seed in each frame keeps the polyps in place; frame changes just their size and
    // turn.
    Random rnd(42);
    glow(cr, m, m, m, rgb255(150, 140, 255), 0.45);
    // Lumpy base.
    cairo_new_path(cr);
    for (int k = 0; k <= 14; ++k) {
        // The sine varies the radius between 0.50 and 0.74 m without taking random numbers, so the
        // base is lumpy yet equal in each frame and does not affect where the polyps fall.
        const double a = kTau * k / 14, r = m * (0.62 + 0.12 * std::sin(k * 2.3));
        cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setBodyShade(cr, m, m, m * 0.7, {lighten(rock, 0.5), rock, darken(rock, 0.5), rock});
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(200, 190, 255), 0.9);
    cairo_set_line_width(cr, m * 0.05);
    cairo_stroke(cr);
    // Polyps that open and close with the frame.
    const double open = 0.55 + 0.15 * frame;
    for (int k = 0; k < 9; ++k) {
        // The angle is drawn before the distance, and swapping them would move the polyps. r takes
        // no random number: it grows from 0.55 of 0.11 m at frame 0 to the full 0.11 m at frame 3.
        const double a = rnd.range(0, kTau), d = m * rnd.range(0.1, 0.55), r = m * 0.11 * open;
        const double x = m + std::cos(a) * d, y = m + std::sin(a) * d;
        glow(cr, x, y, r * 2.2, polyp, 0.5);
        starPath(cr, x, y, 6, r * 1.3, r * 0.5, frame * 0.2);
        setColor(cr, lighten(polyp, 0.4), 0.95);
        cairo_fill(cr);
    }
}

void urchin(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const t_palette& p = palette('c');
    // The spines grow by 0.06 m a frame, from 0.78 m to 0.96 m at frame 3. A frame number of 4
    // would give 1.02 m and cross the frame's edge.
    const double reach = 0.78 + 0.06 * frame;
    glow(cr, m, m, m, p.glow, 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 28; ++k) {
        // Odd spines are a fifth shorter and turned by 0.05 radians, which breaks up the even
        // spacing of the 28.
        const double a = kTau * k / 28 + (k % 2) * 0.05;
        const double len = m * (k % 2 ? reach * 0.8 : reach);
        // The spines start at 0.3 m, under the 0.38 m disc that is drawn after them, so no gap
        // shows at their base.
        cairo_move_to(cr, m + std::cos(a) * m * 0.3, m + std::sin(a) * m * 0.3);
        cairo_line_to(cr, m + std::cos(a) * len, m + std::sin(a) * len);
        setColor(cr, darken(p.main, 0.3), 0.95);
        cairo_set_line_width(cr, m * 0.06);
        cairo_stroke_preserve(cr);
        setColor(cr, p.light, 0.9);
        cairo_set_line_width(cr, m * 0.02);
        cairo_stroke(cr);
        glow(cr, m + std::cos(a) * len, m + std::sin(a) * len, m * 0.06, lighten(p.light, 0.5), 0.9);
    }
    cairo_arc(cr, m, m, m * 0.38, 0, kTau);
    setBodyShade(cr, m, m, m * 0.38, {p.light, p.main, darken(p.deep, 0.3), p.glow});
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        // The five spokes turn by 0.1 radians a frame, while the spines keep their angles and just
        // change length.
        const double a = kTau * k / 5 + frame * 0.1;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + std::cos(a) * m * 0.3, m + std::sin(a) * m * 0.3);
    }
    setColor(cr, lighten(p.light, 0.5), 0.6);
    cairo_set_line_width(cr, m * 0.03);
    cairo_stroke(cr);
}

void whirl(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const t_palette& p = palette('b');
    glow(cr, m, m, m, p.glow, 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Frames differ by this turn alone: the ten arms move on by 0.35 radians, about 20 degrees,
    // and keep their shape.
    const double spin = frame * 0.35;
    for (int k = 0; k < 10; ++k) {
        const double a0 = kTau * k / 10 + spin;
        cairo_new_path(cr);
        for (int s = 0; s <= 20; ++s) {
            // Along an arm the angle advances by 2.2 radians while the radius grows from 0.18 to
            // 0.90 m, which traces a spiral. The dark disc of 0.22 m drawn later covers the inner
            // ends.
            const double t = s / 20.0, a = a0 + t * 2.2, r = m * (0.18 + 0.72 * t);
            cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
        }
        setColor(cr, darken(p.main, 0.2), 0.85);
        cairo_set_line_width(cr, m * 0.09);
        cairo_stroke_preserve(cr);
        setColor(cr, p.light, 0.8);
        cairo_set_line_width(cr, m * 0.03);
        cairo_stroke(cr);
    }
    cairo_arc(cr, m, m, m * 0.22, 0, kTau);
    setGlow(cr, m, m, m * 0.22, rgb255(20, 40, 30), 1, 0.6);
    cairo_fill(cr);
    // The fill above has used up the circle, so it is added again for the rim.
    cairo_arc(cr, m, m, m * 0.22, 0, kTau);
    setColor(cr, p.light, 0.9);
    cairo_set_line_width(cr, m * 0.04);
    cairo_stroke(cr);
}

void vent(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb rock = rgb255(75, 60, 70), lava = rgb255(255, 130, 40);
    // Rises from 0.5 at frame 0 to 1 at frame 3. Rock and cracks come out the same in each frame
    // from the constant seed, so the change in heat alone animates the vent.
    const double heat = 0.5 + 0.5 * frame / 3.0;
    glow(cr, m, m, m, lava, 0.2 + 0.2 * heat);
    Random rnd(17);
    cairo_new_path(cr);
    for (int k = 0; k <= 11; ++k) {
        const double a = kTau * k / 11, r = m * rnd.range(0.68, 0.82);
        cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setBodyShade(cr, m, m, m * 0.8, {lighten(rock, 0.4), rock, darken(rock, 0.6), rock});
    cairo_fill(cr);
    // Glowing cracks from the mouth.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int k = 0; k < 6; ++k) {
        // A crack starts at 0.2 m and takes three steps of 0.15 m, so it ends at 0.65 m, inside
        // the rock's smallest radius of 0.68 m. Its angle wanders by up to 0.35 radians a step.
        double a = kTau * k / 6 + rnd.range(-0.3, 0.3), r = m * 0.2;
        cairo_move_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
        for (int s = 0; s < 3; ++s) {
            a += rnd.range(-0.35, 0.35);
            r += m * 0.15;
            cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
        }
    }
    setColor(cr, lava, 0.5 * heat);
    cairo_set_line_width(cr, m * 0.09);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(255, 230, 150), heat);
    cairo_set_line_width(cr, m * 0.03);
    cairo_stroke(cr);
    glow(cr, m, m, m * 0.35, rgb255(255, 170, 60), 0.9 * heat, 0.3);
    glow(cr, m, m, m * 0.15, {1, 1, 0.9}, heat, 0.4);
}

void filter(Canvas& c, int type) {
    // White overlays that the table tints: each turns over its obstacle.
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The numbers match the switch in generateNormal(): 10000 goes with coral(), 10001 with
    // urchin(), 10002 with whirl() and the rest with vent(). A new type needs a case in both
    // places, or it gets the last shape in each.
    if (type == 10000) {
        for (int k = 0; k < 8; ++k) {
            const double a = kTau * k / 8;
            glow(cr, m + std::cos(a) * m * 0.8, m + std::sin(a) * m * 0.8, m * 0.16, {1, 1, 1}, 0.85, 0.3);
        }
        cairo_arc(cr, m, m, m * 0.8, 0, kTau);
        setColor(cr, {1, 1, 1}, 0.3);
        cairo_set_line_width(cr, m * 0.04);
        cairo_stroke(cr);
    } else if (type == 10001) {
        starPath(cr, m, m, 12, m * 0.96, m * 0.7, 0);
        setColor(cr, {1, 1, 1}, 0.55);
        cairo_set_line_width(cr, m * 0.04);
        cairo_stroke(cr);
    } else if (type == 10002) {
        for (int k = 0; k < 3; ++k) {
            const double a0 = kTau * k / 3;
            cairo_new_path(cr);
            for (int s = 0; s <= 30; ++s) {
                const double t = s / 30.0, a = a0 + t * 3.0, r = m * (0.15 + 0.8 * t);
                cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
            }
            setColor(cr, {1, 1, 1}, 0.3);
            cairo_set_line_width(cr, m * 0.12);
            cairo_stroke_preserve(cr);
            setColor(cr, {1, 1, 1}, 0.8);
            cairo_set_line_width(cr, m * 0.04);
            cairo_stroke(cr);
        }
    } else {
        for (int k = 0; k < 6; ++k) {
            const double a = kTau * k / 6;
            // Each arc gives up 0.12 radians at both ends, so 0.24 lie between neighbours. The
            // round caps of the wide stroke take about 0.08 from each side, which leaves a visible
            // gap of about 0.08.
            cairo_arc(cr, m, m, m * 0.88, a + 0.12, a + kTau / 6 - 0.12);
            setColor(cr, {1, 1, 1}, 0.35);
            cairo_set_line_width(cr, m * 0.14);
            cairo_stroke_preserve(cr);
            setColor(cr, {1, 1, 1}, 0.9);
            cairo_set_line_width(cr, m * 0.04);
            cairo_stroke(cr);
        }
    }
}

// A 30-degree piece of the rim: arc of radius rho centred below the frame, outward = up.
struct t_rim {
    // ring() fills these by position, so their order matters. rho is the arc's radius in frame
    // units and (cx, cy) the centre of its circle.
    double w, h, rho, cx, cy;
    // Point at arc position s (0..w along the arc) and height u above the arc line.
    void at(double s, double u, double& x, double& y) const {
        // Arc length divided by radius is the angle in radians, measured from straight up. At s =
        // w / 2 it is 0 and the point lies at (cx, cy - rho - u); the cosine is subtracted because
        // y grows downwards.
        const double a = (s - w / 2) / rho;
        x = cx + std::sin(a) * (rho + u);
        y = cy - std::cos(a) * (rho + u);
    }
};

// Paints one rim piece in white and pale grey, in a shape chosen by the prefix of its name: a
// coral crest, a string of beads or, for any other name, two twisted strands. Points go through
// rim.at(), so patterns laid out along a straight length w follow the curve.
void ring(Canvas& c, const std::string& name) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The scale comes from DataFrameNames.h, as do the ring sizes, so a new scale there changes
    // the curvature here.
    const double rho = 1056.0 / dataframes::kRingScale;
    // The centre lies rho below 0.62 h, so the arc line crosses the middle of the frame at 0.62 h
    // and drops towards both ends. That leaves more room above the line than below it.
    const t_rim rim{w, h, rho, w / 2, h * 0.62 + rho};
    double x, y;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name.rfind("ring_coral", 0) == 0) {
        // Reads the character just before the four of .png, so a coral name has to end in a digit
        // and that extension: a name ending in 1.png gives 1 and therefore five bumps.
        const int variant = name[name.size() - 5] - '0';
        // Crest outline: bumps whose count divides the piece, so neighbours meet.
        cairo_new_path(cr);
        rim.at(0, -h * 0.3, x, y);
        cairo_move_to(cr, x, y);
        const int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            const double s = w * i / steps;
            // The bump term makes 4 + variant half waves and is zero at both ends. The finer frond
            // wave makes a whole number of turns, so its height is equal at s = 0 and s = w, and a
            // copy of the piece carries on without a step.
            const double bump = std::pow(std::abs(std::sin(M_PI * s / w * (4 + variant))), 1.5);
            const double frond = 0.5 + 0.5 * std::sin(kTau * s / w * (9 + 2 * variant) + variant);
            rim.at(s, h * (0.05 + 0.22 * bump + 0.08 * frond), x, y);
            cairo_line_to(cr, x, y);
        }
        rim.at(w, -h * 0.3, x, y);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        double x0, y0, x1, y1;
        // The gradient runs inward along the middle of the piece, from the highest possible crest,
        // 0.05 + 0.22 + 0.08 = 0.35 h, to 0.35 h below the line. At the lower edge, -0.3 h, about
        // 0.09 opacity is left there, so the piece fades out without a hard border.
        rim.at(w / 2, h * 0.35, x0, y0);
        rim.at(w / 2, -h * 0.35, x1, y1);
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 0.85, 0.85, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.7, 0.75, 0.0);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr);
        // Glowing tips.
        for (int i = 0; i < 4 + variant; ++i) {
            // Half steps are where the bump term peaks, so each glow sits near the top of a bump.
            // The count has to stay the same as in the crest formula.
            rim.at(w * (i + 0.5) / (4 + variant), h * 0.26, x, y);
            glow(cr, x, y, h * 0.1, {1, 1, 1}, 0.9, 0.3);
        }
    } else if (name.rfind("ring_bead", 0) == 0) {
        cairo_new_path(cr);
        // Straight lines between 33 points stand in for the arc. Both ends are included, so the
        // string reaches the edges where the next piece joins.
        for (int i = 0; i <= 32; ++i) {
            rim.at(w * i / 32, 0, x, y);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, {1, 1, 1}, 0.45);
        cairo_set_line_width(cr, h * 0.06);
        cairo_stroke(cr);
        for (int i = 0; i < 16; ++i) {
            // The half step keeps bead centres away from the ends, where pieces join. Sixteen is
            // even, so the last bead is small and the first one of the next piece large, and the
            // change of sizes carries on across the joint.
            rim.at(w * (i + 0.5) / 16, 0, x, y);
            const double r = h * (i % 2 ? 0.14 : 0.22);
            glow(cr, x, y, r * 1.8, {1, 1, 1}, 0.45);
            cairo_arc(cr, x, y, r, 0, kTau);
            setGlow(cr, x - r * 0.3, y - r * 0.3, r * 1.3, {1, 1, 1}, 1, 0.5);
            cairo_fill(cr);
        }
    } else {
        for (int strandIndex = 0; strandIndex < 2; ++strandIndex) {
            cairo_new_path(cr);
            for (int i = 0; i <= 96; ++i) {
                const double s = w * i / 96;
                // Each strand makes three whole waves, the second half a turn out of step, so the
                // two mirror each other about the arc line. They cross at each sixth of the
                // length, both ends included, which lets pieces join.
                rim.at(s, h * 0.22 * std::sin(kTau * s / w * 3 + strandIndex * M_PI), x, y);
                cairo_line_to(cr, x, y);
            }
            setColor(cr, {1, 1, 1}, 0.3);
            cairo_set_line_width(cr, h * 0.12);
            cairo_stroke_preserve(cr);
            setColor(cr, {1, 1, 1}, 0.9);
            cairo_set_line_width(cr, h * 0.035);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 6; ++i) {
            // The glows stand midway between crossings, at 1/12, 3/12 and so on of the length,
            // where the strands are furthest apart.
            rim.at(w * (i + 0.5) / 6, 0, x, y);
            glow(cr, x, y, h * 0.14, {1, 1, 1}, 0.9, 0.3);
        }
    }
}

// --- the sheet ----------------------------------------------------------------------------------

void generateNormal(Context& ctx) {
    // The sheet collects a name, a size and a draw function for each sprite, and the write() call
    // at the end hands it to the context.
    SheetBuilder sheet("normalBlend01", {.powerOfTwo = true});
    // The draw functions copy the values they need, because the loop variables behind them are
    // gone once an iteration ends. Their second argument, a double, is not used in this sheet.
    auto add = [&](const std::string& name, int w, int h, DrawFn draw) {
        sheet.add(name, w, h, std::move(draw));
    };

    add("main_head.png", 32, 32, [](Canvas& c, double) { mainHead(c); });
    const char kinds[] = {'a', 'b', 'c'};
    for (int k = 0; k < 3; ++k) {
        for (int i = 1; i <= 8; ++i) {
            // Runs from 0 to 0.875 in eighths. Phase 1 would draw the same picture as phase 0, so
            // it is left out and the loop does not stall on a repeated frame.
            const double phase = (i - 1) / 8.0;
            add(numbered(std::string("baby_") + kinds[k], i), 22, 14,
                [k, phase](Canvas& c, double) { world::baby(c.cr(), k, c.width(), c.height(), phase); });
        }
        // v is both the digit in the name and the count of babies, and the frame grows with it: 25
        // x 29, 28 x 32 and 31 x 35.
        for (int v = 1; v <= 3; ++v)
            add(std::string("egg_") + kinds[k] + char('0' + v) + ".png", 22 + 3 * v, 26 + 3 * v,
                [k, v](Canvas& c, double) { egg(c, k, v); });
    }
    // These strings form the sprite names and are also the keys tested in item(), so the spelling
    // has to agree in both. Each draw function owns a std::string copy of its key.
    for (const char* kind : {"shock", "ice", "light", "bomb", "darts", "net", "shield", "life", "mace"})
        add(std::string("item_") + kind + ".png", 32, 32,
            [kind = std::string(kind)](Canvas& c, double) { item(c, kind); });

    add("star_blue.png", 28, 28, [](Canvas& c, double) { star(c, rgb255(90, 170, 255), false); });
    add("star_green.png", 28, 28, [](Canvas& c, double) { star(c, rgb255(120, 230, 70), false); });
    add("star_orange.png", 28, 28, [](Canvas& c, double) { star(c, rgb255(255, 170, 40), false); });
    add("star_purple.png", 28, 28, [](Canvas& c, double) { star(c, rgb255(220, 100, 255), false); });
    add("star_none.png", 28, 28, [](Canvas& c, double) { star(c, rgb255(170, 170, 170), true); });
    add("star_bonus.png", 40, 40, [](Canvas& c, double) { bonusKey(c); });

    // The order is tied to the type numbers in bonusEggTint() and bonusEgg(): 0 has spots, 1 has
    // bands, and 2 has bands with a star.
    const char* bonusKinds[] = {"nml", "np", "sp"};
    for (int t = 0; t < 3; ++t) {
        for (int i = 1; i <= 8; ++i) {
            const double phase = (i - 1) / 8.0;
            add(numbered(std::string("mb_egg_") + bonusKinds[t], i), 48, 54,
                [t, phase](Canvas& c, double) { bonusEgg(c, t, phase); });
        }
        add(std::string("mb_egg_") + bonusKinds[t] + "_open.png", 48, 54,
            [t](Canvas& c, double) { openShell(c, t); });
    }
    // The literals are split because a hex escape takes in as many hex digits as follow it:
    // written together, \x97 and 2 would read as \x972. The type picks the tint, 1 for the np
    // names and 2 for the sp ones.
    const struct {
        const char* name;
        const char* text;
        int type;
    } badges[] = {{"mb_egg_np_b2.png",
                   "\xc3\x97"
                   "2",
                   1},
                  {"mb_egg_np_b4.png",
                   "\xc3\x97"
                   "4",
                   1},
                  {"mb_egg_np_b8.png",
                   "\xc3\x97"
                   "8",
                   1},
                  {"mb_egg_sp_b2.png",
                   "\xc3\x97"
                   "2",
                   2},
                  {"mb_egg_sp_b4.png",
                   "\xc3\x97"
                   "4",
                   2}};
    for (const auto& b : badges)
        add(b.name, 30, 20,
            [text = std::string(b.text), t = b.type](Canvas& c, double) { badge(c, text, bonusEggTint(t)); });
    add("mb_center.png", 128, 128, [](Canvas& c, double) { bonusCentre(c, false); });
    add("mb_center_open.png", 128, 128, [](Canvas& c, double) { bonusCentre(c, true); });
    add("mb_n_bullet.png", 12, 20, [](Canvas& c, double) { bullet(c, bonusEggTint(1), false); });
    add("mb_p_bullet.png", 12, 24, [](Canvas& c, double) { bullet(c, bonusEggTint(2), true); });

    // Colour words and family letters are paired by hand, and not in alphabetical step: orange
    // goes with d and purple with c.
    const struct {
        const char* colour;
        char family;
    } jellies[] = {{"blue", 'a'}, {"green", 'b'}, {"orange", 'd'}, {"purple", 'c'}};
    for (const auto& j : jellies) {
        const char f = j.family;
        add(std::string("jelly_") + j.colour + "_bg.png", 128, 128,
            [f](Canvas& c, double) { ambientJelly(c, f, false); });
        add(std::string("jelly_") + j.colour + "_fg.png", 128, 128,
            [f](Canvas& c, double) { ambientJelly(c, f, true); });
    }

    for (char f : {'a', 'b', 'c', 'd'}) {
        const std::string s(1, f);
        // The character code is the seed, 97 for a, so the families get different seeds that stay
        // the same at each run. The three heads of a family share the seed and differ in style and
        // size.
        const uint32_t seed = uint32_t(f);
        add("lea_" + s + "_head.png", 36, 30, [f, seed](Canvas& c, double) {
            world::monsterHead(c.cr(), palette(f), c.width(), c.height(), 0, seed);
        });
        add("sen_" + s + "_head.png", 30, 26, [f, seed](Canvas& c, double) {
            world::monsterHead(c.cr(), palette(f), c.width(), c.height(), 1, seed);
        });
        add("bos_" + s + "_head.png", 72, 60, [f, seed](Canvas& c, double) {
            world::monsterHead(c.cr(), palette(f), c.width(), c.height(), 2, seed);
        });
    }
    // Spiked discs use 0.72 of the half width, since with spikes of 0.3 the points reach 0.72 *
    // 1.3 = 0.94 of it; at 0.85 they would pass the frame's edge. The inner lambda copies f and
    // spikes.
    auto segmentFrame = [&](const std::string& name, int size, char f, double spikes) {
        add(name, size, size, [=](Canvas& c, double) {
            const double m = c.width() / 2;
            world::segment(c.cr(), palette(f), m, m, m * (spikes > 0 ? 0.72 : 0.85), spikes);
        });
    };
    // Sizes shrink as the number rises: 20 down to 12 here, 16 to 10 for sen and 40 to 24 for bos.
    // More steps in a loop would have to keep the size above zero.
    for (int i = 1; i <= 5; ++i) segmentFrame("lea_c_body" + std::to_string(i) + ".png", 22 - 2 * i, 'c', 0);
    for (int i = 1; i <= 4; ++i) segmentFrame("sen_c_body" + std::to_string(i) + ".png", 18 - 2 * i, 'c', 0);
    for (int i = 1; i <= 5; ++i)
        segmentFrame("bos_c_body" + std::to_string(i) + ".png", 44 - 4 * i, 'c', 0.3);
    add("bos_a_tip.png", 28, 28, [](Canvas& c, double) { bossTip(c, 'a'); });
    add("bos_b_tip.png", 28, 28, [](Canvas& c, double) { bossTip(c, 'b'); });
    add("bos_d_tip.png", 28, 28, [](Canvas& c, double) { bossTip(c, 'd'); });
    add("bos_a_spike.png", 24, 10, [](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        glow(cr, w * 0.7, h / 2, h, palette('a').glow, 0.4);
        cairo_move_to(cr, 0, h * 0.25);
        cairo_line_to(cr, w, h / 2);
        cairo_line_to(cr, 0, h * 0.75);
        cairo_close_path(cr);
        setBodyShade(cr, w / 2, h / 2, w / 2, palette('a'));
        cairo_fill_preserve(cr);
        setColor(cr, palette('a').light, 1);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    });
    add("queen_body.png", 96, 80, [](Canvas& c, double) { queenBody(c); });
    add("queen_belly.png", 80, 48, [](Canvas& c, double) { queenBelly(c); });
    add("queen_fin.png", 48, 24, [](Canvas& c, double) { queenFin(c); });
    // Both sets share the drawing and the phases; they differ in palette and in the crown.
    for (int i = 1; i <= 8; ++i) {
        const double phase = (i - 1) / 8.0;
        add(numbered("bos_b_spawn", i), 20, 16,
            [phase](Canvas& c, double) { spawnCritter(c, palette('b'), phase, false); });
        add(numbered("queen_baby", i), 20, 16,
            [phase](Canvas& c, double) { spawnCritter(c, palette('x'), phase, true); });
    }
    add("power_ice.png", 48, 48, [](Canvas& c, double) { iceBlock(c); });
    // An arrow sits 5 % of the half window inside the edge it points at, 8 units on the short
    // side: 15 units long they stay whole on the screen, broad so that they still catch the
    // eye. The boss's is broader still, redder and marked.
    add("indicator_w.png", 22, 15, [](Canvas& c, double) { indicator(c, rgb255(255, 120, 90), false); });
    add("indicator_boss.png", 30, 15, [](Canvas& c, double) { indicator(c, rgb255(255, 60, 60), true); });

    // Names, sizes and types come from the table in DataFrameNames.h, so the sprites follow its
    // entries. Each entry adds kObstacleFrames animation frames and then a single filter.
    for (const auto& o : dataframes::kObstacles) {
        for (int i = 0; i < dataframes::kObstacleFrames; ++i) {
            const int type = o.type;
            add(o.frames[i], o.size, o.size, [type, i](Canvas& c, double) {
                switch (type) {
                    case 10000:
                        coral(c, i);
                        break;
                    case 10001:
                        urchin(c, i);
                        break;
                    case 10002:
                        whirl(c, i);
                        break;
                    // Any other type falls to vent(), in line with the last branch of filter(), so
                    // picture and overlay still belong together.
                    default:
                        vent(c, i);
                        break;
                }
            });
        }
        add(o.filter, o.filterSize, o.filterSize, [type = o.type](Canvas& c, double) { filter(c, type); });
    }
    // The name is the sprite's name and also what ring() reads to choose the shape and variant, so
    // it is copied into the draw function.
    for (const auto& r : dataframes::kRings)
        add(r.name, r.width, r.height, [name = std::string(r.name)](Canvas& c, double) { ring(c, name); });
    // Has to come after the last add(), since sprites added later would miss the sheet.
    sheet.write(ctx);
}

// The object exists for its constructor, which runs during static initialisation and receives the
// module's name and generator. Nothing here calls generateNormal() directly.
const ModuleRegistrar kRegistrar("world_normal", &generateNormal);

}  // namespace

}  // namespace assetgen
