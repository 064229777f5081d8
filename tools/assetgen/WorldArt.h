// Creatures and shapes shared by the world sheets: the jellyfish avatar's bell, the babies,
// monster heads and segments, and flip-book effect primitives. Everything is drawn in a local
// frame the caller sets up (translate/rotate/scale on cr). Does not know sheets or names.
#pragma once

#include <cairo.h>

#include "tools/assetgen/Art.h"

namespace assetgen::world {

// The avatar's glowing bell, centred at the origin, its crown towards -y, radius r (the frills
// hang below to about 0.55 r). pulse 0..1 contracts the bell for swim frames.
void jellyBell(cairo_t* cr, double r, const t_palette& p, double pulse = 0, bool frills = true);

// A baby (kind 0, 1, 2) of width w facing +x, its head centred at 0.8 w; phase 0..1 of a swim
// stroke. The frame's origin is its top-left; h is the frame height.
void baby(cairo_t* cr, int kind, double w, double h, double phase);
const t_palette& babyPalette(int kind);

// A monster head facing -x filling w x h from the origin (top-left). style picks the shape:
// 0 warrior (horned), 1 sentinel (round, one eye), 2 boss (crowned, jawed).
void monsterHead(cairo_t* cr, const t_palette& p, double w, double h, int style, uint32_t seed);
// A round body segment of radius r centred at (cx, cy), lit from the upper left.
void segment(cairo_t* cr, const t_palette& p, double cx, double cy, double r, double spikes);

// An expanding ring at progress t (0..1) centred at (cx, cy), outer radius rMax.
void burstRing(cairo_t* cr, double cx, double cy, double rMax, double t, Rgb c, double width);
// Sparks flying out from (cx, cy) at progress t, rMax the farthest distance.
void sparks(cairo_t* cr, double cx, double cy, double rMax, double t, Rgb c, int count, uint32_t seed);
// A lightning zig-zag from (x0, y0) to (x1, y1), glowing.
void bolt(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, uint32_t seed);

}  // namespace assetgen::world
