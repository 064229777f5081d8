/*
 * Builds one StringPack sheet per language, holding caption frames, objective icons with the goal
 * in words, three counter rings and a new-record badge. writeStringPacks walks the two tables
 * below, translates the words as it adds a frame, and gives the sheet a draw callback that carries
 * its own copy of them. Words are laid out by paintCaption, directly or through captionDraw; the
 * pictures are cairo paths, many of them finished by glowStroke. stringPackFrameNames lists the
 * same names in the same order, so a frame added by hand to one of the two functions must be added
 * to the other.
 */
#include "tools/assetgen/CaptionPacks.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/Translations.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

// A caption frame of the pack: name, size in points, words and style.
struct t_textFrame {
    const char* name;
    int width, height;
    TEXT text;
    CAPTION_STYLE style;
    ALIGN align;
};

// Hints sit over play, so they are two short lines wide enough for the portrait screen (at most
// 320 points across); panel captions start at their anchor (left-aligned).
const t_textFrame kTextFrames[] = {
    {"checkpoint_saved.png", 220, 30, TEXT::CHECKPOINT_SAVED, CAPTION_STYLE::HEADING, ALIGN::CENTER},
    {"mb_h2play_01.png", 290, 64, TEXT::BONUS_COUNTDOWN, CAPTION_STYLE::HINT, ALIGN::CENTER},
    {"mb_h2play_02.png", 220, 56, TEXT::BONUS_KEY, CAPTION_STYLE::HINT, ALIGN::CENTER},
    {"mb_h2play_02b.png", 200, 56, TEXT::BONUS_KEY_HURRY, CAPTION_STYLE::HEADING, ALIGN::CENTER},
    {"mb_h2play_03.png", 290, 64, TEXT::BONUS_JUMP, CAPTION_STYLE::HINT, ALIGN::CENTER},
    {"mb_h2play_03b.png", 250, 60, TEXT::BONUS_JUMP_HURRY, CAPTION_STYLE::HEADING, ALIGN::CENTER},
    {"start_h2play_01.png", 290, 64, TEXT::START_GO_TO_RIM, CAPTION_STYLE::HINT, ALIGN::CENTER},
    {"start_h2play_02.png", 260, 64, TEXT::START_SWIPE_OUT, CAPTION_STYLE::HINT, ALIGN::CENTER},
    {"welldone.png", 220, 52, TEXT::WELL_DONE, CAPTION_STYLE::TITLE, ALIGN::CENTER},
    {"ttr_text_shell.png", 110, 22, TEXT::PANEL_SHELL, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"ttr_text_bulby.png", 110, 22, TEXT::PANEL_BULBY, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"ttr_text_powerup.png", 110, 22, TEXT::PANEL_POWERUP, CAPTION_STYLE::LABEL, ALIGN::LEFT},
    {"go_i_score.png", 130, 22, TEXT::GAMEOVER_SCORE, CAPTION_STYLE::LABEL, ALIGN::CENTER},
    {"go_i_bulbies.png", 130, 22, TEXT::GAMEOVER_BABIES, CAPTION_STYLE::LABEL, ALIGN::CENTER},
    {"go_i_zone.png", 130, 22, TEXT::GAMEOVER_ZONE, CAPTION_STYLE::LABEL, ALIGN::CENTER},
};

// Objective icons: a pictogram on the left, the goal in words beside it.
enum class PICTOGRAM { EGG, TAIL, SENTINEL, POWER, CLOCK, JUMP };

struct t_objective {
    const char* name;
    TEXT text;
    PICTOGRAM pictogram;
};

const t_objective kObjectives[] = {
    {"objective_01.png", TEXT::OBJECTIVE_EGGS, PICTOGRAM::EGG},
    {"objective_02.png", TEXT::OBJECTIVE_TAIL, PICTOGRAM::TAIL},
    {"objective_03.png", TEXT::OBJECTIVE_SENTINELS, PICTOGRAM::SENTINEL},
    {"objective_04.png", TEXT::OBJECTIVE_POWER, PICTOGRAM::POWER},
    {"objective_05.png", TEXT::OBJECTIVE_SURVIVE, PICTOGRAM::CLOCK},
    {"objective_06.png", TEXT::OBJECTIVE_JUMP, PICTOGRAM::JUMP},
};
// The icon takes a square as wide as the frame is tall, so 36 of the 180 points go to the
// pictogram and 144 stay for the words.
constexpr int kObjectiveWidth = 180, kObjectiveHeight = 36;
constexpr int kRingSize = 48;

