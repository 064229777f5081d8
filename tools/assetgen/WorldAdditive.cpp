// additiveBlend01 (.pvr): everything of the world drawn with additive blending: the rift gate,
// glows, power signs, swarm projectiles, boss lights and the one-shot flip-books. Drawn as light
// on transparent (dark colours would vanish), straight alpha.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

// The number is padded to two digits, so numbered("gate", 3) gives "gate_03.png". snprintf cuts a
// name that would not fit the 64 bytes instead of writing past them, so a very long stem would
// lose its ending.
std::string numbered(const char* stem, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d.png", stem, i);
    return name;
}

// Frame i (from 0) of n of an animation: progress runs 0 .. 1.
double progress(int i, int n) {
    // Both ends are reached exactly: with n = 7 the steps are 1/6 and frame 6 gives 1. The guard
    // returns 0 for a single frame, which would otherwise divide by zero.
    return n <= 1 ? 0 : double(i) / (n - 1);
}
// Frame i (from 1) of n of a one-shot effect: 0 .. (n-1)/n, so the last frame is faint, not empty.
double fading(int i, int n) {
    // With n = 6 the values run 0, 1/6 .. 5/6, so an effect whose strength is 1 - t still has a
    // sixth of it left in its last frame. Callers count from 1 here, while for progress they pass
    // i - 1.
    return double(i - 1) / n;
}

void gate(Canvas& c, double t) {
    // The rift opens: an arch of light whose top points outward (up), swirling inside.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.62;
    // A quarter sine wave: quick at first, then settling, with 0.25 at t = 0, about 0.78 at t =
    // 0.5 and 1 at t = 1. It must stay above zero because it feeds cairo_scale below, and a zero
    // scale puts the cairo context into an error state.
    const double open = 0.25 + 0.75 * std::sin(t * M_PI / 2);
    const t_palette& p = palette('j');
    glow(cr, cx, cy, w * 0.5 * open, p.glow, 0.45);
    for (int k = 0; k < 5; ++k) {
        const double rx = w * 0.44 * open * (1 - k * 0.13), ry = h * 0.55 * open * (1 - k * 0.13);
        // The scale is in force only while the unit arc is added to the path. Cairo keeps the
        // points already transformed, and restoring before the stroke leaves the line equally
        // thick all round instead of stretched with the ellipse.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        // With y pointing down, 1.5 pi is straight up, so the arc runs from just above the left
        // side over the top to the right. Each inner arc loses 0.04 pi at both ends: the fifth
        // spans 1.21 pi to 1.79 pi.
        cairo_arc(cr, 0, 0, 1, M_PI * (1.05 + 0.04 * k), M_PI * (1.95 - 0.04 * k));
        cairo_restore(cr);
        setColor(cr, k == 0 ? lighten(p.light, 0.6) : p.main, 0.9 - k * 0.15);
        cairo_set_line_width(cr, (k == 0 ? 3.2 : 1.6) * open);
        cairo_stroke(cr);
    }
    // Swirl streaks inside the arch.
    for (int k = 0; k < 9; ++k) {
        // Nine starting angles 20 degrees apart cover the upper half, and t turns them all by up
        // to 1.4 radians over the animation. The radius cycles through 0.35, 0.41 and 0.47 so that
        // neighbouring streaks do not merge into one ring.
        const double a0 = M_PI + k * M_PI / 9 + t * 1.4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w * 0.3 * open, h * 0.38 * open);
        cairo_arc(cr, 0, 0, 0.35 + 0.06 * (k % 3), a0, a0 + 0.7);
        cairo_restore(cr);
        setColor(cr, p.light, 0.5 * open);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    glow(cr, cx, cy - h * 0.12 * open, w * 0.14 * open, {1, 1, 1}, 0.9, 0.2);
}

