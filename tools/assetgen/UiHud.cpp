// UIPack000 (normal blending: the HUD's digits, gauge, stars, tutorial panels and end-of-zone
// overlay) and UIPackAdd000 (additive, light on transparent: stage banner, virtual pad, the
// pause and game-over buttons every scene shares, the bb_score letters, the option toggles).
// The HUD turns most of these by -90 degrees, so they are drawn upright for a player holding
// the phone upright.
#include <cmath>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Caption.h"
#include "tools/assetgen/CaptionFrames.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/GaugeItems.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/UiButtons.h"
#include "tools/assetgen/UiFrameNames.h"
#include "tools/assetgen/UiLabels.h"
#include "tools/assetgen/UiSheet.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen::ui {

namespace {

// A full turn in radians, the unit cairo's arcs take. Dividing it by a count spaces rays, notches
// and glints evenly.
constexpr double kTau = 2 * M_PI;
namespace g = gauge;

// One row serves both the frame's name and its colours, so writeMainSheet can't pair a name with
// the wrong palette within a loop.
struct t_starColour {
    const char* name;  // as in the frame names
    char family;       // palette letter
};
// starsBackground picks rows with i % 4, so a fifth row would get its own star frames but no rays
// until that modulus changes too. The letters don't follow the row order: orange is 'd' and purple
// is 'c'.
constexpr t_starColour kStarColours[] = {{"blue", 'a'}, {"green", 'b'}, {"orange", 'd'}, {"purple", 'c'}};

// --- shared pieces ------------------------------------------------------------------------------

// A five-pointed star of a family, lit from the upper left, glowing.
void shadedStar(cairo_t* cr, double cx, double cy, double r, const t_palette& p, double alpha = 1) {
    // The halo goes down first because the body is painted over it; at 1.25 r it reaches past the
    // tips of the star.
    glow(cr, cx, cy, r * 1.25, p.glow, 0.45 * alpha);
    starPath(cr, cx, cy, 5, r, r * 0.45, 0);
    setBodyShade(cr, cx, cy, r, p, alpha);
    // The path is kept so that the stroke below follows exactly the same outline; a plain fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.9 * alpha);
    // The floor keeps the outline visible on small stars. On a canvas 16 wide with fill 0.85, r is
    // 6.8 and 8% of it only 0.54, so 0.6 is used; at r = 11.7 the width is 0.94.
    cairo_set_line_width(cr, std::max(0.6, r * 0.08));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Returns a drawer that holds its family and fill by value, so it stays valid after this call
// ends. The second argument of the drawer is ignored, as the star doesn't vary with it.
DrawFn starDraw(char family, double fill = 0.78) {
    return [family, fill](Canvas& c, double) {
        const double m = std::min(c.width(), c.height()) / 2;
        // The centre lies 5% of m below the middle. starSocketDraw uses the same shift and the
        // same 0.45 inner ratio, so with an equal fill a star covers its empty slot exactly;
        // change both together.
        shadedStar(c.cr(), c.width() / 2, c.height() / 2 + m * 0.05, m * fill, palette(family));
    };
}

// An empty star slot: a dim outline.
DrawFn starSocketDraw(double fill) {
    // fill is the outer radius as a share of half the shorter side, as in starDraw. Each socket
    // frame must be given the value its coloured stars use: 0.78 for the ui_star frames, 0.85 for
    // the "_in" ones.
    return [fill](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double m = std::min(c.width(), c.height()) / 2, cx = c.width() / 2,
                     cy = c.height() / 2 + m * 0.05;
        starPath(cr, cx, cy, 5, m * fill, m * fill * 0.45, 0);
        setColor(cr, rgb255(20, 40, 70), 0.55);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(150, 190, 220), 0.7);
        cairo_set_line_width(cr, std::max(0.8, m * 0.09));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
}

// A dark glass disc of the sea with a cyan rim, faint stars inside.
void glassPanelDisc(cairo_t* cr, double cx, double cy, double r, Rgb rim, uint64_t seed) {
    cairo_arc(cr, cx, cy, r, 0, kTau);
    // The inner circle sits 0.3 r above the centre, so the lighter blue gathers in the upper part
    // and the disc looks like curved glass. Both stops stay below full alpha, so what lies beneath
    // shows through a little.
    cairo_pattern_t* gr = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gr, 0, 0.06, 0.16, 0.28, 0.82);
    cairo_pattern_add_color_stop_rgba(gr, 1, 0.01, 0.04, 0.10, 0.88);
    cairo_set_source(cr, gr);
    // cairo_set_source takes its own reference, so the pattern can be released at once, before the
    // fill that uses it. The other gradients here follow the same order: set, destroy, paint.
    cairo_pattern_destroy(gr);
    cairo_fill(cr);
    // Every star below draws from this one sequence, so an extra draw, or a changed order of
    // draws, moves all the stars after it.
    Random rnd(seed);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the stars evenly over the area; without it they would crowd at
        // the centre. A draw of 0.25 gives half the radius, times 0.92, so 0.46 r. That factor
        // keeps the star centres clear of the rim.
        const double a = rnd.range(0, kTau), d = r * std::sqrt(rnd.next()) * 0.92;
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const double radius = rnd.range(0.8, 2.2), alpha = rnd.range(0.2, 0.6);
        glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, radius, {0.8, 0.9, 1}, alpha);
    }
    // The rim is inset by 1 so its 1.6 wide stroke ends at r - 0.2, within the disc. The fainter
    // ring at r - 3.5 spans r - 4 to r - 3, which leaves a gap of 1.2 between the two.
    cairo_arc(cr, cx, cy, r - 1, 0, kTau);
    setColor(cr, rim, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 3.5, 0, kTau);
    setColor(cr, rim, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Only size, glow and ink are replaced; whatever else the style holds comes from LABEL, so a
// change to that caption style also reaches the score, speed and bb_score digits.
t_captionStyle digitStyle(double size, Rgb glow, Rgb ink = {1, 1, 1}) {
    t_captionStyle s = captionStyle(CAPTION_STYLE::LABEL);
    s.size = size;
    s.glow = glow;
    s.ink = ink;
    return s;
}

// --- UIPack000 ------------------------------------------------------------------------------

void starsBackground(Canvas& c, bool complete) {
    cairo_t* cr = c.cr();
    // Everything is measured from r, 2 short of the nearer edge. For 168 by 168, r is 82: the
    // complete panel's disc ends at 70.5, the small stars ride at 76.3 and their tips reach 81.2,
    // so they circle outside the disc.
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) - 2;
    if (complete) {
        glassPanelDisc(cr, cx, cy, r * 0.86, rgb255(255, 220, 120), 71);
        // Rays in the four families' colours: the panel turns slowly, so they wheel around.
        for (int i = 0; i < 24; ++i) {
            // The 24 rays stand 15 degrees apart and each is 0.14 radians, about 8 degrees, wide,
            // so dark gaps of about 7 degrees remain. Each family gets six rays.
            const double a = kTau * i / 24;
            const Rgb col = palette(kStarColours[i % 4].family).glow;
            // With a current point at the centre, cairo_arc first adds a line to the start of the
            // arc; closing the path then makes a wedge. Without this move only a thin sliver at
            // the rim would be filled.
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r, a - 0.07, a + 0.07);
            cairo_close_path(cr);
            // Stops are counted from 0.15 r to r, not from the centre. The brightest one, at 0.85,
            // lies at 0.15 + 0.85 * 0.85 = 0.87 r, just beyond the disc's rim at 0.86 r. Alpha is
            // zero at both ends, so no ray starts or stops with a hard edge.
            cairo_pattern_t* ray = cairo_pattern_create_radial(cx, cy, r * 0.15, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(ray, 0, col.r, col.g, col.b, 0);
            cairo_pattern_add_color_stop_rgba(ray, 0.55, col.r, col.g, col.b, 0.3);
            cairo_pattern_add_color_stop_rgba(ray, 0.85, col.r, col.g, col.b, 0.55);
            cairo_pattern_add_color_stop_rgba(ray, 1, col.r, col.g, col.b, 0);
            cairo_set_source(cr, ray);
            cairo_pattern_destroy(ray);
            cairo_fill(cr);
        }
        for (int i = 0; i < 8; ++i) {
            const double a = kTau * i / 8 + 0.2;
            shadedStar(cr, cx + std::cos(a) * r * 0.93, cy + std::sin(a) * r * 0.93, r * 0.06,
                       palette(kStarColours[i % 4].family));
        }
    } else {
        // Painted before the disc, which covers it out to 0.9 r; what remains is mainly a soft
        // halo around the rim.
        glow(cr, cx, cy, r, rgb255(60, 200, 255), 0.35, 0.75);
        glassPanelDisc(cr, cx, cy, r * 0.9, rgb255(110, 225, 255), 70);
    }
}

