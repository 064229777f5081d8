/*
 * Helpers that draw onto a caller's cairo context, plus the numbers behind them. The colour
 * functions produce blends that the gradient setters turn into cairo sources; the path functions
 * only append a closed outline, leaving fill or stroke to the caller, while glow paints at once.
 * Random carries its state from call to call, whereas the noise functions keep none and hash their
 * coordinates and seed, so the same arguments give the same value in whatever order pixels are
 * visited.
 */
#include "tools/assetgen/Art.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darken(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

const t_palette& palette(char family) {
    // Hues from the families' stage tints; light/deep are hand-tuned for glow on dark water.
    static const t_palette kBlue{rgb255(170, 246, 255), rgb255(18, 192, 203), rgb255(8, 62, 96),
                                 rgb255(60, 220, 255)};
    static const t_palette kGreen{rgb255(206, 255, 190), rgb255(18, 203, 90), rgb255(6, 70, 30),
                                  rgb255(110, 255, 120)};
    static const t_palette kPurple{rgb255(255, 196, 246), rgb255(221, 60, 184), rgb255(70, 10, 72),
                                   rgb255(255, 120, 240)};
    static const t_palette kOrange{rgb255(255, 232, 170), rgb255(203, 135, 18), rgb255(90, 44, 6),
                                   rgb255(255, 190, 70)};
    static const t_palette kBonus{rgb255(255, 250, 180), rgb255(168, 168, 0), rgb255(70, 70, 70),
                                  rgb255(240, 230, 90)};
    static const t_palette kAvatar{rgb255(240, 255, 255), rgb255(120, 230, 255), rgb255(30, 90, 150),
                                   rgb255(150, 240, 255)};
    static const t_palette kWhite{{1, 1, 1}, {0.85, 0.85, 0.9}, {0.4, 0.4, 0.45}, {1, 1, 1}};
    switch (family) {
        case 'a':
            return kBlue;
        case 'b':
            return kGreen;
        case 'c':
            return kPurple;
        case 'd':
            return kOrange;
        case 'x':
            return kBonus;
        case 'j':
            return kAvatar;
        default:
            return kWhite;
    }
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void setGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha, double hardness) {
    // A gradient of zero radius has no extent, so the outer circle is kept slightly above zero.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, std::max(r, 1e-3));
    // Staying below 1 leaves room for the fall-off and keeps the division by 1 - h below from
    // being by zero.
    const double h = std::clamp(hardness, 0.0, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    if (h > 0) cairo_pattern_add_color_stop_rgba(g, h, c.r, c.g, c.b, alpha);
    // A smooth, roughly Gaussian fall-off.
    for (int i = 1; i <= 6; ++i) {
        double t = h + (1 - h) * i / 6.0;
        // k runs from 0 at the core's edge to 1 at the rim. The exponential alone would leave a
        // faint visible ring there; the factor 1 - k brings it to exactly zero. With hardness 0,
        // the stop at t = 0.5 has alpha * exp(-1) * 0.5, about 0.18 of the full alpha.
        double k = (t - h) / (1 - h);
        cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha * std::exp(-4.0 * k * k) * (1 - k));
    }
    cairo_set_source(cr, g);
    // The context holds its own reference to the source, so dropping ours here is fine.
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha, double hardness) {
    // Save and restore keep the caller's source colour, but the path is not part of that state: an
    // unfinished path would be filled along with the circle.
    cairo_save(cr);
    setGlow(cr, x, y, r, c, alpha, hardness);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void setBodyShade(cairo_t* cr, double cx, double cy, double r, const t_palette& p, double alpha) {
    // The small highlight circle lies inside the outer one (offset about 0.49 r plus radius 0.05
    // r), so the gradient reaches every direction; past r cairo continues the deep colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, p.light.r, p.light.g, p.light.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, p.main.r, p.main.g, p.main.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, p.deep.r, p.deep.g, p.deep.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix singular and put the context into an error state, hence
    // the minimum.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore already transformed, so a later stroke has an even width
    // instead of one stretched with the ellipse.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, starting straight up when turn is 0, as y points
        // down. Five points give ten corners, 36 degrees apart.
        double a = turn - M_PI / 2 + M_PI * i / points;
        double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Larger radii would make the corner arcs overlap: a 40 x 10 box asked for r = 8 gets 5 and so
    // round ends. The straight sides are the lines cairo_arc adds between the arcs.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

uint64_t Random::nextBits() {
    uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Random::next() {
    // The top 53 bits fill a double's precision exactly; scaled by 2^-53 the largest result stays
    // just below 1.
    return double(nextBits() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

double lattice(int x, int y, uint32_t seed) {
    // Unsigned arithmetic makes overflow and negative coordinates well defined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0xffffff);
}

int wrap(int v, int period) {
    // The % operator keeps the sign of v, so -1 with period 4 gives -1, then 3 after the addition.
    // The period must be positive.
    return ((v % period) + period) % period;
}

}  // namespace

double tilingNoise(double x, double y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // Smoothstep has zero slope at 0 and 1, so neighbouring cells meet without a crease.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = lattice(wrap(x0, period), wrap(y0, period), seed);
    // Wrapping the far corner closes the tile: with period 4, x = 3.5 blends columns 3 and 0.
    const double b = lattice(wrap(x0 + 1, period), wrap(y0, period), seed);
    const double c = lattice(wrap(x0, period), wrap(y0 + 1, period), seed);
    const double d = lattice(wrap(x0 + 1, period), wrap(y0 + 1, period), seed);
    const double u = s(fx), v = s(fy);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

double tilingFbm(double x, double y, int period, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed, so its lattice does not repeat the previous one's.
        sum += amp * tilingNoise(x, y, period, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1: three octaves weigh 0.5 + 0.25 +
    // 0.125 = 0.875. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

}  // namespace assetgen