// Each chevron is one path stroked twice, a wide faint halo and then a narrow bright core. The
// arms drop by a share of the width, not the height, so they keep 45 degrees in a frame of any
// shape.
void arrowUp(Canvas& c, Rgb col, int chevrons) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < chevrons; ++k) {
        // Tips sit at 0.18, 0.44 and 0.70 of the height with strengths 1, 0.72 and 0.44. Three is
        // the practical limit: a fourth tip would start at 0.96 and run out of the frame.
        const double y = h * (0.18 + 0.26 * k), a = 1.0 - 0.28 * k;
        cairo_move_to(cr, w * 0.15, y + w * 0.35);
        cairo_line_to(cr, w * 0.5, y);
        cairo_line_to(cr, w * 0.85, y + w * 0.35);
        setColor(cr, col, 0.35 * a);
        cairo_set_line_width(cr, w * 0.26);
        cairo_stroke_preserve(cr);
        setColor(cr, lighten(col, 0.7), a);
        cairo_set_line_width(cr, w * 0.1);
        cairo_stroke(cr);
    }
}

// Half the shorter side as radius keeps the light inside a frame that is not square.
void softGlow(Canvas& c, Rgb col, double alpha, double hardness) {
    glow(c.cr(), c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 2, col, alpha, hardness);
}

// One function paints both the mace and its separate halo, so the two frames share the same gold.
// All measures come from the width, so the frame has to be square.
void mace(Canvas& c, bool glowOnly) {
    cairo_t* cr = c.cr();
    const double s = c.width(), m = s / 2;
    const Rgb gold = rgb255(255, 200, 90);
    if (glowOnly) {
        glow(cr, m, m, m, gold, 0.7);
        glow(cr, m, m, m * 0.5, lighten(gold, 0.5), 0.6);
        return;
    }
    starPath(cr, m, m, 8, m * 0.95, m * 0.55, 0);
    setColor(cr, gold, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, m, m, m * 0.5, 0, kTau);
    // The centre of the light is moved up and left by 0.15 of the half width, which makes the flat
    // disc read as a ball.
    setGlow(cr, m - m * 0.15, m - m * 0.15, m * 0.6, {1, 1, 0.9}, 1.0, 0.3);
    cairo_fill(cr);
}

