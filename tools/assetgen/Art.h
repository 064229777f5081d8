// Shared drawing vocabulary of the picture modules, so every picture keeps one style (creatures
// of light in a dark sea): the planet families' colours, soft glows, gradients, common shapes
// and a seeded random source. Does not know any asset name.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

constexpr Rgb rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black

// A family's colours, light to dark, plus the colour of its glow.
struct t_palette {
    Rgb light, main, deep, glow;
};

// 'a' blue, 'b' green, 'c' purple, 'd' orange, 'x' the bonus planet (grey and yellow),
// 'j' the avatar (cyan-white light); anything else: white.
const t_palette& palette(char family);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// A radial gradient source centred at (x, y): colour at the centre fading to transparent at r.
// hardness 0..1 keeps the core opaque longer.
void setGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0, double hardness = 0.0);
// Paints a soft round glow (adds to what is there with the OVER operator).
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0, double hardness = 0.0);
// Radial shading for a body lit from the upper left: light at the highlight, deep at the rim.
void setBodyShade(cairo_t* cr, double cx, double cy, double r, const t_palette& p, double alpha = 1.0);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn = 0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Deterministic random numbers (splitmix64), one per drawing so modules never share state.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t nextBits();
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint64_t m_state;
};

// A value noise that repeats every `period` cells in x and y, smooth, in [0, 1].
double tilingNoise(double x, double y, int period, uint32_t seed);
// Sum of octaves of tilingNoise (period doubles per octave so it still tiles).
double tilingFbm(double x, double y, int period, int octaves, uint32_t seed);

}  // namespace assetgen
