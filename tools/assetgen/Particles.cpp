// The "particles" module: the white particle pictures, and every particle file written with
// the platform's own writer, so what the loader reads is exactly what was meant.
#include "tools/assetgen/Particles.h"

#include <cmath>
#include <set>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/PictureWriter.h"

namespace assetgen::particles {

namespace {

// Pictures are 64 points so the largest particles (about 45 points) never magnify them.
constexpr int kPictureSize = 64;

void drawDot(Canvas& c) {
    const double r = c.width() / 2;
    glow(c.cr(), r, r, r, {1, 1, 1}, 1.0, 0.15);
}

// A bubble: nearly clear inside, a bright thin rim, and a highlight towards the upper left.
void drawBubble(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 0.62, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(g, 0.84, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.9, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, r * 0.62, r * 0.62, r * 0.3, {1, 1, 1}, 0.95, 0.35);
}

// A twinkle: a soft core and four tapering rays.
void drawSpark(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2;
    glow(cr, r, r, r * 0.55, {1, 1, 1}, 0.8, 0.1);
    cairo_save(cr);
    setGlow(cr, r, r, r, {1, 1, 1}, 1.0, 0.25);
    starPath(cr, r, r, 4, r * 0.98, r * 0.14);
    cairo_fill(cr);
    cairo_restore(cr);
    glow(cr, r, r, r * 0.22, {1, 1, 1}, 1.0, 0.5);
}

// A splinter: a slim bright diamond with a faint glow around it.
void drawShard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2;
    glow(cr, r, r, r * 0.7, {1, 1, 1}, 0.35, 0.0);
    cairo_move_to(cr, r, r * 0.08);
    cairo_line_to(cr, r * 1.28, r * 0.95);
    cairo_line_to(cr, r, r * 1.92);
    cairo_line_to(cr, r * 0.78, r * 1.05);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(r * 0.78, 0, r * 1.28, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void generateParticles(Context& ctx) {
    const t_pictureOptions additive{.hd = false, .flags = {"additive"}};
    writePicture(ctx, kDot, kPictureSize, kPictureSize, [](Canvas& c, double) { drawDot(c); }, additive);
    writePicture(ctx, kBubble, kPictureSize, kPictureSize, [](Canvas& c, double) { drawBubble(c); });
    writePicture(ctx, kSpark, kPictureSize, kPictureSize, [](Canvas& c, double) { drawSpark(c); }, additive);
    writePicture(ctx, kShard, kPictureSize, kPictureSize, [](Canvas& c, double) { drawShard(c); }, additive);

    std::set<std::string> written;
    for (const t_effect& effect : effects()) {
        if (!written.insert(effect.file).second) {
            ctx.fail("two recipes for %s", effect.file.c_str());
            continue;
        }
        const std::string text = platform::ParticleFile::toPlist(effect.definition);
        platform::t_particleFile back;
        if (!platform::ParticleFile::fromPlist(text, back, effect.file) || !(back == effect.definition)) {
            ctx.fail("%s does not read back as written", effect.file.c_str());
            continue;
        }
        ctx.writeText(effect.file, text, KIND::PARTICLE);
    }
}

const ModuleRegistrar kRegistrar("particles", &generateParticles);

}  // namespace

}  // namespace assetgen::particles