// The sweeping hint arrow: a comet whose head points to -x (the way it travels).
void sweepArrow(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cy = h / 2;
    const Rgb col = rgb255(120, 255, 210);
    // The fade runs over exactly the length of the tail shape: strongest where it meets the head,
    // gone at the right edge. The shape narrows along the way, from 0.32 h to 2 units high.
    cairo_pattern_t* trail = cairo_pattern_create_linear(h * 0.6, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(trail, 0, col.r, col.g, col.b, 0.9);
    cairo_pattern_add_color_stop_rgba(trail, 1, col.r, col.g, col.b, 0);
    cairo_move_to(cr, h * 0.6, cy - h * 0.16);
    cairo_line_to(cr, w - 2, cy - 1);
    cairo_line_to(cr, w - 2, cy + 1);
    cairo_line_to(cr, h * 0.6, cy + h * 0.16);
    cairo_close_path(cr);
    cairo_set_source(cr, trail);
    cairo_pattern_destroy(trail);
    cairo_fill(cr);
    // The glow and the head come last, to cover the blunt left end of the tail at 0.6 h, which
    // lies just right of the head's centre at 0.55 h.
    glow(cr, h * 0.55, cy, h * 0.5, col, 0.6);
    paintPictogram(cr, PICTOGRAM::BACK, h * 0.55, cy, h * 0.36, col);
}

// Three chevrons pointing to +x, brightest in front.
void chevrons(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb col = rgb255(120, 255, 210);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Position and alpha rise together: x is 0.25, 0.47 and 0.69 of the width, and alpha 0.35,
        // 0.65 and 0.95. A fourth chevron would need smaller steps, as its alpha would be 1.25.
        const double x = w * (0.25 + 0.22 * i), a = 0.35 + 0.3 * i;
        cairo_move_to(cr, x - w * 0.12, h * 0.22);
        cairo_line_to(cr, x + w * 0.08, h / 2);
        cairo_line_to(cr, x - w * 0.12, h * 0.78);
        // Each chevron is stroked twice along one path: a wide stroke at a quarter of the alpha as
        // the halo, then a narrow bright one. The first stroke has to preserve the path for the
        // second.
        setColor(cr, col, 0.25 * a);
        cairo_set_line_width(cr, h * 0.2);
        cairo_stroke_preserve(cr);
        setColor(cr, lighten(col, 0.6), a);
        cairo_set_line_width(cr, h * 0.08);
        cairo_stroke(cr);
    }
}

void itemFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The inset of 1.5 leaves room for the border: half its 1.3 width goes outwards, so it ends
    // 0.85 from the canvas edge instead of being cut off.
    roundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, 5);
    setColor(cr, rgb255(6, 22, 40), 0.75);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(110, 225, 255), 0.95);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void shellIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.54, rx = w * 0.34, ry = h * 0.42;
    const t_palette& p = world::babyPalette(0);
    glow(cr, cx, cy, ry * 1.2, p.glow, 0.4);
    ellipsePath(cr, cx, cy, rx, ry);
    // A paler palette is built on the spot: a lightened p.light leads, while p.light and p.main
    // each move one place down. The braces fill t_palette by position, so reordering its fields
    // would change the shading here without an error.
    setBodyShade(cr, cx, cy, ry, {lighten(p.light, 0.6), p.light, p.main, p.glow}, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A small highlight, up and to the left of the centre. It is drawn after the outline so that
    // nothing dims it.
    ellipsePath(cr, cx - rx * 0.35, cy - ry * 0.45, rx * 0.22, ry * 0.14);
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
}

void powerupIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = std::min(c.width(), c.height()) / 2, cx = c.width() / 2, cy = c.height() / 2;
    const Rgb tint = rgb255(255, 210, 80);
    glow(cr, cx, cy, m, tint, 0.5);
    // The orb stops at 0.78 m, so the glow behind it, which reaches m, shows as a ring. The
    // corners of the bolt stay about 0.63 m from the centre, inside the orb.
    cairo_arc(cr, cx, cy, m * 0.78, 0, kTau);
    setBodyShade(cr, cx, cy, m * 0.78, palette('d'), 0.9);
    cairo_fill(cr);
    // A bolt: the power the orb gives.
    cairo_move_to(cr, cx + m * 0.12, cy - m * 0.62);
    cairo_line_to(cr, cx - m * 0.3, cy + m * 0.08);
    cairo_line_to(cr, cx + m * 0.02, cy + m * 0.08);
    cairo_line_to(cr, cx - m * 0.12, cy + m * 0.62);
    cairo_line_to(cr, cx + m * 0.3, cy - m * 0.1);
    cairo_line_to(cr, cx - m * 0.02, cy - m * 0.1);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 0.9}, 1);
    cairo_fill(cr);
}