// Explosive power: a halo with flame wings, flickering (up = the avatar's forward).
void angelSign(Canvas& c, double t) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.55;
    const Rgb fire = rgb255(255, 130, 40);
    // Two full sine waves over the animation, between 0.7 and 1. The six frames get about 0.85,
    // 0.94, 0.71, 0.99, 0.76 and 0.85, so the last one matches the first when the animation
    // repeats.
    const double flick = 0.85 + 0.15 * std::sin(t * kTau * 2);
    // s mirrors the wing to the other side and f steps through its three feathers. Only the first
    // control point is multiplied by flick, so the flames rise and fall while their roots and
    // outer ends stay in place.
    for (int s = -1; s <= 1; s += 2) {
        for (int f = 0; f < 3; ++f) {
            cairo_move_to(cr, cx + s * w * 0.08, cy);
            cairo_curve_to(cr, cx + s * w * (0.25 + 0.06 * f), cy - h * (0.35 + 0.08 * f) * flick,
                           cx + s * w * (0.45 - 0.02 * f), cy - h * (0.1 + 0.1 * f),
                           cx + s * w * (0.3 - 0.05 * f), cy + h * 0.12);
            cairo_close_path(cr);
            setColor(cr, f == 0 ? fire : lighten(fire, 0.3 * f), 0.55 - 0.12 * f);
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy - h * 0.28);
    cairo_scale(cr, w * 0.22, h * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    setColor(cr, rgb255(255, 230, 150), 0.9 * flick);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glow(cr, cx, cy, w * 0.22, rgb255(255, 220, 120), 0.8 * flick, 0.2);
}

// Lightning power: a crackling ring of small bolts.
void lightSign(Canvas& c, int i, double t) {
    cairo_t* cr = c.cr();
    const double w = c.width(), m = w / 2;
    const Rgb volt = rgb255(190, 200, 255);
    glow(cr, m, m, m * 0.6, volt, 0.45);
    for (int k = 0; k < 4; ++k) {
        // Four bolts a quarter turn apart. Over the animation they turn by 1.6 radians, just over
        // a quarter turn (1.57), so the last frame's bolts stand almost where the first frame's
        // did.
        const double a = kTau * k / 4 + t * 1.6;
        // The outer end lies 0.5 radians ahead of the inner one, which slants the bolt. The last
        // argument, 100 + i * 7 + k, differs for every bolt of every frame because k stays below
        // 7.
        world::bolt(cr, m + std::cos(a) * m * 0.2, m + std::sin(a) * m * 0.2,
                    m + std::cos(a + 0.5) * m * 0.85, m + std::sin(a + 0.5) * m * 0.85, volt, 1.0,
                    uint32_t(100 + i * 7 + k));
    }
    glow(cr, m, m, m * 0.2, {1, 1, 1}, 1, 0.3);
}

void freezeSign(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb ice = rgb255(150, 220, 255);
    glow(cr, m, m, m, ice, 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k) {
        // Subtracting a quarter turn points the first arm straight up.
        const double a = kTau * k / 6 - M_PI / 2, ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + ca * m * 0.8, m + sa * m * 0.8);
        for (int s = -1; s <= 1; s += 2) {
            const double bx = m + ca * m * 0.5, by = m + sa * m * 0.5, b = a + s * 0.7;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(b) * m * 0.25, by + std::sin(b) * m * 0.25);
        }
    }
    // All arms and barbs are collected in one path before stroking. Stroked one by one, the
    // half-transparent halo would build up where the arms meet in the centre.
    setColor(cr, ice, 0.5);
    cairo_set_line_width(cr, m * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, m * 0.06);
    cairo_stroke(cr);
}

void shieldSign(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    cairo_arc(cr, m, m, m * 0.9, 0, kTau);
    // The colour stops are measured between the two radii, so stop 0.8 lies at 0.55 + 0.8 * 0.4 =
    // 0.87 of the half width. The disc filled here ends at 0.9, before the gradient has faded out,
    // which gives the bubble a crisp rim around a clear middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, m * 0.55, m, m, m * 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.8, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.5, 0.9, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 1, 1, 0.0);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern once it is the source, so only the local
    // one is released here and the fill below still works.
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
        const double a = kTau * k / 6;
        // Each sixth of the circle is about 1.05 radians, of which 0.65 is drawn, leaving gaps of
        // 0.4.
        cairo_arc(cr, m, m, m * 0.84, a + 0.1, a + 0.75);
        setColor(cr, rgb255(200, 245, 255), 0.8);
        cairo_set_line_width(cr, m * 0.05);
        cairo_stroke(cr);
    }
    ellipsePath(cr, m * 0.62, m * 0.5, m * 0.22, m * 0.1);
    setColor(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
}

