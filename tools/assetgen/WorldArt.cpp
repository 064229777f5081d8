/*
 * Paints jelly bells, swimmers, monster heads, body discs and effect shapes straight onto a Cairo
 * context with vector paths, gradients and strokes. Creatures are layered back to front: glow and
 * rear parts first, then the shaded body, then outline and face, so reordering steps changes what
 * covers what. Measures are mostly fractions of the size passed in. Motion comes from the phase,
 * pulse or progress argument, and irregular shapes from a generator built afresh from the seed,
 * with no changing state kept between calls. Some functions leave line caps, joins or the source
 * changed on the context.
 */
#include "tools/assetgen/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::world {

namespace {

constexpr double kTau = 2 * M_PI;

// Sets a gradient between two circles that share one centre, so colour depends on the distance
// from (cx, cy) alone. Each stop pairs a position, 0 at r0 and 1 at r1, with a colour and its
// opacity. The caller fills a path next.
void radialSource(cairo_t* cr, double cx, double cy, double r0, double r1,
                  std::initializer_list<std::pair<double, std::pair<Rgb, double>>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [at, colour] : stops)
        cairo_pattern_add_color_stop_rgba(g, at, colour.first.r, colour.first.g, colour.first.b,
                                          colour.second);
    cairo_set_source(cr, g);
    // The context holds its own reference once the pattern is the source, so this drops the
    // creator's reference and the gradient lives on until the source changes.
    cairo_pattern_destroy(g);
}

}  // namespace

void jellyBell(cairo_t* cr, double r, const t_palette& p, double pulse, bool frills) {
    // A full pulse narrows the bell to 0.88 of its width and raises the dome to 1.08 of its
    // height. The rim's height, the glows and the frill lengths keep to r.
    const double sx = 1 - 0.12 * pulse, sy = 1 + 0.08 * pulse;
    glow(cr, 0, -0.3 * r, 1.55 * r, p.glow, 0.30);
    if (frills) {
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 5; ++i) {
            const double x = (i - 2) * 0.32 * r * sx;
            // The root at 0.05 r lies above the rim at 0.12 r, and the frills are drawn first, so
            // the dome painted later lies over their roots.
            cairo_move_to(cr, x, 0.05 * r);
            cairo_curve_to(cr, x + 0.12 * r, 0.22 * r, x - 0.12 * r, 0.38 * r, x + 0.04 * r * (i - 2),
                           0.55 * r);
            setColor(cr, lighten(p.main, 0.3), 0.55);
            cairo_set_line_width(cr, 0.07 * r);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    // The bell: a dome with a scalloped lower edge.
    auto dome = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -r * sx, 0.12 * r);
        cairo_curve_to(cr, -r * sx, -0.75 * r * sy, -0.55 * r * sx, -1.05 * r * sy, 0, -1.05 * r * sy);
        cairo_curve_to(cr, 0.55 * r * sx, -1.05 * r * sy, r * sx, -0.75 * r * sy, r * sx, 0.12 * r);
        const int bumps = 6;
        // The rim runs from right to left, since the dome curves end at the right. Bump 0 spans r
        // * sx down to two thirds of it, and bump 5 ends at -r * sx, where the path began. Each
        // bump hangs to about 0.225 r, as the curve stops short of its control points at 0.26 r.
        for (int i = 0; i < bumps; ++i) {
            const double x0 = r * sx * (1 - 2.0 * i / bumps), x1 = r * sx * (1 - 2.0 * (i + 1) / bumps);
            cairo_curve_to(cr, x0 - 0.05 * r, 0.26 * r, x1 + 0.05 * r, 0.26 * r, x1, 0.12 * r);
        }
        cairo_close_path(cr);
    };
    dome();
    radialSource(cr, 0, -0.45 * r, 0.05 * r, 1.15 * r,
                 {{0, {lighten(p.light, 0.4), 0.98}},
                  {0.35, {p.light, 0.9}},
                  {0.75, {p.main, 0.72}},
                  {1, {p.deep, 0.55}}});
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.85);
    cairo_set_line_width(cr, 0.07 * r);
    cairo_stroke(cr);
    // Inner light: four lobes around a bright heart.
    for (int i = 0; i < 4; ++i) {
        const double a = kTau * i / 4 + M_PI / 4;
        glow(cr, 0.22 * r * std::cos(a), -0.42 * r + 0.16 * r * std::sin(a), 0.2 * r, lighten(p.glow, 0.4),
             0.55);
    }
    glow(cr, 0, -0.42 * r, 0.3 * r, {1, 1, 1}, 0.9, 0.25);
    // Sheen.
    cairo_save(cr);
    ellipsePath(cr, -0.38 * r * sx, -0.62 * r * sy, 0.2 * r, 0.12 * r);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Out-of-range kinds are clamped, so -1 gives the first set and 7 the last. The table is static,