void skull(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    const Rgb glowCol = rgb255(255, 120, 90);
    glow(cr, cx, h / 2, w * 0.5, glowCol, 0.45);
    // Cranium and jaw.
    cairo_arc(cr, cx, h * 0.43, w * 0.34, M_PI * 0.8, M_PI * 2.2);
    // The arc covers 252 degrees, over the top, and ends low on the right cheek. Two lines trace
    // that side and the flat chin, and closing the path draws the left side back to where the arc
    // began, so the face is symmetrical.
    cairo_line_to(cr, cx + w * 0.2, h * 0.82);
    cairo_line_to(cr, cx - w * 0.2, h * 0.82);
    cairo_close_path(cr);
    setColor(cr, rgb255(250, 244, 232), 1);
    cairo_fill_preserve(cr);
    setColor(cr, darken(glowCol, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // s takes the values -1 and +1, which mirrors the eye about the middle. The glow is painted
    // after the dark socket, or it would be hidden.
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * w * 0.14, h * 0.45, w * 0.095, h * 0.11);
        setColor(cr, rgb255(60, 10, 20), 1);
        cairo_fill(cr);
        glow(cr, cx + s * w * 0.14, h * 0.46, w * 0.05, glowCol, 0.9);
    }
    cairo_move_to(cr, cx, h * 0.58);
    cairo_line_to(cr, cx - w * 0.045, h * 0.66);
    cairo_line_to(cr, cx + w * 0.045, h * 0.66);
    cairo_close_path(cr);
    setColor(cr, rgb255(60, 10, 20), 1);
    cairo_fill(cr);
    // Three separate lines collect in one path and are stroked together below. They take the dark
    // colour set for the nose, so any call in between that sets another source would recolour the
    // teeth.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * w * 0.09, h * 0.73);
        cairo_line_to(cr, cx + i * w * 0.09, h * 0.82);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void eggCombos(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.55;
    const t_palette& p = palette('x');
    glow(cr, cx, cy, w * 0.5, p.glow, 0.5);
    // A cracked bonus egg, its two halves drifting apart.
    for (int s = -1; s <= 1; s += 2) {
        // Each half has its own shift and turn. Without the restore, the second half would be
        // placed relative to the first, and the sparkle at the end would land in the wrong spot.
        cairo_save(cr);
        cairo_translate(cr, cx + s * w * 0.05, cy);
        // A positive angle turns clockwise on screen, so the tops of the halves lean away from
        // each other by about 10 degrees each.
        cairo_rotate(cr, s * 0.18);
        cairo_move_to(cr, 0, -h * 0.38);
        // Both branches list the same zigzag points, and only the curved outer side is mirrored.
        // That makes the two broken edges fit one another, so a change to the crack has to be made
        // in both.
        if (s < 0) {
            cairo_curve_to(cr, -w * 0.36, -h * 0.36, -w * 0.36, h * 0.34, 0, h * 0.34);
            cairo_line_to(cr, w * 0.05, h * 0.16);
            cairo_line_to(cr, -w * 0.05, 0);
            cairo_line_to(cr, w * 0.05, -h * 0.18);
        } else {
            cairo_curve_to(cr, w * 0.36, -h * 0.36, w * 0.36, h * 0.34, 0, h * 0.34);
            cairo_line_to(cr, w * 0.05, h * 0.16);
            cairo_line_to(cr, -w * 0.05, 0);
            cairo_line_to(cr, w * 0.05, -h * 0.18);
        }
        cairo_close_path(cr);
        // The x offset undoes the half's own shift, which puts the centre of the shading near the
        // middle of the whole egg. The halves are then lit as one body rather than as two.
        setBodyShade(cr, -s * w * 0.05, -h * 0.05, h * 0.4, p, 1);
        cairo_fill_preserve(cr);
        setColor(cr, lighten(p.light, 0.5), 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    starPath(cr, cx + w * 0.3, h * 0.2, 4, w * 0.14, w * 0.04, 0);
    setColor(cr, {1, 1, 0.85}, 1);
    cairo_fill(cr);
}

void lifeLight(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, m = std::min(cx, cy);
    glow(cr, cx, cy, m, palette('j').glow, 0.8, 0.1);
    glow(cr, cx, cy, m * 0.45, {1, 1, 1}, 0.9, 0.3);
    // The inner radius is only 0.08 m against 0.95 m at the tips, so the four-pointed star turns
    // into a cross of thin rays over the two glows.
    starPath(cr, cx, cy, 4, m * 0.95, m * 0.08, 0);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
}

void starBorder(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) - 1.5;
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setColor(cr, rgb255(4, 18, 34), 0.6);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(120, 220, 255), 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Picture y of a gauge item whose bottom-left corner the table puts at y (points, y up).
constexpr double pictureY(int y, int height) {
    // The table measures up from the panel's bottom, cairo down from its top, so the item's upper
    // edge is what has to be found. Were the panel 40 high, an item 10 high at y = 5 would start
    // at 25 and end at 35, 5 above the bottom.
    return g::kPanelHeight - (y + height);
}

void gaugePanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Flush with the screen's top edge (y = 0 here), rounded towards the play area.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 14);
    cairo_curve_to(cr, w, h - 4, w - 6, h - 1, w - 16, h - 1);
    cairo_line_to(cr, 16, h - 1);
    cairo_curve_to(cr, 6, h - 1, 0, h - 4, 0, h - 14);
    cairo_close_path(cr);
    // The panel is most opaque at the screen's edge and lets more show through towards the play
    // area, with alpha going from 0.9 to 0.78.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.02, 0.06, 0.13, 0.9);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.04, 0.14, 0.26, 0.78);
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(100, 215, 255), 0.75);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The empty track the fills cover.
    const double ty = pictureY(g::kBarY, g::kBarThickness);
    // The track is 1 larger than the bar on every side, so even a full bar leaves a border. The
    // radius is half the track's height, which makes the ends round like those of barFill;
    // dividing by 2.0 keeps the fraction if the thickness is odd.
    roundedRectPath(cr, g::kBarX - 1, ty - 1, g::kBarLength + 2, g::kBarThickness + 2,
                    (g::kBarThickness + 2) / 2.0);
    setColor(cr, rgb255(0, 8, 18), 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(70, 150, 200), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Dim sockets under the five lives.
    for (int i = 0; i < g::kLifeCount; ++i) {
        const double x = g::lifeX(i) + g::kLifeSize / 2.0,
                     y = pictureY(g::kLifeY, g::kLifeSize) + g::kLifeSize / 2.0;
        // The stroke is centred on the circle, so the radius gives up 0.5 to hold half of the 0.8
        // line: the socket ends 0.1 inside the life's cell. The positions come from the gauge
        // table, so sockets move along with it.
        cairo_arc(cr, x, y, g::kLifeSize / 2.0 - 0.5, 0, kTau);
        setColor(cr, rgb255(10, 40, 70), 0.9);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(70, 150, 200), 0.5);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// A bar fill: rounded, bright at its top edge; `bright` brightens towards the right end.
DrawFn barFill(Rgb col, bool brightEnd) {
    // The colour and the flag are captured by value, because the drawer is handed to the sheet and
    // these parameters are gone once barFill returns.
    return [col, brightEnd](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        roundedRectPath(cr, 0, 0, w, h, h / 2);
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, h);
        const Rgb top = lighten(col, 0.55), low = darken(col, 0.25);
        cairo_pattern_add_color_stop_rgba(across, 0, top.r, top.g, top.b, 1);
        cairo_pattern_add_color_stop_rgba(across, 0.5, col.r, col.g, col.b, 1);
        cairo_pattern_add_color_stop_rgba(across, 1, low.r, low.g, low.b, 1);
        cairo_set_source(cr, across);
        cairo_pattern_destroy(across);
        cairo_fill(cr);
        if (brightEnd) {
            cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgba(along, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(along, 1, 1, 1, 1, 0.45);
            // The first fill consumed the path, so the same outline is built again for the
            // overlay. White grows from alpha 0 at the left to 0.45 at the right end, on top of
            // the shading from top to bottom.
            roundedRectPath(cr, 0, 0, w, h, h / 2);
            cairo_set_source(cr, along);
            cairo_pattern_destroy(along);
            cairo_fill(cr);
        }
        // A gloss line from 0.21 h to 0.35 h, once its width is counted. It starts and ends half a
        // height in, where the round caps begin, so it doesn't stick out of the shape.
        cairo_move_to(cr, h / 2, h * 0.28);
        cairo_line_to(cr, w - h / 2, h * 0.28);
        setColor(cr, {1, 1, 1}, 0.45);
        cairo_set_line_width(cr, h * 0.14);
        cairo_stroke(cr);
    };
}

void limitMarker(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The outline runs clockwise from the top point and narrows to 0.32 w to 0.68 w at half
    // height. The small insets at the tips leave room for the dark stroke, which spreads 0.5 to
    // each side.
    cairo_move_to(cr, w / 2, 0.5);
    cairo_line_to(cr, w - 0.8, h * 0.22);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w - 0.8, h * 0.78);
    cairo_line_to(cr, w / 2, h - 0.5);
    cairo_line_to(cr, 0.8, h * 0.78);
    cairo_line_to(cr, w * 0.32, h * 0.5);
    cairo_line_to(cr, 0.8, h * 0.22);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1}, 1);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(10, 20, 40), 0.95);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void lifeIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    // jellyBell takes no position, so the origin itself is moved to where the bell belongs, below
    // the middle at 0.62 of the height.
    cairo_translate(cr, c.width() / 2, c.height() * 0.62);
    world::jellyBell(cr, c.width() * 0.4, palette('j'), 0, true);
}