// A wing rooted at the top-left corner, hanging right and down.
void jumpingSign(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const t_palette& p = palette('j');
    for (int k = 0; k < 4; ++k) {
        // The four layers are scaled by 1, 0.8, 0.6 and 0.4 but start from the same root, so their
        // translucent fills overlap there and the wing is densest where it is attached.
        const double f = 1 - k * 0.2;
        cairo_move_to(cr, w * 0.04, h * 0.04);
        cairo_curve_to(cr, w * 0.6 * f, h * 0.02, w * 0.95 * f, h * 0.25 * f, w * 0.9 * f, h * 0.55 * f);
        cairo_curve_to(cr, w * 0.6 * f, h * 0.5 * f, w * 0.3 * f, h * 0.75 * f, w * 0.12, h * 0.9 * f);
        cairo_close_path(cr);
        setColor(cr, k == 0 ? p.main : lighten(p.light, 0.2 * k), 0.35);
        cairo_fill_preserve(cr);
        setColor(cr, lighten(p.light, 0.5), 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// A glowing streak pointing +x.
void streak(Canvas& c, Rgb col, double flick) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The outline leaves the tail point, runs along the top to the tip and returns along the
    // bottom, so it closes itself.
    cairo_move_to(cr, 0, h / 2);
    cairo_curve_to(cr, w * 0.4, h * 0.1, w * 0.85, h * 0.2, w, h / 2);
    cairo_curve_to(cr, w * 0.85, h * 0.8, w * 0.4, h * 0.9, 0, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
    // flick dims only the body: with 0.7 its peak alpha is 0.56, while the tip stop below stays
    // full white, so a flickering projectile keeps a steady point.
    cairo_pattern_add_color_stop_rgba(g, 0.7, col.r, col.g, col.b, 0.8 * flick);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    glow(cr, w * 0.82, h / 2, h * 0.55, lighten(col, 0.5), 0.8 * flick);
}

void netShape(Canvas& c, Rgb col, double alpha) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 8; ++k) {
        const double a = kTau * k / 8;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + std::cos(a) * m * 0.95, m + std::sin(a) * m * 0.95);
    }
    for (int ring = 1; ring <= 3; ++ring) {
        const double r = m * 0.3 * ring;
        // k runs to 8 inclusive: the first pass only moves to the start, and the last one comes
        // back to that angle to close the ring.
        for (int k = 0; k <= 8; ++k) {
            const double a = kTau * k / 8;
            const double sag = (k % 1 == 0) ? 0.9 : 1;
            if (k == 0)
                cairo_move_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
            else
                cairo_curve_to(cr, m + std::cos(a - 0.4) * r * sag, m + std::sin(a - 0.4) * r * sag,
                               m + std::cos(a - 0.4) * r * sag, m + std::sin(a - 0.4) * r * sag,
                               m + std::cos(a) * r, m + std::sin(a) * r);
        }
    }
    // Spokes and rings are stroked as one path, so the translucent halo does not double at the
    // crossings.
    setColor(cr, col, 0.35 * alpha);
    cairo_set_line_width(cr, m * 0.1);
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(col, 0.6), alpha);
    cairo_set_line_width(cr, m * 0.035);
    cairo_stroke(cr);
}