const Rgb kCyan = rgb255(110, 225, 255);
const Rgb kGold = rgb255(255, 200, 80);
const Rgb kGreen = rgb255(120, 255, 150);

// Strokes the current path as light: three faint passes at 4, 3 and 2 times the width, then a pale
// core at the width itself, so a width of 2 spreads over 8. The last stroke clears the path, so
// the caller must build a new one for whatever it draws next. Line width and source are left
// changed.
void glowStroke(cairo_t* cr, Rgb c, double width) {
    for (int i = 3; i >= 1; --i) {
        setColor(cr, c, 0.16);
        cairo_set_line_width(cr, width * (1 + i));
        cairo_stroke_preserve(cr);
    }
    setColor(cr, lighten(c, 0.5), 1);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A pictogram centred at (cx, cy) filling about r around it.
void pictogram(cairo_t* cr, PICTOGRAM kind, double cx, double cy, double r) {
    // Confines the caps, joins, widths and colours set here to this call. The path is not part of
    // the saved state, so each case ends by using up its own.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glow(cr, cx, cy, r * 1.3, rgb255(40, 120, 200), 0.5);
    switch (kind) {
        case PICTOGRAM::EGG: {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - r * 0.85);
            // A curve does not reach its control points: the shell is widest at about (0.7 + 0.72)
            // * 3 / 8 = 0.53 r. The crack below runs from -0.5 r to 0.52 r and so stays within the
            // outline.
            cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.85, cx + r * 0.72, cy + r * 0.8, cx, cy + r * 0.8);
            cairo_curve_to(cr, cx - r * 0.72, cy + r * 0.8, cx - r * 0.7, cy - r * 0.85, cx, cy - r * 0.85);
            cairo_close_path(cr);
            setBodyShade(cr, cx, cy, r, palette('b'), 1);
            cairo_fill_preserve(cr);
            glowStroke(cr, palette('b').glow, r * 0.08);
            // The crack.
            cairo_move_to(cr, cx - r * 0.5, cy - r * 0.05);
            cairo_line_to(cr, cx - r * 0.2, cy + r * 0.15);
            cairo_line_to(cr, cx + r * 0.05, cy - r * 0.1);
            cairo_line_to(cr, cx + r * 0.3, cy + r * 0.12);
            cairo_line_to(cr, cx + r * 0.52, cy - r * 0.02);
            setColor(cr, {1, 1, 1}, 0.95);
            cairo_set_line_width(cr, r * 0.1);
            cairo_stroke(cr);
            break;
        }
        case PICTOGRAM::TAIL: {
            cairo_move_to(cr, cx - r * 0.9, cy + r * 0.6);
            cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.6, cx + r * 0.1, cy + r * 0.7, cx + r * 0.55,
                           cy - r * 0.35);
            glowStroke(cr, kCyan, r * 0.16);
            // Painted after the line so that it covers the line's end, which lies about 0.11 r
            // from the star's centre.
            starPath(cr, cx + r * 0.6, cy - r * 0.45, 6, r * 0.45, r * 0.18);
            setColor(cr, kGold, 0.95);
            cairo_fill(cr);
            break;
        }
        case PICTOGRAM::SENTINEL:
        case PICTOGRAM::POWER: {
            const t_palette& p = palette('c');
            // Both kinds share this body. POWER moves it right by 0.25 r to make room for the
            // bolt, but the left spike still reaches 0.25 - 0.9 = -0.65 r, so the bolt is drawn
            // last, on top.
            const double mx = kind == PICTOGRAM::POWER ? cx + r * 0.25 : cx;
            cairo_arc(cr, mx, cy, r * 0.62, 0, kTau);
            setBodyShade(cr, mx, cy, r * 0.62, p, 1);
            cairo_fill(cr);
            for (int i = 0; i < 6; ++i) {
                const double a = kTau * i / 6;
                // Each spike opens its own subpath, so one stroke draws all six without lines
                // between them.
                cairo_move_to(cr, mx + r * 0.62 * std::cos(a), cy + r * 0.62 * std::sin(a));
                cairo_line_to(cr, mx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
            }
            setColor(cr, p.light, 0.9);
            cairo_set_line_width(cr, r * 0.1);
            cairo_stroke(cr);
            cairo_arc(cr, mx, cy, r * 0.26, 0, kTau);
            setColor(cr, {1, 1, 1}, 1);
            cairo_fill(cr);
            // The fill above has cleared the path; otherwise a line would join this arc to the
            // last one. The pupil's far edge is at 0.19 r, still within the white of 0.26 r.
            cairo_arc(cr, mx - r * 0.06, cy, r * 0.13, 0, kTau);
            setColor(cr, rgb255(40, 0, 40), 1);
            cairo_fill(cr);
            if (kind == PICTOGRAM::POWER) {
                cairo_move_to(cr, cx - r * 0.55, cy - r * 0.95);
                cairo_line_to(cr, cx - r * 0.85, cy - r * 0.05);
                cairo_line_to(cr, cx - r * 0.5, cy - r * 0.1);
                cairo_line_to(cr, cx - r * 0.75, cy + r * 0.9);
                cairo_line_to(cr, cx - r * 0.25, cy - r * 0.25);
                cairo_line_to(cr, cx - r * 0.58, cy - r * 0.2);
                cairo_close_path(cr);
                setColor(cr, kGold, 1);
                cairo_fill_preserve(cr);
                glowStroke(cr, kGold, r * 0.05);
            }
            break;
        }
        case PICTOGRAM::CLOCK: {
            cairo_arc(cr, cx, cy, r * 0.78, 0, kTau);
            setColor(cr, rgb255(20, 60, 100), 0.9);
            cairo_fill_preserve(cr);
            glowStroke(cr, kCyan, r * 0.1);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy - r * 0.55);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * 0.4, cy + r * 0.15);
            setColor(cr, {1, 1, 1}, 1);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            break;
        }
        case PICTOGRAM::JUMP: {
            // The rim as an arc, an arrow leaving it.
            cairo_arc(cr, cx - r * 0.2, cy + r * 1.5, r * 1.5, -M_PI * 0.85, -M_PI * 0.15);
            glowStroke(cr, kCyan, r * 0.1);
            // The rim's circle has its centre 1.5 r below cy and a radius of 1.5 r, so its highest
            // point is at (cx - 0.2 r, cy). The shaft starts 0.35 r below that point and crosses
            // the rim on its way up.
            cairo_move_to(cr, cx - r * 0.2, cy + r * 0.35);
            cairo_line_to(cr, cx + r * 0.35, cy - r * 0.7);
            glowStroke(cr, kGold, r * 0.14);
            cairo_move_to(cr, cx + r * 0.55, cy - r * 1.0);
            cairo_line_to(cr, cx + r * 0.45, cy - r * 0.35);
            cairo_line_to(cr, cx - r * 0.05, cy - r * 0.75);
            cairo_close_path(cr);
            setColor(cr, lighten(kGold, 0.4), 1);
            cairo_fill(cr);
            break;
        }
    }
    cairo_restore(cr);
}