// so the reference stays valid after the call.
const t_palette& babyPalette(int kind) {
    static const t_palette kinds[] = {
        {rgb255(220, 250, 255), rgb255(80, 200, 255), rgb255(20, 80, 160), rgb255(120, 220, 255)},
        {rgb255(240, 255, 200), rgb255(150, 235, 80), rgb255(40, 110, 30), rgb255(190, 255, 110)},
        {rgb255(255, 225, 250), rgb255(245, 120, 220), rgb255(120, 30, 120), rgb255(255, 150, 235)},
    };
    return kinds[std::clamp(kind, 0, 2)];
}

void baby(cairo_t* cr, int kind, double w, double h, double phase) {
    const t_palette& p = babyPalette(kind);
    const double cy = h / 2, hx = 0.8 * w;
    // The smaller limit wins, so the head fits both ways. A 22 x 14 frame gives min(5.04, 4.18) =
    // 4.18, and with the centre at 17.6 the front of the head is at 21.78, just inside the frame.
    const double rh = std::min(h * 0.36, w * 0.19);
    glow(cr, hx, cy, rh * 2.1, p.glow, 0.45);
    // Tail: a tapered wave from behind the head to the left edge.
    const int n = 16;
    std::vector<double> xs(n + 1), ys(n + 1), ws(n + 1);
    const double amp = h * (kind == 2 ? 0.16 : 0.11);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;  // 0 at the head, 1 at the tip
        xs[i] = hx - rh * 0.6 - t * (hx - rh * 0.6 - w * 0.04);
        // The swing grows with t, so the root stays fixed to the head, and the lag of up to 4.2
        // radians makes the wave run back along the tail. Here and in the fins and streamers phase
        // goes through a full sine turn, so phase 1 equals phase 0 and the stroke loops.
        ys[i] = cy + amp * t * std::sin(kTau * phase - t * 4.2);
        // Half the tail's thickness, applied above and below the centre line. For rh = 4.18 and
        // kind 0 it shrinks from 2.93 at the head to 0.44 at the tip.
        ws[i] = rh * (kind == 1 ? 0.85 : 0.7) * (1 - t * 0.85);
    }
    cairo_new_path(cr);
    // The upper edge runs from head to tip and the lower edge comes back, which makes one closed
    // outline. After cairo_new_path the first line_to acts as a move_to.
    for (int i = 0; i <= n; ++i) cairo_line_to(cr, xs[i], ys[i] - ws[i]);
    for (int i = n; i >= 0; --i) cairo_line_to(cr, xs[i], ys[i] + ws[i]);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(hx, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, p.main.r, p.main.g, p.main.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, p.light.r, p.light.g, p.light.b, 0.1);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    if (kind == 1) {
        // Side fins, flapping with the stroke.
        const double flap = 0.5 + 0.5 * std::sin(kTau * phase);
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, hx - rh * 0.4, cy + s * rh * 0.5);
            cairo_curve_to(cr, hx - rh * 1.4, cy + s * rh * (1.4 + 0.5 * flap), hx - rh * 2.0,
                           cy + s * rh * (1.1 + 0.4 * flap), hx - rh * 1.6, cy + s * rh * 0.3);
            cairo_close_path(cr);
        }
        setColor(cr, p.light, 0.7);
        cairo_fill(cr);
    }
    if (kind == 0) {
        // Two streamers from the bulb.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, hx - rh * 0.5, cy + s * rh * 0.45);
            cairo_curve_to(cr, hx - rh * 1.6, cy + s * rh * (0.9 + 0.5 * std::sin(kTau * phase + s)),
                           hx - rh * 2.6, cy + s * rh * 0.2, w * 0.08,
                           cy + s * rh * 0.6 * std::sin(kTau * phase - 2));
            setColor(cr, p.light, 0.6);
            cairo_set_line_width(cr, std::max(0.6, rh * 0.22));
            cairo_stroke(cr);
        }
    }
    // Head.
    cairo_arc(cr, hx, cy, rh, 0, kTau);
    setBodyShade(cr, hx, cy, rh, p, 0.97);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.9);
    cairo_set_line_width(cr, std::max(0.5, rh * 0.12));
    cairo_stroke(cr);
    // Eyes towards the front.
    for (int s = -1; s <= 1; s += 2) {
        const double ex = hx + rh * 0.35, ey = cy + s * rh * 0.38;
        cairo_arc(cr, ex, ey, rh * 0.26, 0, kTau);
        setColor(cr, {1, 1, 1}, 1);
        cairo_fill(cr);
        cairo_arc(cr, ex + rh * 0.08, ey, rh * 0.14, 0, kTau);
        setColor(cr, darken(p.deep, 0.5), 1);
        cairo_fill(cr);
    }
}