// --- UIPackAdd000 ---------------------------------------------------------------------------

// Light on transparent everywhere: additive frames must fade out before their edges.
double edgeFade(double t) {
    // A triangle: 0 at both ends, 0.5 at a quarter and 1 in the middle. Values of t outside 0 to 1
    // are clamped to 0, so callers can raise the result to a fractional power without getting NaN.
    return std::clamp(std::min(t, 1 - t) * 2, 0.0, 1.0);
}

void bannerBand(Canvas& c) {
    const double w = c.width(), h = c.height();
    const Rgb deep = rgb255(30, 110, 190), rim = rgb255(130, 230, 255);
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double across = (y - h / 2) / (h / 2);  // -1 .. 1
        // The power below 1 makes the band brighten faster from its ends: a quarter of the way in,
        // edgeFade gives 0.5 and this 0.66.
        const double along = std::pow(edgeFade(x / w), 0.6);
        const double body = std::exp(-across * across * 2.2) * 0.42;
        // Two thin lines of light just inside the band's edges.
        const double line = std::exp(-std::pow((std::abs(across) - 0.78) / 0.05, 2)) * 0.8;
        // The last factor forces alpha to 0 at the top and bottom, where the body alone would
        // still leave about 0.05. The high power hardly touches the rest: on the bright line, at
        // 0.78, it still keeps 86%.
        const double a = std::clamp((body + line) * along * (1 - std::pow(std::abs(across), 8)), 0.0, 1.0);
        // The line's share of the light picks the colour. On the line that is 0.8 / 0.91, or 0.88,
        // so nearly rim; in the middle it is about 0, so deep. The 1e-6 guards against dividing by
        // zero.
        const Rgb col = mix(deep, rim, std::clamp(line / std::max(1e-6, body + line), 0.0, 1.0));
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = a;
    });
}

void moveLight(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double across = (y - h / 2) / (h / 2);
        // t is clamped before the sine is taken, since a negative sine raised to the power 1.5
        // would be NaN.
        const double t = x / w;
        // Bright core, long soft taper to both ends.
        const double along = std::pow(std::sin(M_PI * std::clamp(t, 0.0, 1.0)), 1.5);
        // Core and halo add up to 1.45 on the axis, so the clamp below holds the streak at full
        // alpha there wherever along exceeds about 0.69. The tint is white in the core and turns
        // to pale blue as the core fades.
        const double core = std::exp(-across * across * 18), halo = std::exp(-across * across * 3) * 0.45;
        rgba[0] = 0.75 + 0.25 * core;
        rgba[1] = 0.92 + 0.08 * core;
        rgba[2] = 1;
        rgba[3] = std::clamp((core + halo) * along, 0.0, 1.0) * (1 - std::pow(std::abs(across), 6));
    });
}

void joyBase(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) * 0.82;
    glow(cr, cx, cy, r, kUiGlow, 0.18, 0.6);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setColor(cr, lighten(kUiGlow, 0.4), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Four notches for the directions.
    for (int i = 0; i < 4; ++i) {
        const double a = kTau * i / 4;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7);
        // Each notch is a triangle with its tip at 0.7 r pointing to the centre and its base at
        // 0.82 r, about 10 degrees to either side. All of it stays inside the ring at r.
        cairo_line_to(cr, cx + std::cos(a + 0.18) * r * 0.82, cy + std::sin(a + 0.18) * r * 0.82);
        cairo_line_to(cr, cx + std::cos(a - 0.18) * r * 0.82, cy + std::sin(a - 0.18) * r * 0.82);
        cairo_close_path(cr);
        setColor(cr, kUiInk, 0.6);
        cairo_fill(cr);
    }
}

