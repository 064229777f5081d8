// ribbon01: the tail strips' texture. Every tail is a full-height column whose pattern repeats
// with the column's height, so a strip sampling down it (and wrapping) shows no seam; a frame's
// width is the tail's drawn width.
#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/SheetBuilder.h"

namespace assetgen {

namespace {

constexpr int kColumnHeight = 256;

struct t_tail {
    const char* name;
    int width;
    char family;
    int bands;     // ribs per column height (divides it, so the pattern tiles)
    double spine;  // brightness of the centre line
    double barbs;  // 0: smooth membrane; > 0: spiny edges
};

constexpr t_tail kTails[] = {
    {"main_tail.png", 22, 'j', 8, 1.0, 0},     {"main_tail_l.png", 16, 'j', 8, 0.8, 0},
    {"main_tail_r.png", 16, 'j', 8, 0.8, 0},   {"lea_a_tail.png", 14, 'a', 16, 0.4, 0.5},
    {"lea_b_tail.png", 14, 'b', 16, 0.4, 0.5}, {"lea_d_tail.png", 14, 'd', 16, 0.4, 0.5},
    {"sen_a_tail.png", 12, 'a', 8, 0.6, 0},    {"sen_b_tail.png", 12, 'b', 8, 0.6, 0},
    {"sen_d_tail.png", 12, 'd', 8, 0.6, 0},    {"bos_a_tail.png", 32, 'a', 8, 0.5, 1},
    {"bos_b_tail.png", 32, 'b', 8, 0.5, 1},    {"bos_d_tail.png", 32, 'd', 8, 0.5, 1},
    {"queen_tail.png", 40, 'x', 4, 0.7, 0.3},
};

void tail(Canvas& c, const t_tail& t) {
    const t_palette& p = palette(t.family);
    const double w = c.width(), h = c.height();
    c.shadePixels([&](double x, double y, double rgba[4]) {
        const double across = std::abs(x / w * 2 - 1);  // 0 at the centre line, 1 at the edges
        const double phase = y / h * t.bands;           // whole number of ribs per column
        const double rib = 0.5 + 0.5 * std::cos(phase * 2 * M_PI);
        const double barb = t.barbs > 0 ? std::pow(std::max(0.0, std::sin(phase * 2 * M_PI)), 6) : 0;
        const double edge = 1 - std::pow(across, 2.5 - 1.2 * barb * t.barbs);
        const double spine = std::exp(-across * across * 40) * t.spine;
        const double membrane = 0.45 + 0.35 * rib * (1 - across);
        Rgb col = mix(p.deep, p.main, membrane);
        col = mix(col, p.light, std::clamp(spine + 0.25 * rib * (1 - across), 0.0, 1.0));
        rgba[0] = col.r;
        rgba[1] = col.g;
        rgba[2] = col.b;
        rgba[3] = std::clamp(edge * (0.55 + 0.4 * rib) + spine * 0.4, 0.0, 1.0);
    });
}

void generateRibbon(Context& ctx) {
    SheetBuilder sheet("ribbon01", {.powerOfTwo = true, .columnHeight = kColumnHeight});
    for (const auto& t : kTails) sheet.addColumn(t.name, t.width, [&t](Canvas& c, double) { tail(c, t); });
    sheet.write(ctx);
}

const ModuleRegistrar kRegistrar("world_ribbon", &generateRibbon);

}  // namespace

}  // namespace assetgen