DrawFn objectiveDraw(const t_objective& o, int language) {
    // Translated here and captured by value with the kind, so the callback keeps no reference to
    // o.
    const std::string words = translate(o.text, language);
    const PICTOGRAM kind = o.pictogram;
    return [words, kind](Canvas& c, double) {
        const double h = c.height();
        pictogram(c.cr(), kind, h / 2, h / 2, h * 0.4);
        t_captionStyle style = captionStyle(CAPTION_STYLE::LABEL);
        // Starts below LABEL's 16. Two lines at 13 take a pitch of 13 * 1.12 = 14.56 and 2 * 0.2 *
        // 13 = 5.2 of halo, which leaves 16.24 of the 36 points for ascent and descent before
        // paintCaption has to shrink the text.
        style.size = 13;
        style.align = ALIGN::LEFT;
        style.lineSpacing = 1.12;
        paintCaption(c.cr(), words, style, h, 0, c.width() - h, h);
    };
}

// Rings around the tutorial counters: normal, the last stage's, and done.
enum class RING { NORMAL, LAST, DONE };

void ringDraw(Canvas& c, RING kind) {
    cairo_t* cr = c.cr();
    // In a 48 point frame r is 19.2. The ticks end at 1.2 r = 23.04 and their round caps add 0.58,
    // just short of the edge at 24, so a larger factor would cut them off. The radius follows the
    // width alone, so the frame has to be square.
    const double cx = c.width() / 2, cy = c.height() / 2, r = c.width() * 0.4;
    const Rgb colour = kind == RING::DONE ? kGreen : kind == RING::LAST ? kGold : kCyan;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    glow(cr, cx, cy, r * 1.25, darken(colour, 0.5), 0.4);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    glowStroke(cr, colour, r * 0.1);
    // Ticks around the ring, like a dial of light.
    for (int i = 0; i < 12; ++i) {
        const double a = kTau * i / 12;
        cairo_move_to(cr, cx + r * 1.08 * std::cos(a), cy + r * 1.08 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.2 * std::cos(a), cy + r * 1.2 * std::sin(a));
    }
    setColor(cr, lighten(colour, 0.3), 0.7);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    if (kind == RING::LAST) {
        // An arrow out through the top: the last goal is the jump.
        cairo_move_to(cr, cx, cy + r * 0.45);
        cairo_line_to(cr, cx, cy - r * 0.3);
        glowStroke(cr, kGold, r * 0.14);
        // The head needs a path of its own because glowStroke has used up the shaft's. Its tip at
        // -0.6 r lies beyond the shaft's end at -0.3 r.
        cairo_move_to(cr, cx - r * 0.35, cy - r * 0.15);
        cairo_line_to(cr, cx, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.35, cy - r * 0.15);
        glowStroke(cr, kGold, r * 0.14);
    }
    if (kind == RING::DONE) {
        cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
        cairo_line_to(cr, cx - r * 0.12, cy + r * 0.35);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.35);
        glowStroke(cr, kGreen, r * 0.16);
    }
    cairo_restore(cr);
}