void joyStick(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) * 0.78;
    glow(cr, cx, cy, r * 1.25, kUiGlow, 0.5);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setBodyShade(cr, cx, cy, r, palette('j'), 0.8);
    cairo_fill(cr);
    // Three curved glints, so the stick's turning shows.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Each glint covers 0.9 radians, about 52 of the 120 degrees it has to itself. The wide
        // gaps are what make a turn visible; a closed ring would look the same at any angle.
        const double a = kTau * i / 3;
        cairo_arc(cr, cx, cy, r * 0.62, a, a + 0.9);
        setColor(cr, {1, 1, 1}, 0.75);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
}

void jumpReady(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, m = std::min(cx, cy);
    glow(cr, cx, cy, m, palette('j').glow, 0.5, 0.2);
    cairo_arc(cr, cx, cy, m * 0.62, 0, kTau);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, m * 0.1);
    cairo_stroke(cr);
}

// The game-over board: a frame of light; the captions and numbers go on top of it.
void scoreBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), inset = 5;
    roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 16);
    // The outline is needed four times, and cairo_stroke clears the current path, so a copy is
    // kept and appended to an empty path before each use.
    cairo_path_t* path = cairo_copy_path(cr);
    for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // Strokes of 7.5, 5 and 2.5 overlap on the outline, where three layers of 0.14 build up to
        // about 0.36; further out fewer layers overlap, so the light fades. The widest reaches
        // 3.75 outwards, within the inset of 5.
        cairo_set_line_width(cr, 2.5 * i);
        setColor(cr, kUiGlow, 0.14);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, inset, 0, h - inset);
    cairo_pattern_add_color_stop_rgba(inner, 0, 0.2, 0.5, 0.8, 0.22);
    cairo_pattern_add_color_stop_rgba(inner, 1, 0.1, 0.3, 0.6, 0.1);
    cairo_set_source(cr, inner);
    cairo_pattern_destroy(inner);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(kUiGlow, 0.5), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The copy belongs to this function and must be freed here, after its last use above.
    cairo_path_destroy(path);
    // The game puts score, babies and zone at +15, -30 and -76 points from the middle (y up),
    // each caption 23 above its number; rules of light part the three.
    const double mid = h / 2;
    // In picture coordinates, y down, the score number is at mid - 15 and the babies caption at
    // mid + 7, so the first rule at mid + 2 falls between them. The second, at mid + 48, parts the
    // babies number at mid + 30 from the zone caption at mid + 53. If the game moves its numbers,
    // these must follow.
    for (double y : {mid + 2.0, mid + 48.0}) {
        cairo_pattern_t* rule = cairo_pattern_create_linear(inset + 14, 0, w - inset - 14, 0);
        cairo_pattern_add_color_stop_rgba(rule, 0, 0.6, 0.9, 1, 0);
        cairo_pattern_add_color_stop_rgba(rule, 0.5, 0.6, 0.9, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(rule, 1, 0.6, 0.9, 1, 0);
        // The rectangle spans the same x range as the gradient, from inset + 14 to w - inset - 14,
        // so each rule fades to nothing exactly at its ends. Taking 0.6 off y centres the 1.2
        // thickness on it.
        cairo_rectangle(cr, inset + 14, y - 0.6, w - 2 * inset - 28, 1.2);
        cairo_set_source(cr, rule);
        cairo_pattern_destroy(rule);
        cairo_fill(cr);
    }
    // A small jellyfish emblem above the score caption.
    cairo_save(cr);
    cairo_translate(cr, w / 2, mid - 68);
    world::jellyBell(cr, 11, palette('j'), 0, true);
    cairo_restore(cr);
}

void sideBar(Canvas& c, bool mirrored) {
    const double w = c.width(), h = c.height();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        // Flipping u is the only difference between the left and right bars, so the two stay exact
        // mirror images whatever is changed below.
        const double u = mirrored ? 1 - x / w : x / w;  // 0 at the panel's outer edge
        const double v = y / h;
        // The light peaks at u = 0.35, nearer the outer edge, and has died away long before u = 1.
        // The square root of edgeFade keeps most of the height bright and dims only near the top
        // and bottom.
        const double a = std::exp(-std::pow((u - 0.35) / 0.22, 2)) * std::pow(edgeFade(v), 0.5) * 0.9;
        rgba[0] = 0.45;
        rgba[1] = 0.9;
        rgba[2] = 1;
        rgba[3] = std::clamp(a, 0.0, 1.0);
    });
}

void blinkFill(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double across = (y - h / 2) / (h / 2);
        // Alpha ramps up over 0.6 h from each end, so the length of the ramp depends on the bar's
        // thickness and not on its length. A bar 10 high reaches full strength 6 units in.
        const double ends = std::min(1.0, std::min(x, w - x) / (h * 0.6));
        rgba[0] = 1;
        // Only green varies: 0.72 on the axis and about 0.42 at the edges, which shifts the colour
        // from a light orange to a redder one.
        rgba[1] = 0.42 + 0.3 * std::exp(-across * across * 6);
        rgba[2] = 0.2;
        rgba[3] = std::clamp(std::exp(-across * across * 2.5) * ends, 0.0, 1.0);
    });
}

t_captionStyle bannerStyle() {
    t_captionStyle s = captionStyle(CAPTION_STYLE::TITLE);
    s.size = 22;
    return s;
}

// --- the sheets -----------------------------------------------------------------------------

