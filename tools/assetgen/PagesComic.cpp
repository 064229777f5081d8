// The story comic: two wordless portrait panels of three frames each. First panel: the jellyfish
// drifts alone, comes upon a nest of glowing eggs watched by monsters, and sees one up close.
// Second panel: the egg cracks, the babies hatch and gather round, and the swarm follows its new
// leader up towards the stars. Phone, phone-HD and tablet versions share one drawing.
#include <cmath>
#include <string>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/Pages.h"
#include "tools/assetgen/PictureWriter.h"

namespace assetgen::pages {

namespace {

// Builds both comic panels as vector drawings and writes each in three sizes. writeComics calls
// writeOne per picture, which makes a canvas and has drawPanel paint the backdrop and run three
// frame functions from a table, each clipped to its own box. Frame functions place things by
// fractions of that box, so one composition fits both the phone and tablet shapes, and they rely
// on drawPanel's clip to cut what sticks out. Fixed seeds repeat the same scene on each run.
constexpr double kTau = 2 * M_PI;

// A frame's rectangle on the canvas. The context is not moved to it, so frame functions add x and
// y to every position themselves.
struct t_box {
    double x, y, w, h;
};

// Monster eyes in the dark.
void eyes(cairo_t* cr, double x, double y, double s, Rgb c) {
    // k takes the values -1 and 1, so s is half the distance between the eyes as well as their
    // scale.
    for (int k = -1; k <= 1; k += 2) {
        glow(cr, x + k * s, y, s * 1.4, c, 0.5);
        ellipsePath(cr, x + k * s, y, s * 0.6, s * 0.35);
        setColor(cr, lighten(c, 0.5), 1);
        cairo_fill(cr);
    }
}

void exclamation(cairo_t* cr, double x, double y, double s) {
    const Rgb gold = rgb255(255, 215, 90);
    glow(cr, x, y, s * 1.6, gold, 0.5);
    cairo_move_to(cr, x - s * 0.18, y - s);
    cairo_line_to(cr, x + s * 0.18, y - s);
    cairo_line_to(cr, x + s * 0.08, y + s * 0.35);
    cairo_line_to(cr, x - s * 0.08, y + s * 0.35);
    cairo_close_path(cr);
    // The arc is joined to the bar's start point by a line, which encloses no area and so is
    // invisible in a fill; stroking this path would show it.
    cairo_arc(cr, x, y + s * 0.7, s * 0.16, 0, kTau);
    setColor(cr, lighten(gold, 0.5), 1);
    cairo_fill(cr);
}

void heart(cairo_t* cr, double x, double y, double s, Rgb c) {
    glow(cr, x, y, s * 1.5, c, 0.45);
    // Two mirrored curves share the tip at 0.7s below y and the notch at 0.35s above it.
    cairo_move_to(cr, x, y + s * 0.7);
    cairo_curve_to(cr, x - s * 1.2, y - s * 0.1, x - s * 0.5, y - s * 1.0, x, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.5, y - s * 1.0, x + s * 1.2, y - s * 0.1, x, y + s * 0.7);
    setColor(cr, lighten(c, 0.4), 1);
    cairo_fill(cr);
}

void planetFloor(cairo_t* cr, const t_box& b, double rise) {
    // The inner stage's floor: a huge glowing disc whose edge curves across the frame.
    const double r = b.w * 2.2;
    // The disc's top lies rise above the bottom edge at mid-frame. In a box 296 wide the radius is
    // about 651, so the floor drops only some 17 units towards each side. The path must be empty
    // on entry, or the arc would be joined to it and glowLine would stroke the join.
    cairo_arc(cr, b.x + b.w / 2, b.y + b.h - rise + r, r, 0, kTau);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y + b.h - rise, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.10, 0.35, 0.45, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.10, 0.16, 0.9);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    glowLine(cr, rgb255(90, 220, 230), 1.2);
}

void frame1a(cairo_t* cr, const t_box& b) {
    starfield(cr, b.x, b.y, b.w, b.h, 90, 0xc01a);
    lightRays(cr, b.x, b.y, b.w, b.h, 3, 0xc01b);
    planet(cr, b.x + b.w * 0.8, b.y + b.h * 0.28, b.w * 0.09, 'c');
    jellyfish(cr, b.x + b.w * 0.35, b.y + b.h * 0.42, b.h * 0.13, 0.35, 0.1);
}

void frame1b(cairo_t* cr, const t_box& b) {
    planetFloor(cr, b, b.h * 0.35);
    const char families[5] = {'a', 'b', 'c', 'd', 'b'};
    for (int i = 0; i < 5; ++i) {
        // Spaces the eggs evenly from 0.22 to 0.78 of the width; the sine varies their height by
        // at most 0.05 of the frame so the row looks uneven.
        const double x = b.x + b.w * (0.22 + 0.14 * i), y = b.y + b.h * (0.72 + 0.05 * std::sin(i * 2.1));
        egg(cr, x, y, b.h * 0.07, families[i], 0);
    }
    eyes(cr, b.x + b.w * 0.12, b.y + b.h * 0.3, b.h * 0.035, rgb255(255, 80, 120));
    eyes(cr, b.x + b.w * 0.86, b.y + b.h * 0.22, b.h * 0.03, rgb255(255, 150, 60));
    // A heading of 2.6 counts clockwise from up, so it dives down and to the right while its tails
    // trail upwards.
    jellyfish(cr, b.x + b.w * 0.62, b.y + b.h * 0.26, b.h * 0.08, 2.6, 0.5);
}

void frame1c(cairo_t* cr, const t_box& b) {
    planetFloor(cr, b, b.h * 0.22);
    egg(cr, b.x + b.w * 0.68, b.y + b.h * 0.7, b.h * 0.16, 'b', 0);
    jellyfish(cr, b.x + b.w * 0.3, b.y + b.h * 0.4, b.h * 0.17, 2.2, 0.7);
    exclamation(cr, b.x + b.w * 0.3, b.y + b.h * 0.13, b.h * 0.09);
}

void frame2a(cairo_t* cr, const t_box& b) {
    planetFloor(cr, b, b.h * 0.22);
    egg(cr, b.x + b.w * 0.6, b.y + b.h * 0.68, b.h * 0.17, 'b', 1.0);
    jellyfish(cr, b.x + b.w * 0.33, b.y + b.h * 0.42, b.h * 0.15, 2.1, 0.2);
    Random rnd(0xc2a);
    for (int i = 0; i < 10; ++i) {
        // The sparks circle the shell's middle, which is slightly above the egg's own centre.
        // Their nearest distance, 0.18 of the height, just clears the shell's half-height of 0.17.
        const double a = rnd.range(0, kTau), d = rnd.range(0.18, 0.3) * b.h;
        glow(cr, b.x + b.w * 0.6 + d * std::cos(a), b.y + b.h * 0.66 + d * std::sin(a), 3, {1, 1, 0.85}, 0.8);
    }
}

void frame2b(cairo_t* cr, const t_box& b) {
    planetFloor(cr, b, b.h * 0.2);
    const double cx = b.x + b.w * 0.5, cy = b.y + b.h * 0.8, r = b.h * 0.1;
    // The empty shell: its lower half with a jagged rim, the cap tipped over beside it.
    const t_palette& p = palette('b');
    cairo_move_to(cr, cx - r, cy - r * 0.1);
    // Walks the rim from left to right in steps of r/3, with odd points raised to 0.45r and even
    // ones at 0.1r, which makes three teeth. It ends at cx + r, where the curve for the bowl
    // begins.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, cx - r + i * r / 3, cy - r * ((i % 2) ? 0.45 : 0.1));
    cairo_curve_to(cr, cx + r, cy + r * 0.9, cx - r, cy + r * 0.9, cx - r, cy - r * 0.1);
    cairo_close_path(cr);
    setBodyShade(cr, cx, cy, r, p, 0.95);
    cairo_fill_preserve(cr);
    glowLine(cr, p.glow, 0.8);
    cairo_save(cr);
    cairo_translate(cr, cx + r * 2.0, cy + r * 0.3);
    cairo_rotate(cr, 1.9);
    // With y down, the angles from pi to 2 pi trace the upper half of the circle, a dome that the
    // rotation of 1.9 radians then tips over to the right.
    cairo_arc(cr, 0, 0, r * 0.75, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setBodyShade(cr, 0, 0, r * 0.75, p, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
    // The babies look up at the one who set them free.
    const double jx = b.x + b.w * 0.5, jy = b.y + b.h * 0.26;
    for (int i = 0; i < 3; ++i) {
        // Fans the babies out above the shell: the middle one straight up, the others 0.75 radians
        // to either side.
        const double a = -M_PI / 2 + (i - 1) * 0.75;
        const double bx = cx + std::cos(a) * b.h * 0.3, by = cy + std::sin(a) * b.h * 0.3;
        // With y down, atan2 gives an angle that is 0 to the right and grows clockwise, just what
        // babyAt expects. The middle baby is directly below the jellyfish and gets -pi/2, straight
        // up.
        babyAt(cr, bx, by, b.h * 0.22, std::atan2(jy - by, jx - bx), i, i * 0.3);
    }
    // A heading of pi turns it to face the babies. Its middle tail then reaches past the top of
    // the frame, where the clip cuts it.
    jellyfish(cr, jx, jy, b.h * 0.1, M_PI, 0.1);
    heart(cr, b.x + b.w * 0.22, b.y + b.h * 0.3, b.h * 0.06, rgb255(255, 130, 200));
    heart(cr, b.x + b.w * 0.8, b.y + b.h * 0.22, b.h * 0.05, rgb255(255, 130, 200));
}

void frame2c(cairo_t* cr, const t_box& b) {
    starfield(cr, b.x, b.y, b.w, b.h * 0.6, 80, 0xc2c);
    glow(cr, b.x + b.w * 0.72, b.y + b.h * 0.14, b.h * 0.2, rgb255(200, 120, 255), 0.6);
    ellipsePath(cr, b.x + b.w * 0.72, b.y + b.h * 0.14, b.h * 0.16, b.h * 0.05);
    glowLine(cr, rgb255(220, 170, 255), 1.4);
    planet(cr, b.x + b.w * 0.18, b.y + b.h * 0.2, b.h * 0.07, 'd');
    const double jx = b.x + b.w * 0.58, jy = b.y + b.h * 0.42;
    jellyfish(cr, jx, jy, b.h * 0.11, 0.5, 0.55);
    for (int i = 0; i < 7; ++i) {
        const double t = (i + 1) / 7.0;
        // The trail runs down and left from the leader, the last baby (t = 1) at 0.1 of the width
        // and 0.92 of the height. babyAt counts from right and jellyfish from up, so -1.0 here
        // nearly matches the leader's 0.5, which would be about -1.07.
        babyAt(cr, jx - b.w * 0.48 * t + 6 * std::sin(i * 2.0), jy + b.h * 0.5 * t, b.h * 0.12, -1.0, i % 3,
               i * 0.17);
    }
}

using FrameFn = void (*)(cairo_t*, const t_box&);

void drawPanel(Canvas& canvas, const FrameFn (&frames)[3], uint32_t seed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    deepSea(cr, 0, 0, w, h, seed);
    // One star per 900 square units keeps the density equal across shapes: 202 stars at 320 by
    // 570, 218 at 384 by 512.
    starfield(cr, 0, 0, w, h, int(w * h / 900), seed + 1);
    // On a phone, 570-point panels may lose 45 points at both ends on 480-point windows: the
    // frames stay inside the middle.
    const double margin = 12, top = h > 540 ? 50 : 14, bottom = h > 540 ? 50 : 14, gutter = 10;
    // At a height of 570 this gives (570 - 100 - 20) / 3 = 150 per frame; at 512 the smaller ends
    // give about 154.7.
    const double fh = (h - top - bottom - 2 * gutter) / 3;
    for (int i = 0; i < 3; ++i) {
        const t_box b{margin, top + i * (fh + gutter), w - 2 * margin, fh};
        cairo_save(cr);
        roundedRectPath(cr, b.x, b.y, b.w, b.h, 12);
        cairo_clip(cr);
        // Multiplying by 7 before adding the index keeps the seeds of all six frames distinct, so
        // no two share a sea.
        deepSea(cr, b.x, b.y, b.w, b.h, seed * 7 + uint32_t(i));
        frames[i](cr, b);
        // The clip must end before the rim is drawn, since half of each rim stroke lies outside
        // the box.
        cairo_restore(cr);
        panel(cr, b.x, b.y, b.w, b.h, 12, rgb255(90, 210, 255), 0.0);
    }
}

// Entries run from the top frame to the bottom one.
const FrameFn kPanel1[3] = {frame1a, frame1b, frame1c};
const FrameFn kPanel2[3] = {frame2a, frame2b, frame2c};

// w and h are in points and scale turns them into pixels, so the layout does not change with
// resolution.
bool writeOne(Context& ctx, const std::string& name, double w, double h, double scale, int panel) {
    Canvas canvas(w, h, scale);
    drawPanel(canvas, panel == 0 ? kPanel1 : kPanel2, 0xc0 + uint32_t(panel));
    return writeImage(ctx, name, canvas.toImage());
}

}  // namespace

bool writeComics(Context& ctx) {
    bool ok = true;
    for (int panel = 0; panel < 2; ++panel) {
        const std::string n = panel == 0 ? "01" : "02";
        // The call stands before && ok so that it runs even after an earlier failure; the other
        // way round, one failure would skip the remaining pictures.
        ok = writeOne(ctx, "comic_iphoneSD_" + n + ".png", kComicWidth, kComicHeight, 1, panel) && ok;
        ok = writeOne(ctx, "comic_iphoneHD_" + n + ".png", kComicWidth, kComicHeight, 2, panel) && ok;
        ok = writeOne(ctx, "comic_ipad_" + n + ".png", kComicTabletWidth, kComicTabletHeight, 2, panel) && ok;
    }
    return ok;
}

}  // namespace assetgen::pages
