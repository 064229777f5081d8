#include "tools/assetgen/CaptionFrames.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/SheetBuilder.h"

namespace assetgen {

namespace {

struct t_pattern {
    const char* stem;  // name before "-<code>.png"
    TEXT text;
    int width, height;
    CAPTION_STYLE style;
    ALIGN align;
};

// Sizes follow where the game puts them: the end-of-zone lines end just before their numbers
// (right-aligned), the statistics captions start at the caption column and end inside their
// value's lane, as tall as the lane above its row, the header and the congratulation are centred.
constexpr int kLongCaption = 240;
constexpr int kShortCaption =
    static_cast<int>(t_statisticSlots::kShortLaneEnd - t_statisticSlots::kCaptionColumn) - 4;
constexpr int kCaptionHeight =
    static_cast<int>(2 * (t_statisticSlots::kLaneAbove - t_statisticSlots::kCaptionAbove));
static_assert(t_statisticSlots::kCaptionColumn + kLongCaption < t_statisticSlots::kLongLaneEnd);
const t_pattern kHud[] = {
    {"ui_mob_destroy", TEXT::MOB_DESTROYED, 110, 24, CAPTION_STYLE::LABEL, ALIGN::RIGHT},
    {"ui_mob_combos", TEXT::MOB_COMBOS, 110, 24, CAPTION_STYLE::LABEL, ALIGN::RIGHT},
};
const t_pattern kStatistics[] = {
    {"stat_bestresult", TEXT::STAT_BEST_RESULT, 260, 34, CAPTION_STYLE::HEADING, ALIGN::CENTER},
    // Each caption fits the lane of its value row on the page (the last two lanes stop short of
    // the home button's socket), from its left edge at the caption column.
    {"stat_score", TEXT::STAT_SCORE, kLongCaption, kCaptionHeight, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"stat_bulbyrescued", TEXT::STAT_BABIES, kLongCaption, kCaptionHeight, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"stat_rescuerating", TEXT::STAT_RATING, kLongCaption, kCaptionHeight, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"stat_playtime", TEXT::STAT_PLAYTIME, kLongCaption, kCaptionHeight, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"stat_monsterkill", TEXT::STAT_MONSTERS, kShortCaption, kCaptionHeight, CAPTION_STYLE::LABEL,
     ALIGN::LEFT},
    {"stat_farthestzone", TEXT::STAT_ZONE, kShortCaption, kCaptionHeight, CAPTION_STYLE::LABEL, ALIGN::LEFT},
};
const t_pattern kTutorialFinished[] = {
    {"congratulation", TEXT::CONGRATULATION, 300, 96, CAPTION_STYLE::TITLE, ALIGN::CENTER},
};

template <size_t N>
void expand(const t_pattern (&patterns)[N], std::vector<t_codedCaption>& out) {
    for (const t_pattern& p : patterns) {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            t_codedCaption c;
            c.name = std::string(p.stem) + "-" + kLanguageCodes[lang] + ".png";
            c.width = p.width;
            c.height = p.height;
            c.text = p.text;
            c.language = lang;
            c.style = captionStyle(p.style);
            c.style.align = p.align;
            out.push_back(std::move(c));
        }
    }
}

// A soft five-pointed star of a family's colour.
void slotStar(cairo_t* cr, double cx, double cy, double r, const t_palette& p) {
    glow(cr, cx, cy, r * 2.0, p.glow, 0.45);
    starPath(cr, cx, cy, 5, r, r * 0.45);
    setBodyShade(cr, cx, cy, r, p, 1.0);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(p.light, 0.5), 0.9);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    glow(cr, cx - r * 0.15, cy - r * 0.2, r * 0.45, {1, 1, 1}, 0.7);
}

// The bonus planet: a grey-gold sphere with a ring.
void slotPlanet(cairo_t* cr, double cx, double cy, double r) {
    const t_palette& p = palette('x');
    glow(cr, cx, cy, r * 2.0, p.glow, 0.4);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setBodyShade(cr, cx, cy, r, p, 1.0);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, r * 1.6, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, lighten(p.light, 0.3), 0.85);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}