void addGaugeFrames(UiSheet& sheet, bool additive) {
    // The table decides which frames exist, how large they are and which sheet gets them; this
    // function only matches a drawer to each name. It runs once per sheet with opposite flags, so
    // each row goes to exactly one of the two.
    for (const auto& f : g::kGaugeFrames) {
        if (f.additive != additive) continue;
        // Held as a std::string so that the comparisons below compare text; == between two char
        // pointers would compare addresses.
        const std::string name = f.frame;
        DrawFn draw;
        if (name == "ui_center.png")
            draw = [](Canvas& c, double) { gaugePanel(c); };
        else if (name == "gauge_speed.png")
            draw = barFill(rgb255(150, 240, 255), true);
        else if (name == "gauge_bonus.png")
            draw = barFill(rgb255(214, 214, 70), false);
        else if (name == "gauge_limit.png")
            draw = [](Canvas& c, double) { limitMarker(c); };
        else if (name == "gauge_life.png")
            draw = [](Canvas& c, double) { lifeIcon(c); };
        else if (name == "gauge_blink.png")
            draw = [](Canvas& c, double) { blinkFill(c); };
        else if (name == "gauge_side_l.png")
            draw = [](Canvas& c, double) { sideBar(c, false); };
        else if (name == "gauge_side_r.png")
            draw = [](Canvas& c, double) { sideBar(c, true); };
        // An unknown gauge frame is left undrawn; the sheet's check reports it.
        if (draw) sheet.add(name, f.width, f.height, std::move(draw));
    }
}

void writeMainSheet(Context& ctx) {
    UiSheet sheet("UIPack000");
    sheet.add("ui_stars_bg.png", 168, 168, [](Canvas& c, double) { starsBackground(c, false); });
    sheet.add("ui_stars_bg2.png", 168, 168, [](Canvas& c, double) { starsBackground(c, true); });
    for (const auto& s : kStarColours)
        sheet.add(std::string("ui_star_") + s.name + ".png", 30, 30, starDraw(s.family));
    sheet.add("ui_star_none.png", 30, 30, starSocketDraw(0.78));
    // A copy of the heading style with wrapping turned off, which keeps a text such as "+20%" on
    // one line.
    t_captionStyle gold = captionStyle(CAPTION_STYLE::HEADING);
    gold.wrap = false;
    for (const char* p : {"5", "10", "20"})
        sheet.add(std::string("plus") + p + ".png", 72, 28, captionDraw(std::string("+") + p + "%", gold));

    sheet.add("start_h2play_02_arrow.png", 96, 32, [](Canvas& c, double) { sweepArrow(c); });
    sheet.add("start_h2play_02_arrow2.png", 40, 40, [](Canvas& c, double) { chevrons(c); });
    sheet.add("ttr_item_frame.png", 26, 26, [](Canvas& c, double) { itemFrame(c); });
    sheet.add("ttr_shell.png", 18, 18, [](Canvas& c, double) { shellIcon(c); });
    sheet.add("ttr_powerup.png", 18, 18, [](Canvas& c, double) { powerupIcon(c); });
    for (int i = 1; i <= 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ttr_bulby_%02d.png", i);
        // Names count from 1 but the phase from 0, so the frames run from 0 to 0.875. Phase 1 is
        // left out on purpose of the division by 8: eight equal steps, none of them at the end
        // value.
        const double phase = (i - 1) / 8.0;
        sheet.add(name, 20, 16,
                  [phase](Canvas& c, double) { world::baby(c.cr(), 0, c.width(), c.height(), phase); });
    }

    sheet.add("skull.png", 32, 32, [](Canvas& c, double) { skull(c); });
    sheet.add("egg_combos.png", 32, 32, [](Canvas& c, double) { eggCombos(c); });
    sheet.add("life_light.png", 40, 40, [](Canvas& c, double) { lifeLight(c); });
    sheet.add("star_border.png", 20, 20, [](Canvas& c, double) { starBorder(c); });
    for (const auto& s : kStarColours)
        sheet.add(std::string("star_") + s.name + "_in.png", 16, 16, starDraw(s.family, 0.85));
    sheet.add("star_none_in.png", 16, 16, starSocketDraw(0.85));

    // The score (8 digits) and the smaller "speed" digits of the babies counter and timers.
    for (int d = 0; d <= 9; ++d) {
        // The count-and-character constructor, giving a string of one digit. The language
        // guarantees that '0' to '9' are consecutive, so adding d is enough.
        const std::string digit(1, char('0' + d));
        sheet.add("score_" + digit + ".png", 16, 22, glyphDraw(digit, digitStyle(19, rgb255(80, 200, 255))));
        sheet.add("speed_" + digit + ".png", 12, 16,
                  glyphDraw(digit, digitStyle(14, rgb255(60, 230, 170), rgb255(236, 255, 246))));
    }
    addGaugeFrames(sheet, false);

    // The end-of-zone lines of the bonus planet, one per language, painted by the caption module.
    addCodedFrames(sheet, CODED_SHEET::HUD);
    // This comes after the last add, so that the sheet is written with all its frames.
    sheet.write(ctx);
}