void lavaBlob(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    // The seed depends only on the frame number, so each frame gets its own outline and gets the
    // same one on every run. Nothing carries over from one frame to the next; the blob boils
    // rather than moves.
    Random rnd(uint32_t(i) * 13 + 1);
    glow(cr, m, m, m, rgb255(255, 110, 20), 0.6);
    // With an empty path the first cairo_line_to acts as a move. Any point left over from earlier
    // drawing would otherwise be joined to the outline.
    cairo_new_path(cr);
    const int n = 9;
    for (int k = 0; k <= n; ++k) {
        const double a = kTau * k / n, r = m * rnd.range(0.42, 0.6);
        cairo_line_to(cr, m + std::cos(a) * r, m + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setGlow(cr, m, m, m * 0.6, rgb255(255, 220, 120), 1.0, 0.4);
    cairo_fill(cr);
    glow(cr, m - m * 0.1, m - m * 0.1, m * 0.25, {1, 1, 0.85}, 0.9);
}

// Shared by several one-shot effects that differ in colour, rays and seed. The coloured glow and
// the ring take up more of the frame as t grows while the white core shrinks, and the strengths
// set here reach zero at t = 1, which is why callers take t from fading. At t = 5/6 the glow still
// has alpha 0.13.
void hitBurst(Canvas& c, double t, Rgb col, int rays, uint32_t seed) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    glow(cr, m, m, m * (0.4 + 0.5 * t), col, 0.8 * (1 - t));
    world::burstRing(cr, m, m, m * 0.92, t, col, m * 0.16);
    // Callers pass the same seed for every frame of an effect, so only t changes between frames.
    if (rays > 0) world::sparks(cr, m, m, m * 0.95, t, col, rays, seed);
    glow(cr, m, m, m * 0.3 * (1 - t), {1, 1, 1}, 1 - t, 0.3);
}

void iceShards(Canvas& c, double t, uint32_t seed) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const Rgb ice = rgb255(160, 225, 255);
    // Every frame restarts the generator from the same seed and draws the same numbers in the same
    // order, so each shard keeps its direction and spin while t moves it. An extra draw inside the
    // loop would shift all later shards, though still alike in every frame.
    Random rnd(seed);
    glow(cr, m, m, m * 0.7, ice, 0.6 * (1 - t));
    for (int k = 0; k < 9; ++k) {
        // Distance starts at 0.06 to 0.1 of the half width and reaches about 0.45 to 0.76 in the
        // last of eight frames (t = 0.875).
        const double a = rnd.range(0, kTau), d = m * (0.1 + 0.75 * t) * rnd.range(0.6, 1.0), s = m * 0.18;
        const double x = m + std::cos(a) * d, y = m + std::sin(a) * d;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 3 * rnd.range(-1, 1));
        cairo_move_to(cr, -s, 0);
        cairo_line_to(cr, 0, -s * 0.4);
        cairo_line_to(cr, s * 1.2, 0);
        cairo_line_to(cr, 0, s * 0.4);
        cairo_close_path(cr);
        cairo_restore(cr);
        // The shards fade more slowly than the glow behind them: at t = 0.875 they keep alpha 0.27
        // while the glow is down to 0.075.
        setColor(cr, lighten(ice, 0.4), 0.9 * (1 - t * 0.8));
        cairo_fill(cr);
    }
}

void explosion(Canvas& c, double t, uint32_t seed) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    Random rnd(seed);
    // Fast at first and slowing down: t = 1/6 already gives 0.31 and t = 0.5 gives 0.75.
    const double e = 1 - std::pow(1 - t, 2);
    glow(cr, m, m, m * (0.5 + 0.5 * e), rgb255(255, 120, 30), 0.9 * (1 - t));
    for (int k = 0; k < 7; ++k) {
        const double a = rnd.range(0, kTau), d = m * 0.45 * e * rnd.range(0.3, 1);
        // Keep a single random draw in this call. C++ does not fix the order in which arguments
        // are evaluated, so two draws could swap between compilers and change the picture.
        glow(cr, m + std::cos(a) * d, m + std::sin(a) * d, m * rnd.range(0.25, 0.45) * (1 - 0.5 * t),
             rgb255(255, 200, 80), 0.9 * (1 - t));
    }
    // seed + 1 gives the sparks a seed other than the one that placed the fireballs.
    world::sparks(cr, m, m, m * 0.95, t, rgb255(255, 180, 70), 12, seed + 1);
    glow(cr, m, m, m * 0.35 * (1 - t), {1, 1, 0.9}, 1 - t, 0.3);
}

void bubblePop(Canvas& c, double t, Rgb col) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    const double r = m * (0.6 + 0.35 * t);
    const double a = 1 - t;
    // The film breaks into arcs that fly apart.
    for (int k = 0; k < 8; ++k) {
        // The gap has to stay below the eighth of a turn (0.785) that each arc owns. It grows from
        // 0.15 to at most 0.65 at t = 1. If it went past the limit, the end angle would fall below
        // the start and cairo_arc would add a full turn, drawing almost a whole circle.
        const double a0 = kTau * k / 8 + t * 0.4, gap = 0.15 + 0.5 * t;
        cairo_arc(cr, m, m, r, a0 + gap / 2, a0 + kTau / 8 - gap / 2);
        setColor(cr, col, 0.4 * a);
        cairo_set_line_width(cr, m * 0.12);
        cairo_stroke_preserve(cr);
        setColor(cr, lighten(col, 0.6), a);
        cairo_set_line_width(cr, m * 0.04);
        cairo_stroke(cr);
    }
    world::sparks(cr, m, m, m * 0.95, t, col, 8, 77);
}

