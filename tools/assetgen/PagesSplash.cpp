// The splash: the game's title over the glowing jellyfish and its swarm in a dark starry sea.
// 480 x 854 pixels, the portrait surface it was named after; the parts that matter stay inside
// the middle 320 x 480, which every phone window shows.
#include <cmath>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Pages.h"
#include "tools/assetgen/PictureWriter.h"

namespace assetgen::pages {

namespace {

void drawSplash(Canvas& canvas, double) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    deepSea(cr, 0, 0, w, h, 0x5b1a5);
    starfield(cr, 0, 0, w, h * 0.6, 260, 0x51a7);
    starfield(cr, 0, h * 0.6, w, h * 0.4, 60, 0x51a8);
    lightRays(cr, 0, 0, w, h * 0.75, 7, 0x7a75);

    // The swarm circling its leader.
    const double cx = w / 2, cy = h * 0.56;
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * M_PI * i / 9 + 0.3;
        const double rr = 118 + 16 * std::sin(i * 1.7);
        babyAt(cr, cx + rr * std::cos(a), cy + 40 + rr * 0.8 * std::sin(a), 34, a + M_PI / 2, i % 3,
               i * 0.13);
    }
    jellyfish(cr, cx, cy, 64, 0, 0.25);

    // A few bubbles rising.
    Random rnd(0xb0bb1e);
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.range(90, w - 90), y = rnd.range(h * 0.62, h * 0.8), r = rnd.range(1.5, 5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, rgb255(170, 230, 255), 0.5);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        glow(cr, x - r * 0.3, y - r * 0.3, r * 0.6, {1, 1, 1}, 0.5);
    }

    // The title, a name rather than a word, so every language shows it as it is.
    t_captionStyle title = captionStyle(CAPTION_STYLE::TITLE);
    title.size = 58;
    title.glowRadius = 0.3;
    paintCaption(cr, "MORVALIND", title, 70, h * 0.3, w - 140, 90);
    cairo_pattern_t* line = cairo_pattern_create_linear(110, 0, w - 110, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, 0.6, 0.9, 1, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.5, 0.8, 0.97, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(line, 1, 0.6, 0.9, 1, 0);
    cairo_set_source(cr, line);
    cairo_pattern_destroy(line);
    cairo_rectangle(cr, 110, h * 0.3 + 92, w - 220, 1.5);
    cairo_fill(cr);
}

}  // namespace

bool writeSplash(Context& ctx) {
    return writePicture(ctx, "kivostrel_480x854.png", kSplashWidth, kSplashHeight, drawSplash);
}

}  // namespace assetgen::pages