// The new-record badge: a burst of gold light with the words across it; drawn additively, so
// it is light on transparent.
DrawFn badgeDraw(int language) {
    const std::string words = translate(TEXT::NEW_RECORD, language);
    return [words](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double cx = c.width() / 2, cy = c.height() / 2;
        glow(cr, cx, cy, c.width() * 0.5, rgb255(255, 170, 40), 0.55);
        // Sized by the height, the shorter side: in the 100 x 50 frame the points reach 24 of the
        // 25 available above and below.
        starPath(cr, cx, cy, 12, c.height() * 0.48, c.height() * 0.3);
        setColor(cr, rgb255(255, 190, 70), 0.45);
        cairo_fill(cr);
        t_captionStyle style = captionStyle(CAPTION_STYLE::HEADING);
        style.size = 17;
        paintCaption(cr, words, style, 0, 0, c.width(), c.height());
    };
}

// Shared by the name list and the writer so that the two agree; the code "cn" gives
// "go_i_hiscore-cn.png". The code must not be null.
std::string badgeName(const char* code) {
    return std::string("go_i_hiscore-") + code + ".png";
}

}  // namespace

// Only the badge's name depends on the code; the others are the same in each language's pack.
std::vector<std::string> stringPackFrameNames(const char* code) {
    std::vector<std::string> names;
    for (const t_textFrame& f : kTextFrames) names.emplace_back(f.name);
    for (const t_objective& o : kObjectives) names.emplace_back(o.name);
    names.emplace_back("objective_ring.png");
    names.emplace_back("objective_ring_6.png");
    names.emplace_back("objective_ring_done.png");
    names.push_back(badgeName(code));
    return names;
}

bool writeStringPacks(Context& ctx) {
    bool ok = true;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const char* code = kLanguageCodes[lang];
        SheetBuilder sheet(std::string("StringPack_") + code);
        for (const t_textFrame& f : kTextFrames) {
            t_captionStyle style = captionStyle(f.style);
            // The table's alignment replaces the one from captionStyle, so LABEL frames can be
            // centred or left-aligned.
            style.align = f.align;
            sheet.add(f.name, f.width, f.height, captionDraw(translate(f.text, lang), style));
        }
        for (const t_objective& o : kObjectives)
            sheet.add(o.name, kObjectiveWidth, kObjectiveHeight, objectiveDraw(o, lang));
        sheet.add("objective_ring.png", kRingSize, kRingSize,
                  [](Canvas& c, double) { ringDraw(c, RING::NORMAL); });
        sheet.add("objective_ring_6.png", kRingSize, kRingSize,
                  [](Canvas& c, double) { ringDraw(c, RING::LAST); });
        sheet.add("objective_ring_done.png", kRingSize, kRingSize,
                  [](Canvas& c, double) { ringDraw(c, RING::DONE); });
        sheet.add(badgeName(code), 100, 50, badgeDraw(lang));
        // write stands to the left of && so that it runs even after an earlier failure; the other
        // way round, one failed sheet would keep the later languages from being written. Once a
        // write has failed, the result stays false.
        ok = sheet.write(ctx) && ok;
    }
    return ok;
}

}  // namespace assetgen