void shellBurst(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    Random rnd(5);
    glow(cr, m, m, m * 0.7, {1, 1, 0.9}, 0.6);
    for (int k = 0; k < 10; ++k) {
        // Pieces are 0.63 radians apart and stray by at most 0.2 either way, so they keep their
        // order round the circle and at least 0.22 between directions.
        const double a = kTau * k / 10 + rnd.range(-0.2, 0.2), d = m * rnd.range(0.45, 0.8),
                     s = m * rnd.range(0.12, 0.2);
        cairo_save(cr);
        cairo_translate(cr, m + std::cos(a) * d, m + std::sin(a) * d);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -s, -s * 0.6);
        cairo_line_to(cr, s, 0);
        cairo_line_to(cr, -s * 0.6, s * 0.7);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, {1, 0.97, 0.85}, 0.85);
        cairo_fill(cr);
    }
}

void strand(Canvas& c) {
    // One net strand from the anchor (bottom centre) upward, knotted.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb col = rgb255(180, 255, 200);
    cairo_move_to(cr, w / 2, h);
    // The two control points pull to opposite sides, which bends the strand into an S, while both
    // ends stay on the centre line.
    cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.8, h * 0.35, w / 2, h * 0.02);
    setColor(cr, col, 0.35);
    cairo_set_line_width(cr, w * 0.35);
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(col, 0.6), 0.95);
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
    for (int k = 1; k <= 3; ++k)
        glow(c.cr(), w / 2 + (k == 2 ? w * 0.08 : -w * 0.05), h * k / 4.0, w * 0.3, {1, 1, 1}, 0.8);
}

void sparkle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2;
    glow(cr, m, m, m * 0.6, {1, 1, 1}, 0.7);
    // The inner radius of 0.14 against 0.98 pinches the star into four thin rays.
    starPath(cr, m, m, 4, m * 0.98, m * 0.14, 0);
    setGlow(cr, m, m, m, {1, 1, 1}, 1.0, 0.2);
    cairo_fill(cr);
}