void monsterHead(cairo_t* cr, const t_palette& p, double w, double h, int style, uint32_t seed) {
    Random rnd(seed);
    const double cx = w * 0.56, cy = h / 2;
    const Rgb eye = style == 2 ? rgb255(255, 70, 60) : rgb255(255, 240, 120);
    glow(cr, cx, cy, std::max(w, h) * 0.55, p.glow, 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Spines pointing back (+x), behind the body.
    const int spines = style == 0 ? 3 : style == 1 ? 7 : 5;
    for (int i = 0; i < spines; ++i) {
        for (int s = -1; s <= 1; s += 2) {
            // Style 1 drops the lower spine at odd positions, which leaves 7 above and 4 below.
            // The skip comes before rnd.next(), so a dropped spine takes no random number.
            if (style == 1 && s > 0 && i % 2) continue;
            const double t = (i + 0.5) / spines;
            const double bx = cx - w * 0.25 + t * w * 0.5;
            const double by =
                cy + s * h * 0.36 * std::sqrt(std::max(0.0, 1 - std::pow((bx - cx) / (w * 0.44), 2)));
            const double len = h * (style == 2 ? 0.24 : 0.17) * (0.8 + 0.4 * rnd.next());
            cairo_move_to(cr, bx - w * 0.06, by);
            cairo_line_to(cr, bx + len * 0.9, by + s * len);
            cairo_line_to(cr, bx + w * 0.07, by);
            cairo_close_path(cr);
        }
    }
    setColor(cr, mix(p.main, p.light, 0.2), 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, darken(p.deep, 0.4), 0.8);
    cairo_set_line_width(cr, std::max(0.6, h * 0.03));
    cairo_stroke(cr);
    // Body.
    const double rx = w * (style == 1 ? 0.40 : 0.44), ry = h * (style == 1 ? 0.40 : 0.34);
    cairo_new_path(cr);
    if (style == 1) {
        ellipsePath(cr, cx, cy, rx, ry);
    } else {
        // A wedge: blunt at the back, pointed jaws at the front (-x).
        cairo_move_to(cr, cx - rx, cy);
        // The two curves mirror each other and meet at both ends. Control points at 1.1 and 1.15
        // ry pull the edge out to about 0.84 ry halfway along, not to ry itself.
        cairo_curve_to(cr, cx - rx * 0.7, cy - ry * 1.1, cx + rx * 0.6, cy - ry * 1.15, cx + rx, cy);
        cairo_curve_to(cr, cx + rx * 0.6, cy + ry * 1.15, cx - rx * 0.7, cy + ry * 1.1, cx - rx, cy);
        cairo_close_path(cr);
    }
    setBodyShade(cr, cx, cy, std::max(rx, ry), p, 1.0);
    cairo_fill_preserve(cr);
    setColor(cr, darken(p.deep, 0.45), 0.95);
    cairo_set_line_width(cr, std::max(0.7, h * 0.04));
    cairo_stroke(cr);
    // Armour bands.
    for (int i = 1; i <= (style == 2 ? 3 : 2); ++i) {
        const double bx = cx - rx * 0.1 + i * rx * 0.28;
        cairo_move_to(cr, bx, cy - ry * 0.85);
        cairo_curve_to(cr, bx + rx * 0.12, cy - ry * 0.3, bx + rx * 0.12, cy + ry * 0.3, bx, cy + ry * 0.85);
        setColor(cr, lighten(p.main, 0.35), 0.5);
        cairo_set_line_width(cr, std::max(0.6, h * 0.035));
        cairo_stroke(cr);
    }
    // Mouth at the front.
    const double mx = cx - rx * 0.98;
    cairo_move_to(cr, mx, cy - ry * 0.18);
    cairo_line_to(cr, mx + rx * 0.45, cy);
    cairo_line_to(cr, mx, cy + ry * 0.18);
    cairo_close_path(cr);
    setColor(cr, rgb255(20, 4, 10), 0.95);
    cairo_fill(cr);
    if (style != 1) {
        // Fangs.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, mx + rx * 0.08, cy + s * ry * 0.16);
            cairo_line_to(cr, mx + rx * 0.16, cy + s * ry * 0.02);
            cairo_line_to(cr, mx + rx * 0.24, cy + s * ry * 0.12);
            cairo_close_path(cr);
        }
        setColor(cr, {1, 1, 0.92}, 0.95);
        cairo_fill(cr);
    }
    // Eyes.
    auto drawEye = [&](double ex, double ey, double er) {
        glow(cr, ex, ey, er * 2.6, eye, 0.55);
        cairo_arc(cr, ex, ey, er, 0, kTau);
        setColor(cr, lighten(eye, 0.5), 1);
        cairo_fill(cr);
        cairo_arc(cr, ex - er * 0.25, ey, er * 0.45, 0, kTau);
        setColor(cr, rgb255(30, 0, 10), 1);
        cairo_fill(cr);
    };
    if (style == 1) {
        drawEye(cx - rx * 0.35, cy, ry * 0.36);
    } else {
        const double er = ry * (style == 2 ? 0.2 : 0.22);
        drawEye(cx - rx * 0.45, cy - ry * 0.42, er);
        drawEye(cx - rx * 0.45, cy + ry * 0.42, er);
    }
    if (style == 2) {
        // Crown ridge.
        for (int i = 0; i < 4; ++i) {
            const double bx = cx - rx * 0.2 + i * rx * 0.28;
            cairo_move_to(cr, bx - rx * 0.1, cy - ry * 0.05);
            cairo_line_to(cr, bx + rx * 0.12, cy);
            cairo_line_to(cr, bx - rx * 0.1, cy + ry * 0.05);
            cairo_close_path(cr);
        }
        setColor(cr, lighten(p.light, 0.3), 0.85);
        cairo_fill(cr);
    }
}

