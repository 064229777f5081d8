// The full-page pictures of the front end: the splash, the nine how-to pages and the credits in
// every language, and the story comic; plus the scenery they share (dark sea, starfield, the
// jellyfish with its three tails, eggs, babies, planets). All are drawn upright as a player
// holding the phone upright sees them. Does not lay out text: Caption.h does.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/assetgen/Art.h"

namespace assetgen {

class Context;

namespace pages {

// Sizes in points; the -hd twins are twice these in pixels.
inline constexpr int kSplashWidth = 480, kSplashHeight = 854;  // pixels: it has no -hd twin
// Near-square, so the nine page tabs the game hangs along the page's edge stay on screen.
inline constexpr int kHowToPageSize = 300;
inline constexpr int kHowToPages = 9;
inline constexpr int kCreditsWidth = 320, kCreditsHeight = 570;
inline constexpr int kComicWidth = 320, kComicHeight = 570;              // phone panels
inline constexpr int kComicTabletWidth = 384, kComicTabletHeight = 512;  // points, drawn at 2x

// Scenery. Coordinates in points, y down.
void deepSea(cairo_t* cr, double x, double y, double w, double h, uint32_t seed);
void starfield(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed);
void lightRays(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed);
// The avatar: a glowing bell of radius r centred at (x, y), its three tails trailing opposite to
// the heading (radians, 0 = up, clockwise); phase 0..1 waves the tails.
void jellyfish(cairo_t* cr, double x, double y, double r, double heading, double phase);
void egg(cairo_t* cr, double x, double y, double r, char family, double crack);
// A baby of length len at (x, y) swimming along heading (radians, 0 = right, clockwise).
void babyAt(cairo_t* cr, double x, double y, double len, double heading, int kind, double phase);
void planet(cairo_t* cr, double x, double y, double r, char family);
void star(cairo_t* cr, double x, double y, double r, char family);
// A round-eyed monster of the family, facing left.
void monster(cairo_t* cr, double x, double y, double r, char family);
// A translucent glowing panel (pages, comic frames).
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb rim, double fill);
// A glowing path already on cr: halo in colour c, a bright core of the given width.
void glowLine(cairo_t* cr, Rgb c, double width);

// The module's parts; each writes and registers its files. False on any failure.
bool writeSplash(Context& ctx);
bool writeHowToPages(Context& ctx);
bool writeCredits(Context& ctx);
bool writeComics(Context& ctx);

}  // namespace pages
}  // namespace assetgen