// A lit lane behind one value row: brightest where the digits start, fading to the right.
void valueLane(cairo_t* cr, double row, double right) {
    const double left = t_statisticSlots::kCaptionColumn - 8;
    const double top = row - t_statisticSlots::kLaneAbove, bottom = row + 14;
    roundedRectPath(cr, left, top, right - left, bottom - top, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(left, 0, right, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.42, 0.62, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.16, 0.32, 0.16);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(110, 210, 255), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A bead of light just before the number.
    glow(cr, t_statisticSlots::kValueColumn - 12, row, 6, rgb255(140, 230, 255), 0.9, 0.3);
}

}  // namespace

std::vector<t_codedCaption> codedCaptions(CODED_SHEET sheet) {
    std::vector<t_codedCaption> out;
    switch (sheet) {
        case CODED_SHEET::HUD:
            expand(kHud, out);
            break;
        case CODED_SHEET::STATISTICS:
            expand(kStatistics, out);
            break;
        case CODED_SHEET::TUTORIAL_FINISHED:
            expand(kTutorialFinished, out);
            break;
    }
    return out;
}

void addCodedCaptions(SheetBuilder& sheet, CODED_SHEET which) {
    for (const t_codedCaption& c : codedCaptions(which))
        sheet.add(c.name, c.width, c.height, captionDraw(translate(c.text, c.language), c.style));
}

void paintStatisticPage(Canvas& canvas, double) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    using S = t_statisticSlots;

    // The panel: deep translucent water with a glowing rim, over the menu's tiled backdrop.
    roundedRectPath(cr, 6, 6, w - 12, h - 12, 22);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.03, 0.10, 0.22, 0.86);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.01, 0.04, 0.12, 0.90);
    cairo_set_source(cr, water);
    cairo_pattern_destroy(water);
    cairo_fill_preserve(cr);
    for (int i = 3; i >= 1; --i) {
        setColor(cr, rgb255(80, 200, 255), 0.18);
        cairo_set_line_width(cr, 2.5 * i);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, rgb255(190, 245, 255), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // Faint motes, so the panel reads as sea rather than a flat box.
    Random rnd(0x57a7);
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.range(14, w - 14), y = rnd.range(14, h - 14);
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const double radius = rnd.range(0.8, 2.4), alpha = rnd.range(0.15, 0.5);
        glow(cr, x, y, radius, rgb255(150, 220, 255), alpha);
    }

    // Count slots: the four star colours and the bonus planet sit above the centred numbers.
    const char families[4] = {'a', 'b', 'd', 'c'};  // blue, green, orange, purple
    for (int i = 0; i < 5; ++i) {
        const double cx = S::kCountColumns[i];
        glow(cr, cx, S::kCountRow, 22, rgb255(40, 120, 190), 0.35);
        cairo_arc(cr, cx, S::kCountRow, 19, 0, 2 * M_PI);
        setColor(cr, rgb255(120, 210, 255), 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (i < 4)
            slotStar(cr, cx, S::kCountRow - 36, 11, palette(families[i]));
        else
            slotPlanet(cr, cx, S::kCountRow - 36, 9);
    }

    // Divider lines framing the header.
    for (double row : {S::kHeaderRow - 21, S::kHeaderRow + 17}) {
        cairo_pattern_t* line = cairo_pattern_create_linear(20, 0, w - 20, 0);
        cairo_pattern_add_color_stop_rgba(line, 0, 0.5, 0.85, 1, 0);
        cairo_pattern_add_color_stop_rgba(line, 0.5, 0.7, 0.95, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(line, 1, 0.5, 0.85, 1, 0);
        cairo_set_source(cr, line);
        cairo_pattern_destroy(line);
        cairo_rectangle(cr, 20, row - 0.6, w - 40, 1.2);
        cairo_fill(cr);
    }

    // Value lanes; the last two stop short of the home button.
    for (int i = 0; i < 6; ++i) valueLane(cr, S::kValueRows[i], i < 4 ? S::kLongLaneEnd : S::kShortLaneEnd);

    // The home button's socket.
    glow(cr, S::kHomeColumn, S::kHomeRow, 40, rgb255(40, 140, 210), 0.4);
    cairo_arc(cr, S::kHomeColumn, S::kHomeRow, 31, 0, 2 * M_PI);
    setColor(cr, rgb255(150, 230, 255), 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace assetgen