void segment(cairo_t* cr, const t_palette& p, double cx, double cy, double r, double spikes) {
    glow(cr, cx, cy, r * 1.5, p.glow, 0.2);
    // The value is the extra reach as a share of r: with r = 10 and 0.3 the points stand at 13,
    // while the inner corners at 8 are hidden by the disc drawn next. Zero leaves the plain disc.
    if (spikes > 0) {
        starPath(cr, cx, cy, 8, r * (1 + spikes), r * 0.8, 0.2);
        setColor(cr, mix(p.main, p.light, 0.3), 0.9);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setBodyShade(cr, cx, cy, r, p, 1.0);
    cairo_fill_preserve(cr);
    setColor(cr, darken(p.deep, 0.4), 0.9);
    cairo_set_line_width(cr, std::max(0.6, r * 0.1));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0, kTau);
    setColor(cr, lighten(p.light, 0.3), 0.35);
    cairo_set_line_width(cr, std::max(0.5, r * 0.08));
    cairo_stroke(cr);
}

void burstRing(cairo_t* cr, double cx, double cy, double rMax, double t, Rgb c, double width) {
    // The ring starts fast and slows down: at t = 0.5 e is about 0.78, the radius about 0.82 rMax
    // less half the width, and the opacity 0.41. t must not exceed 1, since pow() of a negative
    // base with a fractional exponent is NaN.
    const double e = 1 - std::pow(1 - t, 2.2);
    const double r = rMax * (0.15 + 0.85 * e) - width / 2;
    const double a = std::pow(1 - t, 1.3);
    // A wide ring can lack a positive radius at the start, for example at t = 0 when width is 0.3
    // rMax or more, and at t = 1 it has faded out. Returning before cairo_save keeps save and
    // restore paired.
    if (r <= 0 || a <= 0) return;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setColor(cr, c, a * 0.35);
    cairo_set_line_width(cr, width * (1.8 - t));
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(c, 0.6), a);
    cairo_set_line_width(cr, width * 0.45 * (1.2 - t * 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sparks(cairo_t* cr, double cx, double cy, double rMax, double t, Rgb c, int count, uint32_t seed) {
    Random rnd(seed);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double e = 1 - std::pow(1 - t, 2);
    for (int i = 0; i < count; ++i) {
        // The draws come in a fixed order for each spark: angle, speed, thickness. A caller that
        // passes the same seed for each t therefore sees a spark move along its own ray.
        const double a = rnd.range(0, kTau), v = rnd.range(0.45, 1.0), s = rnd.range(0.6, 1.2);
        const double r1 = rMax * v * e, r0 = r1 * (0.55 + 0.25 * t);
        const double alpha = std::pow(1 - t, 1.2);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        setColor(cr, c, alpha * 0.5);
        cairo_set_line_width(cr, rMax * 0.07 * s);
        cairo_stroke_preserve(cr);
        setColor(cr, lighten(c, 0.7), alpha);
        cairo_set_line_width(cr, rMax * 0.025 * s);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void bolt(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, uint32_t seed) {
    Random rnd(seed);
    const int n = 7;
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Unit vector across the line, used to push the inner points sideways. The floor of 1e-6
    // avoids a division by zero when both ends coincide.
    const double nx = -dy / std::max(len, 1e-6), ny = dx / std::max(len, 1e-6);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i < n; ++i) {
        // The six inner points shift by up to 16 % of the length to either side, so a bolt 100
        // long strays at most 16. The two ends are not shifted and meet their targets.
        const double t = double(i) / n, off = rnd.range(-0.16, 0.16) * len;
        cairo_line_to(cr, x0 + dx * t + nx * off, y0 + dy * t + ny * off);
    }
    cairo_line_to(cr, x1, y1);
    // One kept path is stroked three times, at 3, 1.4 and 0.55 widths, from faint to solid white,
    // which builds the glow around a bright core.
    setColor(cr, c, 0.35);
    cairo_set_line_width(cr, width * 3);
    cairo_stroke_preserve(cr);
    setColor(cr, lighten(c, 0.4), 0.8);
    cairo_set_line_width(cr, width * 1.4);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1}, 1);
    cairo_set_line_width(cr, width * 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::world