// Registers every frame by name with a function that paints it, then writes the sheet. The lambdas
// capture t, i and f by value, since those loop variables may be gone by the time a frame is
// painted. Animations that build up or repeat take t from progress, and one-shot effects take it
// from fading.
void generateAdditive(Context& ctx) {
    SheetBuilder sheet("additiveBlend01", {.pvr = true, .powerOfTwo = true, .additive = true});
    auto add = [&](const std::string& name, int w, int h, DrawFn draw) {
        sheet.add(name, w, h, std::move(draw));
    };

    for (int i = 1; i <= 7; ++i) {
        const double t = progress(i - 1, 7);
        add(numbered("gate", i), 128, 96, [t](Canvas& c, double) { gate(c, t); });
    }
    add("jumping_indicator.png", 32, 64, [](Canvas& c, double) { arrowUp(c, palette('j').glow, 3); });
    add("jump_light.png", 32, 32, [](Canvas& c, double) { softGlow(c, palette('j').light, 0.9, 0.1); });
    add("tail_glow.png", 32, 32, [](Canvas& c, double) { softGlow(c, palette('j').glow, 0.75, 0.0); });
    add("tail_mace_glow.png", 48, 48, [](Canvas& c, double) { mace(c, true); });
    add("tail_mace.png", 24, 24, [](Canvas& c, double) { mace(c, false); });
    for (int i = 1; i <= 6; ++i) {
        const double t = progress(i - 1, 6);
        add(numbered("angel_sign", i), 48, 48, [t](Canvas& c, double) { angelSign(c, t); });
    }
    for (int i = 1; i <= 8; ++i) {
        const double t = progress(i - 1, 8);
        add(numbered("light_sign", i), 48, 48, [i, t](Canvas& c, double) { lightSign(c, i, t); });
    }
    add("freeze_sign.png", 48, 48, [](Canvas& c, double) { freezeSign(c); });
    add("shield_sign.png", 64, 64, [](Canvas& c, double) { shieldSign(c); });
    add("jumping_sign.png", 48, 48, [](Canvas& c, double) { jumpingSign(c); });
    add("baby_glow.png", 32, 32, [](Canvas& c, double) { softGlow(c, rgb255(200, 240, 255), 0.85, 0.05); });
    add("blade.png", 20, 8, [](Canvas& c, double) { streak(c, rgb255(170, 255, 220), 1); });
    for (int i = 1; i <= 6; ++i) {
        // Steps of 1.7 radians do not fit evenly into a turn, so the brightness jumps irregularly:
        // about 0.66, 0.41, 0.81, 0.96, 0.52, 0.49.
        const double f = 0.7 + 0.3 * std::cos(i * 1.7);
        add(numbered("power_xp_blt", i), 16, 12,
            [f](Canvas& c, double) { streak(c, rgb255(255, 150, 50), f); });
    }
    add("power_net.png", 64, 64, [](Canvas& c, double) { netShape(c, rgb255(150, 255, 190), 1); });
    add("bossblood_glow.png", 48, 48, [](Canvas& c, double) { softGlow(c, rgb255(255, 80, 60), 0.8, 0.1); });
    for (int i = 1; i <= 8; ++i) {
        const double t = progress(i - 1, 8);
        add(numbered("bos_c_light", i), 48, 48, [i, t](Canvas& c, double) {
            // One full wave between 0.2 and 1, with 0.6 in both the first and the last frame.
            const double m = c.width() / 2, pulse = 0.6 + 0.4 * std::sin(t * kTau);
            glow(c.cr(), m, m, m, palette('c').glow, 0.6 * pulse);
            for (int k = 0; k < 3; ++k) {
                // The bolts turn by 2 radians in all, close to the 2.09 between neighbours, so the
                // last frame leads back to the first with little jump.
                const double a = kTau * k / 3 + t * 2;
                world::bolt(c.cr(), m, m, m + std::cos(a) * m * 0.9, m + std::sin(a) * m * 0.9,
                            palette('c').light, 0.9, uint32_t(i * 11 + k));
            }
            glow(c.cr(), m, m, m * 0.3, {1, 1, 1}, pulse, 0.3);
        });
    }
    for (int i = 1; i <= 16; ++i)
        add(numbered("bos_d_lava", i), 24, 24, [i](Canvas& c, double) { lavaBlob(c, i); });
    add("queen_belly_glow.png", 64, 48, [](Canvas& c, double) {
        cairo_save(c.cr());
        // Squashes a circle of radius 32 around (32, 32) into an ellipse that fills the 64 by 48
        // frame, centred at (32, 24). These numbers are tied to the frame size and must change
        // with it.
        cairo_scale(c.cr(), 1, 0.75);
        glow(c.cr(), 32, 32, 32, rgb255(255, 240, 120), 0.75, 0.1);
        cairo_restore(c.cr());
    });
    for (int i = 1; i <= 6; ++i) {
        // Six even steps of one wave, so after frame 6 the brightness continues smoothly into
        // frame 1: about 0.97, 0.97, 0.75, 0.53, 0.53, 0.75.
        const double f = 0.75 + 0.25 * std::sin(i * kTau / 6);
        add(numbered("queen_bullet", i), 20, 14,
            [f](Canvas& c, double) { streak(c, rgb255(255, 220, 60), f); });
    }
    add("mob_key_indicator.png", 32, 40, [](Canvas& c, double) { arrowUp(c, rgb255(255, 220, 90), 2); });

    for (int i = 1; i <= 6; ++i) {
        const double t = fading(i, 6);
        add(numbered("hit", i), 48, 48, [t](Canvas& c, double) { hitBurst(c, t, {1, 1, 1}, 8, 31); });
        add(numbered("baby_die", i), 32, 32,
            [t](Canvas& c, double) { hitBurst(c, t, rgb255(255, 170, 230), 6, 41); });
        add(numbered("hit_xpld", i), 64, 64, [t](Canvas& c, double) { explosion(c, t, 51); });
    }
    for (int i = 1; i <= 10; ++i) {
        const double t = fading(i, 10);
        add(numbered("hit_light", i), 64, 64, [i, t](Canvas& c, double) {
            const double m = c.width() / 2;
            glow(c.cr(), m, m, m * 0.8, rgb255(180, 190, 255), 0.7 * (1 - t));
            for (int k = 0; k < 5; ++k) {
                // Adding i turns the star of bolts by one radian per frame, so they seem to strike
                // in new places. Their reach shrinks from 0.95 of the half width to about 0.46 in
                // the last frame.
                const double a = kTau * k / 5 + i;
                world::bolt(c.cr(), m, m, m + std::cos(a) * m * (0.4 + 0.55 * (1 - t)),
                            m + std::sin(a) * m * (0.4 + 0.55 * (1 - t)), rgb255(190, 200, 255),
                            1.2 * (1 - 0.6 * t), uint32_t(i * 17 + k));
            }
        });
    }
    for (int i = 1; i <= 8; ++i) {
        const double t = fading(i, 8);
        add(numbered("hit_ice", i), 48, 48, [t](Canvas& c, double) { iceShards(c, t, 61); });
        add(numbered("shield_pop", i), 64, 64,
            [t](Canvas& c, double) { bubblePop(c, t, rgb255(150, 230, 255)); });
        add(numbered("q_bullet_pop", i), 32, 32,
            [t](Canvas& c, double) { hitBurst(c, t, rgb255(255, 225, 90), 6, 71); });
        add(numbered("darts_xpld", i), 32, 32,
            [t](Canvas& c, double) { hitBurst(c, t, rgb255(170, 255, 220), 10, 81); });
    }
    add("egg_a_break.png", 48, 48, [](Canvas& c, double) { shellBurst(c); });
    add("power_wave.png", 64, 64, [](Canvas& c, double) {
        const double m = c.width() / 2;
        // A still picture: burstRing gets a fixed 0.55 where hitBurst passes its running t. The
        // two tail effects below do the same with 0.4 and 0.5.
        world::burstRing(c.cr(), m, m, m * 0.98, 0.55, rgb255(140, 230, 255), m * 0.22);
    });
    add("power_net_wave.png", 16, 64, [](Canvas& c, double) { strand(c); });
    add("star_spark.png", 32, 32, [](Canvas& c, double) { sparkle(c); });
    add("tail_bounce_effect.png", 48, 48, [](Canvas& c, double) {
        const double m = c.width() / 2;
        world::burstRing(c.cr(), m, m, m * 0.95, 0.4, palette('j').light, m * 0.2);
    });
    add("tail_mace_effect.png", 64, 64, [](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double m = c.width() / 2;
        starPath(cr, m, m, 12, m * 0.98, m * 0.7, 0);
        setColor(cr, rgb255(255, 200, 90), 0.7);
        cairo_set_line_width(cr, m * 0.06);
        cairo_stroke(cr);
        world::burstRing(cr, m, m, m * 0.8, 0.5, rgb255(255, 220, 120), m * 0.15);
    });
    sheet.write(ctx);
}

// Constructing this object during static initialisation hands the generator over under its module
// name. Nothing else here calls generateAdditive, so this file must be linked into the program
// even though no other code refers to it by symbol.
const ModuleRegistrar kRegistrar("world_additive", &generateAdditive);

}  // namespace

}  // namespace assetgen
