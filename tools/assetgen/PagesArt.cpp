// Scenery shared by the full-page pictures.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Pages.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen::pages {

namespace {

// Paints sea, stars, creatures and panels straight onto the caller's cairo context, at positions
// and sizes in its current units. Objects are built back to front, typically a soft glow, a shaded
// body and an outline, with the path preserved between fill and stroke. Random details come from
// generators seeded by an argument or by the family, so equal calls repeat the same picture.
// glowLine finishes a path its caller has built, and egg uses it for the crack. starfield and
// lightRays set no clip, so a caller that needs hard edges must clip first.
constexpr double kTau = 2 * M_PI;

// One tail: a wavy line from (x0, y0) downwards of length len, tapering; halo then core.
void tail(cairo_t* cr, double x0, double y0, double len, double amp, double phase, double offset,
          double width, const t_palette& p) {
    constexpr int kSteps = 28;
    double xs[kSteps + 1], ys[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        // The sway is scaled by t, so the root stays fixed at x0 while the tip swings by up to
        // amp. A rising phase moves the wave towards the tip, and phases 0 and 1 give the same
        // shape, so an animation can loop.
        xs[i] = x0 + amp * t * std::sin(kTau * phase - t * 5.0 + offset);
        ys[i] = y0 + t * len;
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Halo along the whole tail.
    for (int k = 3; k >= 1; --k) {
        // With the path emptied, the first cairo_line_to has no current point and acts as a move;
        // a leftover point would be joined to the tail.
        cairo_new_path(cr);
        for (int i = 0; i <= kSteps; ++i) cairo_line_to(cr, xs[i], ys[i]);
        setColor(cr, p.glow, 0.1);
        // Strokes of 4.5, 3.5 and 2.5 times width overlap, so the halo is densest along the
        // middle.
        cairo_set_line_width(cr, width * (1.5 + k));
        cairo_stroke(cr);
    }
    // Core: segments that thin and fade towards the tip.
    for (int i = 0; i < kSteps; ++i) {
        // One cairo stroke has a single width and colour, so the taper needs a stroke per segment.
        // t is taken at the segment's start and ends at 27/28, which leaves the last piece about
        // 0.18 of the width and 0.22 opacity, not zero.
        const double t = double(i) / kSteps;
        cairo_move_to(cr, xs[i], ys[i]);
        cairo_line_to(cr, xs[i + 1], ys[i + 1]);
        setColor(cr, mix(lighten(p.light, 0.3), p.main, t), 0.95 * (1 - 0.8 * t));
        cairo_set_line_width(cr, std::max(0.3, width * (1 - 0.85 * t)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// Uses up the current path: the halo strokes preserve it and the last stroke clears it, so a
// caller that needs the outline again must rebuild it. The halo is 4.6, 3.4 and 2.2 times width,
// widest first, with the core on top.
void glowLine(cairo_t* cr, Rgb c, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 3; i >= 1; --i) {
        setColor(cr, c, 0.15);
        cairo_set_line_width(cr, width * (1 + 1.2 * i));
        cairo_stroke_preserve(cr);
    }
    setColor(cr, lighten(c, 0.55), 1);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void deepSea(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The light clouds below can be centred right at an edge with a radius of up to 0.35 of the
    // longer side; the clip keeps them inside the rectangle until the restore.
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.03, 0.10, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.01, 0.04, 0.11);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.0, 0.01, 0.04);
    cairo_set_source(cr, g);
    // The context holds its own reference once the pattern is the source, so ours can be dropped
    // before painting.
    cairo_pattern_destroy(g);
    cairo_paint(cr);
    // Drifting clouds of plankton light.
    Random rnd(seed);
    const double s = std::max(w, h);
    for (int i = 0; i < 7; ++i) {
        const Rgb tint = mix(rgb255(20, 70, 130), rgb255(30, 120, 140), rnd.next());
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const double gx = x + rnd.range(0, w), gy = y + rnd.range(0, h);
        const double radius = s * rnd.range(0.15, 0.35), alpha = rnd.range(0.12, 0.28);
        glow(cr, gx, gy, radius, tint, alpha);
    }
    cairo_restore(cr);
}

// Stars are drawn from one random sequence, so a larger count adds stars after the existing ones
// without moving them. An extra draw inside the loop would shift every later star.
void starfield(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double px = x + rnd.range(0, w), py = y + rnd.range(0, h);
        const double big = rnd.next();
        // One draw picks the size class: above 0.96 is large, above 0.75 medium, the rest small.
        // The same draw picks the tint, so large and medium stars all take the bluish one.
        const double r = big > 0.96   ? rnd.range(1.8, 3.2)
                         : big > 0.75 ? rnd.range(0.9, 1.6)
                                      : rnd.range(0.35, 0.8);
        const Rgb tint =
            mix({1, 1, 1}, big > 0.5 ? rgb255(150, 220, 255) : rgb255(255, 230, 200), rnd.next() * 0.6);
        glow(cr, px, py, r * 2.6, tint, rnd.range(0.3, 0.9), 0.35);
        // Medium stars stop at 1.6 and large ones start at 1.8, so just the large class gets the
        // cross-shaped glint.
        if (r > 1.7) {
            cairo_save(cr);
            setColor(cr, tint, 0.5);
            cairo_set_line_width(cr, 0.4);
            cairo_move_to(cr, px - r * 3, py);
            cairo_line_to(cr, px + r * 3, py);
            cairo_move_to(cr, px, py - r * 3);
            cairo_line_to(cr, px, py + r * 3);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

void lightRays(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed) {
    Random rnd(seed);
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double top = x + rnd.range(0, w), spread = rnd.range(0.08, 0.22) * w;
        const double lean = rnd.range(-0.25, 0.25) * w;
        // Each ray is a trapezoid five times as wide at the bottom as at the top: with spread 10
        // it opens from 4 to 20 units. The lean shifts its foot by up to a quarter of w, so a ray
        // can leave the rectangle sideways.
        cairo_move_to(cr, top - spread * 0.2, y);
        cairo_line_to(cr, top + spread * 0.2, y);
        cairo_line_to(cr, top + lean + spread, y + h);
        cairo_line_to(cr, top + lean - spread, y + h);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.85, 1, rnd.range(0.06, 0.13));
        cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.85, 1, 0);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Works in a local frame with the bell at the origin and its top towards negative y, so the tails
// simply hang down and the rotation turns everything together.
void jellyfish(cairo_t* cr, double x, double y, double r, double heading, double phase) {
    const t_palette& p = palette('j');
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, heading);
    glow(cr, 0, r * 1.2, r * 2.6, p.glow, 0.16);
    const double offsets[3] = {-0.38, 0, 0.38};
    // Tails go first so that the bell covers their roots. The middle one is 3.35r long against 3r
    // for its neighbours, and i * 1.9 puts their waves out of step.
    for (int i = 0; i < 3; ++i)
        tail(cr, offsets[i] * r, 0.15 * r, r * (3.0 + 0.35 * (i == 1)), r * 0.45, phase, i * 1.9, r * 0.16,
             p);
    world::jellyBell(cr, r, p, 0.5 + 0.5 * std::sin(kTau * phase), true);
    cairo_restore(cr);
}

// crack runs from 0 (whole) to 1 (fully open) and is not clamped; it scales the glow as well as
// the width and light of the crack.
void egg(cairo_t* cr, double x, double y, double r, char family, double crack) {
    const t_palette& p = palette(family);
    cairo_save(cr);
    glow(cr, x, y, r * 2.0, p.glow, 0.35 + 0.4 * crack);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r * 1.1);
    // Two mirrored curves meet at 1.1r above and 0.9r below y, so the shell is 2r tall with its
    // middle 0.1r above the given centre. It is only about 0.73r wide to each side, as the curves
    // do not reach their control points.
    cairo_curve_to(cr, x + r * 0.95, y - r * 1.1, x + r, y + r * 0.9, x, y + r * 0.9);
    cairo_curve_to(cr, x - r, y + r * 0.9, x - r * 0.95, y - r * 1.1, x, y - r * 1.1);
    cairo_close_path(cr);
    setBodyShade(cr, x, y, r * 1.1, p, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.8);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    // Speckles of light in the shell.
    Random rnd(uint64_t(family) * 977);
    for (int i = 0; i < 5; ++i) {
        const double gx = x + rnd.range(-0.5, 0.5) * r, gy = y + rnd.range(-0.6, 0.5) * r;
        glow(cr, gx, gy, r * 0.18, {1, 1, 1}, 0.5);
    }
    if (crack > 0) {
        cairo_move_to(cr, x - r * 0.8, y - r * 0.1);
        cairo_line_to(cr, x - r * 0.35, y + r * 0.15);
        cairo_line_to(cr, x - r * 0.05, y - r * 0.2);
        cairo_line_to(cr, x + r * 0.35, y + r * 0.12);
        cairo_line_to(cr, x + r * 0.82, y - r * 0.08);
        glowLine(cr, {1, 1, 0.85}, r * 0.09 * crack);
        glow(cr, x, y - r * 0.05, r * 1.6 * crack, {1, 1, 0.9}, 0.6 * crack);
    }
    cairo_restore(cr);
}

void babyAt(cairo_t* cr, double x, double y, double len, double heading, int kind, double phase) {
    const double h = len * 0.5;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, heading);
    // Puts the point four fifths along the body, at half its height, on (x, y), and the rotation
    // turns about it. With len 10 the box runs from 8 behind that point to 2 ahead.
    cairo_translate(cr, -0.8 * len, -h / 2);
    world::baby(cr, kind, len, h, phase);
    cairo_restore(cr);
}

void planet(cairo_t* cr, double x, double y, double r, char family) {
    const t_palette& p = palette(family);
    cairo_save(cr);
    glow(cr, x, y, r * 1.7, p.glow, 0.45);
    cairo_arc(cr, x, y, r, 0, kTau);
    setBodyShade(cr, x, y, r, p, 1);
    cairo_fill_preserve(cr);
    // The cloud bands reach 1.2r to the right of the centre, so they are cut to the disc. Clipping
    // consumes the path, which is why the rim builds its arc again.
    cairo_clip(cr);
    // Bands of glowing cloud across the sphere.
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, x + r * 0.1, y - r * 0.4 + i * r * 0.45, r * 1.1, r * 0.11);
        setColor(cr, lighten(p.light, 0.2), 0.25);
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    cairo_arc(cr, x, y, r, 0, kTau);
    setColor(cr, lighten(p.glow, 0.4), 0.7);
    cairo_set_line_width(cr, std::max(0.5, r * 0.05));
    cairo_stroke(cr);
    if (family == 'x') {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, r * 1.65, 0, kTau);
        // The circle was built under a flattening scale, giving an ellipse of 1.65r by about
        // 0.46r. The path survives the restore, and stroking it afterwards keeps the line equally
        // thick all round.
        cairo_restore(cr);
        setColor(cr, lighten(p.light, 0.2), 0.85);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Does not save the context, so the source colour and line width stay changed on return.
void star(cairo_t* cr, double x, double y, double r, char family) {
    const t_palette& p = palette(family);
    glow(cr, x, y, r * 2.1, p.glow, 0.5);
    starPath(cr, x, y, 5, r, r * 0.45);
    setBodyShade(cr, x, y, r, p, 1);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.9);
    cairo_set_line_width(cr, std::max(0.4, r * 0.1));
    cairo_stroke(cr);
    glow(cr, x - r * 0.1, y - r * 0.15, r * 0.45, {1, 1, 1}, 0.75);
}

void monster(cairo_t* cr, double x, double y, double r, char family) {
    cairo_save(cr);
    // The head is drawn in a box 2r on a side, so shifting by r centres it on (x, y). The seed
    // depends on the family alone, so monsters of one family look alike.
    cairo_translate(cr, x - r, y - r);
    world::monsterHead(cr, palette(family), 2 * r, 2 * r, 1, uint32_t(family) * 31 + 7);
    cairo_restore(cr);
}

// fill is the opacity of the background at both ends of the gradient; 0 leaves just the glowing
// rim over what is already there. The rim is centred on the edge, so its widest stroke, 6.6,
// spills 3.3 units outside.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb rim, double fill) {
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.11, 0.24, fill);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.01, 0.04, 0.12, fill);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    for (int i = 3; i >= 1; --i) {
        setColor(cr, rim, 0.16);
        cairo_set_line_width(cr, 2.2 * i);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, lighten(rim, 0.6), 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::pages