void writeAdditiveSheet(Context& ctx) {
    // The flag set here has to agree with the true passed to addGaugeFrames below, which picks the
    // table's additive rows for this sheet.
    UiSheet sheet("UIPackAdd000", {.additive = true});
    sheet.add("st_i_bg.png", 320, 80, [](Canvas& c, double) { bannerBand(c); });
    sheet.add("st_i_movelight.png", 160, 20, [](Canvas& c, double) { moveLight(c); });
    sheet.add("joybase.png", 72, 72, [](Canvas& c, double) { joyBase(c); });
    sheet.add("joystick.png", 36, 36, [](Canvas& c, double) { joyStick(c); });
    sheet.add("jump_ready_effect.png", 32, 32, [](Canvas& c, double) { jumpReady(c); });
    // The zone number stands right of "zone": the game puts the word at -w/4 and the number at +w/2.
    sheet.add("st_i_zone.png", 120, 44,
              bilingualDraw(TEXT::WORD_ZONE, bannerStyle(), BILINGUAL::STACKED, 2, 40));
    sheet.add("st_i_mobase.png", 200, 44,
              bilingualDraw(TEXT::WORD_MONSTER_BASE, bannerStyle(), BILINGUAL::STACKED, 2, 40));
    sheet.add("st_i_tutorial.png", 160, 44,
              bilingualDraw(TEXT::WORD_TUTORIAL, bannerStyle(), BILINGUAL::STACKED, 2, 40));

    sheet.add("mp_icon_s.png", 52, 52, [](Canvas& c, double) { roundButton(c, false); });
    // The "_clk" frame has the same size and drawer as its partner and differs only in the flag.
    // The yes and no buttons below are paired the same way, with the pressed state as the last
    // argument.
    sheet.add("mp_icon_s_clk.png", 52, 52, [](Canvas& c, double) { roundButton(c, true); });
    const struct {
        const char* name;
        PICTOGRAM p;
    } icons[] = {
        {"ps_i_home.png", PICTOGRAM::HOME},           {"ps_i_resume.png", PICTOGRAM::RESUME},
        {"ps_i_replay.png", PICTOGRAM::REPLAY},       {"mp_i_back.png", PICTOGRAM::BACK},
        {"mp_i_cntl_vpad.png", PICTOGRAM::VPAD},      {"mp_i_cntl_touch.png", PICTOGRAM::TOUCH},
        {"mp_i_music_on.png", PICTOGRAM::MUSIC_ON},   {"mp_i_music_off.png", PICTOGRAM::MUSIC_OFF},
        {"mp_i_sounds_on.png", PICTOGRAM::SOUNDS_ON}, {"mp_i_sounds_off.png", PICTOGRAM::SOUNDS_OFF},
    };
    for (const auto& i : icons) sheet.add(i.name, 30, 30, pictogramDraw(i.p));
    addButtonWords(sheet, {{"icon_home.png", TEXT::WORD_HOME},
                           {"icon_resume.png", TEXT::WORD_RESUME},
                           {"icon_replay.png", TEXT::WORD_REPLAY},
                           {"icon_startfrom.png", TEXT::WORD_START_FROM},
                           {"icon_back.png", TEXT::WORD_BACK}});
    // The checkpoint mark sits inside the ring's top, above the zone digits (the game puts it at
    // 45 points up the button, the caption at 47): a flag in the frame's lower part.
    sheet.add("icon_checkpoint.png", 24, 22, [](Canvas& c, double) {
        // Placed from the bottom edge: in a frame 22 high the flag's centre is at y = 14.5, which
        // leaves the upper part empty.
        paintPictogram(c.cr(), PICTOGRAM::CHECKPOINT, c.width() / 2, c.height() - 7.5, 6.5,
                       rgb255(255, 200, 90));
    });
    sheet.add("ps_i_yes.png", 36, 36, [](Canvas& c, double) { confirmButton(c, true, false); });
    sheet.add("ps_i_yes_clk.png", 36, 36, [](Canvas& c, double) { confirmButton(c, true, true); });
    sheet.add("ps_i_no.png", 36, 36, [](Canvas& c, double) { confirmButton(c, false, false); });
    sheet.add("ps_i_no_clk.png", 36, 36, [](Canvas& c, double) { confirmButton(c, false, true); });
    sheet.add("go_i_board.png", 180, 200, [](Canvas& c, double) { scoreBoard(c); });

    // The labels pull their cells together by 8 to 12 points, so each glyph keeps a margin.
    const struct {
        const char* name;
        const char* glyph;
    } signs[] = {{"bb_score_plus.png", "+"}, {"bb_score_minus.png", "-"}, {"bb_score_percent.png", "%"},
                 {"bb_score_dot.png", "."},  {"bb_score_dot2.png", ":"},  {"bb_slash.png", "/"}};
    // One style for digits and signs alike, so that a score mixing them, such as "+12%", has a
    // single size and glow. The cells are all 28 by 32 for the same reason.
    const t_captionStyle bb = digitStyle(20, rgb255(90, 215, 255));
    for (int d = 0; d <= 9; ++d) {
        const std::string digit(1, char('0' + d));
        sheet.add("bb_score_" + digit + ".png", 28, 32, glyphDraw(digit, bb));
    }
    for (const auto& s : signs) sheet.add(s.name, 28, 32, glyphDraw(s.glyph, bb));
    addGaugeFrames(sheet, true);
    sheet.write(ctx);
}

}  // namespace

// The one function here visible outside the file's unnamed namespace. Each sheet is built and
// written in full before the next begins, and they share nothing but ctx.
void writeHudSheets(Context& ctx) {
    writeMainSheet(ctx);
    writeAdditiveSheet(ctx);
}

}  // namespace assetgen::ui
