// The nine how-to-play pages in every language: a topic title, a picture that shows the idea and
// a short paragraph. The pictures hold no words, so they are the same in every language.
#include <cmath>
#include <string>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Pages.h"
#include "tools/assetgen/PictureWriter.h"
#include "tools/assetgen/Translations.h"

namespace assetgen::pages {

namespace {

constexpr double kTau = 2 * M_PI;

// Selects the drawing in illustrate(). It travels with the page record, not the page number, so
// kPages can be reordered without touching a picture.
enum class TOPIC { STEER, EGGS, ITEMS, MONSTERS, JUMP, SPACE, STARS, CHECKPOINTS, TIPS };

struct t_page {
    TOPIC topic;
    TEXT title, body;
};

// Page order teaches the game in the order a player meets it.
const t_page kPages[kHowToPages] = {
    {TOPIC::STEER, TEXT::HOWTO_STEER_TITLE, TEXT::HOWTO_STEER_BODY},
    {TOPIC::EGGS, TEXT::HOWTO_EGGS_TITLE, TEXT::HOWTO_EGGS_BODY},
    {TOPIC::ITEMS, TEXT::HOWTO_ITEMS_TITLE, TEXT::HOWTO_ITEMS_BODY},
    {TOPIC::MONSTERS, TEXT::HOWTO_MONSTERS_TITLE, TEXT::HOWTO_MONSTERS_BODY},
    {TOPIC::JUMP, TEXT::HOWTO_JUMP_TITLE, TEXT::HOWTO_JUMP_BODY},
    {TOPIC::SPACE, TEXT::HOWTO_SPACE_TITLE, TEXT::HOWTO_SPACE_BODY},
    {TOPIC::STARS, TEXT::HOWTO_STARS_TITLE, TEXT::HOWTO_STARS_BODY},
    {TOPIC::CHECKPOINTS, TEXT::HOWTO_CHECKPOINTS_TITLE, TEXT::HOWTO_CHECKPOINTS_BODY},
    {TOPIC::TIPS, TEXT::HOWTO_TIPS_TITLE, TEXT::HOWTO_TIPS_BODY},
};

// Heading for jellyfish(): 0 up, clockwise, towards (dx, dy).
double headingTo(double dx, double dy) {
    // The y axis points down, hence -dy: up is (0, -1) and gives atan2(0, 1) = 0, right is (1, 0)
    // and gives pi/2. The length of (dx, dy) has no effect.
    return std::atan2(dx, -dy);
}

// The angle counts from the +x axis, clockwise on screen: 0 points right, -pi/2 up. That is a
// quarter turn away from what headingTo() returns, so the two can't be swapped. The tip lies size
// beyond (x, y).
void arrowHead(cairo_t* cr, double x, double y, double angle, double size, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.7);
    cairo_line_to(cr, -size * 0.3, 0);
    cairo_line_to(cr, -size * 0.6, size * 0.7);
    cairo_close_path(cr);
    setColor(cr, lighten(c, 0.4), 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// One control point serves as both handles of the cubic, so the curve bends towards (cx, cy)
// without reaching it. The dash pattern is cairo state; without the save and restore, later
// strokes would be dashed too.
void dashedCurve(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, Rgb c) {
    cairo_save(cr);
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    setColor(cr, c, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void touchPoint(cairo_t* cr, double x, double y) {
    // Radii 15, 10 and 5 get alpha 0.25, 0.5 and 0.75, so the rings fade away from the touch. Each
    // needs its own stroke because the alpha differs.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, x, y, 5.0 * i, 0, kTau);
        setColor(cr, rgb255(150, 240, 255), 0.25 * (4 - i));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    glow(cr, x, y, 7, {1, 1, 1}, 0.9, 0.3);
    // A fingertip coming in from the lower right.
    cairo_save(cr);
    // With the origin at the touch, the finger is laid out straight down from y = 4 to 44, then
    // swung by -0.6 radians, which carries its far end to about (25, 36), the lower right.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    roundedRectPath(cr, -7, 4, 14, 40, 7);
    setColor(cr, rgb255(230, 215, 205), 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An item bubble with a symbol: 0 shock wave, 1 ice, 2 lightning, 3 shield, 4 extra life.
void itemOrb(cairo_t* cr, double x, double y, double r, int kind) {
    // Indexed by kind before the switch is reached, so kind must be 0 to 4. The ITEMS picture
    // passes its loop counter straight in; a sixth item needs a colour here and a case below.
    static const Rgb kColours[] = {rgb255(90, 220, 255), rgb255(200, 240, 255), rgb255(255, 210, 70),
                                   rgb255(120, 255, 150), rgb255(255, 130, 200)};
    const Rgb c = kColours[kind];
    glow(cr, x, y, r * 1.7, c, 0.45);
    cairo_arc(cr, x, y, r, 0, kTau);
    setColor(cr, darken(c, 0.75), 0.85);
    cairo_fill_preserve(cr);
    glowLine(cr, c, r * 0.09);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kind) {
        case 0:
            for (int i = 1; i <= 3; ++i) {
                cairo_arc(cr, x, y, r * 0.2 * i, 0, kTau);
                setColor(cr, lighten(c, 0.5), 1.0 - 0.2 * i);
                cairo_set_line_width(cr, r * 0.08);
                cairo_stroke(cr);
            }
            break;
        case 1:
            // Each line crosses the centre to both sides, so three lines at 0, 60 and 120 degrees
            // give six arms. They are separate pieces of one path, painted by a single stroke.
            for (int i = 0; i < 3; ++i) {
                const double a = kTau * i / 6;
                cairo_move_to(cr, x - r * 0.6 * std::cos(a), y - r * 0.6 * std::sin(a));
                cairo_line_to(cr, x + r * 0.6 * std::cos(a), y + r * 0.6 * std::sin(a));
            }
            setColor(cr, {1, 1, 1}, 1);
            cairo_set_line_width(cr, r * 0.1);
            cairo_stroke(cr);
            break;
        case 2:
            cairo_move_to(cr, x + r * 0.15, y - r * 0.65);
            cairo_line_to(cr, x - r * 0.35, y + r * 0.05);
            cairo_line_to(cr, x + r * 0.02, y + r * 0.05);
            cairo_line_to(cr, x - r * 0.15, y + r * 0.65);
            cairo_line_to(cr, x + r * 0.38, y - r * 0.12);
            cairo_line_to(cr, x + r * 0.02, y - r * 0.12);
            cairo_close_path(cr);
            setColor(cr, lighten(c, 0.5), 1);
            cairo_fill(cr);
            break;
        case 3:
            // The outline runs from the top centre over the right shoulder to the lower tip and
            // back up the left. The last two curves mirror the first two, so a change on one side
            // needs its twin on the other.
            cairo_move_to(cr, x, y - r * 0.6);
            cairo_curve_to(cr, x + r * 0.35, y - r * 0.45, x + r * 0.5, y - r * 0.5, x + r * 0.5,
                           y - r * 0.45);
            cairo_curve_to(cr, x + r * 0.5, y + r * 0.15, x + r * 0.25, y + r * 0.45, x, y + r * 0.62);
            cairo_curve_to(cr, x - r * 0.25, y + r * 0.45, x - r * 0.5, y + r * 0.15, x - r * 0.5,
                           y - r * 0.45);
            cairo_curve_to(cr, x - r * 0.5, y - r * 0.5, x - r * 0.35, y - r * 0.45, x, y - r * 0.6);
            setColor(cr, lighten(c, 0.4), 0.95);
            cairo_fill(cr);
            break;
        default:
            cairo_move_to(cr, x - r * 0.45, y);
            cairo_line_to(cr, x + r * 0.45, y);
            cairo_move_to(cr, x, y - r * 0.45);
            cairo_line_to(cr, x, y + r * 0.45);
            setColor(cr, {1, 1, 1}, 1);
            cairo_set_line_width(cr, r * 0.18);
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

void burst(cairo_t* cr, double x, double y, double r, Rgb c) {
    glow(cr, x, y, r * 1.4, c, 0.6);
    starPath(cr, x, y, 8, r, r * 0.35);
    setColor(cr, lighten(c, 0.5), 0.95);
    cairo_fill(cr);
}

void key(cairo_t* cr, double x, double y, double s) {
    const Rgb gold = rgb255(255, 220, 90);
    glow(cr, x, y, s * 1.6, gold, 0.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    // The ring, centred at -0.5 s with radius 0.35 s, reaches x = -0.15 s, just where the shaft
    // begins, so they touch at any size. Ring, shaft and teeth form one path for a single
    // glowLine().
    cairo_arc(cr, -s * 0.5, 0, s * 0.35, 0, kTau);
    cairo_move_to(cr, -s * 0.15, 0);
    cairo_line_to(cr, s * 0.8, 0);
    cairo_move_to(cr, s * 0.55, 0);
    cairo_line_to(cr, s * 0.55, s * 0.3);
    cairo_move_to(cr, s * 0.75, 0);
    cairo_line_to(cr, s * 0.75, s * 0.25);
    glowLine(cr, gold, s * 0.14);
    cairo_restore(cr);
}

// (x, y) is the foot. The stem rises 16 and the lamp, a diamond from 12 to 22 above the foot,
// covers its top, so a beacon needs 22 free above y.
void beacon(cairo_t* cr, double x, double y, Rgb c) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 16);
    glowLine(cr, c, 1.2);
    cairo_move_to(cr, x, y - 22);
    cairo_line_to(cr, x + 4, y - 17);
    cairo_line_to(cr, x, y - 12);
    cairo_line_to(cr, x - 4, y - 17);
    cairo_close_path(cr);
    setColor(cr, lighten(c, 0.4), 1);
    cairo_fill(cr);
    glow(cr, x, y - 17, 7, c, 0.6);
}

// Draws one topic's picture into a w x h box at the origin.
void illustrate(cairo_t* cr, TOPIC topic, double w, double h) {
    const Rgb cyan = rgb255(110, 225, 255), gold = rgb255(255, 200, 80);
    // Many coordinates are fixed numbers that suit the box drawPage() passes, 122 high; what
    // crosses its edge is cut by the clip set there. Cairo paints over what is already there, so
    // the order of calls within a case is the stacking order.
    switch (topic) {
        case TOPIC::STEER: {
            const double jx = 80, jy = 66, fx = 178, fy = 36;
            dashedCurve(cr, jx + 18, jy - 10, 150, 30, fx - 10, fy + 2, cyan);
            arrowHead(cr, fx - 12, fy + 2, -0.1, 6, cyan);
            // headingTo(98, -30) is about 1.27 radians, 73 degrees clockwise from up, so it faces
            // the touch point and keeps doing so if either position changes.
            jellyfish(cr, jx, jy, 18, headingTo(fx - jx, fy - jy), 0.3);
            touchPoint(cr, fx, fy);
            // The virtual pad, the other control.
            cairo_arc(cr, w - 32, h - 32, 20, 0, kTau);
            setColor(cr, cyan, 0.18);
            cairo_fill_preserve(cr);
            glowLine(cr, cyan, 1.0);
            glow(cr, w - 26, h - 37, 11, cyan, 0.8, 0.5);
            break;
        }
        case TOPIC::EGGS: {
            egg(cr, 52, 66, 17, 'b', 1.0);
            egg(cr, 248, 44, 11, 'a', 0);
            egg(cr, 262, 92, 9, 'c', 0);
            // The babies stand at x = 88, 114, 140 and 166, behind the leader at 210, every second
            // one 6 higher. Their angle counts from the +x axis, unlike the leader's: -0.1 here
            // and pi/2 below both mean rightwards.
            for (int i = 0; i < 4; ++i) babyAt(cr, 88 + 26 * i, 80 - 6 * (i % 2), 24, -0.1, i % 3, i * 0.25);
            jellyfish(cr, 210, 64, 17, M_PI / 2, 0.6);
            break;
        }
        case TOPIC::ITEMS: {
            for (int i = 0; i < 5; ++i) itemOrb(cr, 36 + 52 * i, h / 2 + (i % 2 ? 12 : -12), 17, i);
            break;
        }
        case TOPIC::MONSTERS: {
            monster(cr, 212, 62, 30, 'c');
            jellyfish(cr, 78, 64, 17, M_PI / 2 + 0.15, 0.75);
            burst(cr, 170, 52, 11, gold);
            for (int i = 0; i < 3; ++i) babyAt(cr, 30 + 18 * i, 96 + 4 * i, 18, 0.1, i, i * 0.3);
            break;
        }
        case TOPIC::JUMP: {
            // The planet's rim as a glowing arc; a swipe leaves through a rift gate above it.
            cairo_arc(cr, w / 2, 420, 370, -M_PI / 2 - 0.5, -M_PI / 2 + 0.5);
            glowLine(cr, cyan, 2.0);
            glow(cr, w / 2, 16, 30, rgb255(200, 120, 255), 0.7);
            ellipsePath(cr, w / 2, 16, 24, 7);
            glowLine(cr, rgb255(220, 160, 255), 1.6);
            cairo_move_to(cr, w / 2, 78);
            cairo_line_to(cr, w / 2, 30);
            glowLine(cr, gold, 2.4);
            // The tip reaches y = 26 - 8 = 18, inside the gate around y = 16. The line starts at
            // 78 and crosses the planet's rim, whose top is at 420 - 370 = 50.
            arrowHead(cr, w / 2, 26, -M_PI / 2, 8, gold);
            jellyfish(cr, w / 2, 90, 13, 0, 0.4);
            // x comes to 60, 94, 188 and 222: the extra 60 from the third baby on leaves the
            // middle free for the leader. The angles differ from straight up by -0.3, -0.1, 0.1
            // and 0.3, so the group fans outwards.
            for (int i = 0; i < 4; ++i)
                babyAt(cr, 60 + 34 * i + (i > 1 ? 60 : 0), 90 + 5 * (i % 2), 18, -M_PI / 2 + 0.2 * (i - 1.5),
                       i % 3, i * 0.2);
            // The gesture: a quick flick outward.
            cairo_move_to(cr, 238, 104);
            cairo_curve_to(cr, 244, 80, 246, 62, 250, 40);
            glowLine(cr, {1, 1, 1}, 1.4);
            // The angle follows the end of the curve: its last handle runs from (246, 62) to (250,
            // 40), and atan2(-22, 4) is about -1.39. If either point moves, the angle has to be
            // worked out again.
            arrowHead(cr, 250, 38, -1.4, 6, {1, 1, 1});
            break;
        }
        case TOPIC::SPACE: {
            starfield(cr, 0, 0, w, h, 80, 0x59ace);
            planet(cr, 64, 78, 28, 'a');
            planet(cr, 232, 48, 20, 'b');
            planet(cr, 168, 104, 12, 'd');
            dashedCurve(cr, 140, 30, 100, 24, 82, 50, cyan);
            jellyfish(cr, 150, 28, 8, headingTo(-1, 0.4), 0.2);
            break;
        }
        case TOPIC::STARS: {
            const char families[4] = {'a', 'b', 'd', 'c'};
            t_captionStyle count = captionStyle(CAPTION_STYLE::LABEL);
            count.size = 12;
            count.glowRadius = 0.15;
            for (int i = 0; i < 4; ++i) {
                const double x = 28 + 54 * (i % 2), y = 36 + 52 * (i / 2);
                star(cr, x, y, 12, families[i]);
                paintCaption(cr, "×8", count, x + 10, y + 2, 30, 20);
            }
            cairo_move_to(cr, 130, h / 2);
            cairo_line_to(cr, 160, h / 2);
            glowLine(cr, gold, 1.6);
            arrowHead(cr, 164, h / 2, 0, 6, gold);
            planet(cr, 212, h / 2, 32, 'x');
            key(cr, 262, 28, 12);
            break;
        }
        case TOPIC::CHECKPOINTS: {
            const char families[6] = {'a', 'b', 'd', 'c', 'a', 'b'};
            for (int row = 0; row < 2; ++row) {
                const double y = row == 0 ? 44 : 100;
                const Rgb c = row == 0 ? cyan : gold;
                cairo_move_to(cr, 58, y);
                cairo_line_to(cr, w - 14, y);
                setColor(cr, c, 0.35);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                // The mode's leader: cyan for casual, gold for advanced.
                glow(cr, 24, y + 2, 16, c, 0.45);
                jellyfish(cr, 24, y - 4, 9, M_PI / 2, 0.3 + row * 0.3);
                for (int i = 0; i < 6; ++i) {
                    const double x = 74 + 38 * i;
                    planet(cr, x, y, 8, families[i]);
                    // From the second zone: every zone (casual), every third one (advanced).
                    const bool saved = i >= 1 && (row == 0 || (i - 1) % 3 == 0);
                    // This marks i = 1 to 5 in the casual row and i = 1 and 4 in the advanced one.
                    // The lower row's beacons reach up to 100 - 9 - 22 = 69, below the upper
                    // planets at 44.
                    if (saved) beacon(cr, x, y - 9, c);
                }
            }
            break;
        }
        case TOPIC::TIPS: {
            for (int i = 0; i < 6; ++i) {
                // As t goes from 0 to 1 the dots move from (20, 74) to (70, 64), grow from 3 to 6
                // and brighten from 0.25 to 0.65: a wake ending just behind the jellyfish.
                const double t = i / 5.0;
                glow(cr, 20 + 50 * t, 74 - 10 * t, 3 + 3 * t, cyan, 0.25 + 0.4 * t);
            }
            jellyfish(cr, 92, 66, 15, M_PI / 2 - 0.2, 0.5);
            egg(cr, 140, 54, 10, 'b', 1.0);
            egg(cr, 178, 70, 10, 'a', 1.0);
            egg(cr, 216, 52, 10, 'd', 0.6);
            egg(cr, 254, 72, 10, 'c', 0);
            t_captionStyle combo = captionStyle(CAPTION_STYLE::HEADING);
            combo.size = 18;
            paintCaption(cr, "×3", combo, 170, 8, 60, 30);
            break;
        }
    }
}

// page counts from 0 and must stay below kHowToPages, since it indexes kPages. Down the page come
// the header at 9, the title at 26, the picture from 62 to 184 and the body from 190 to h - 8. The
// language reaches the captions but not illustrate().
void drawPage(Canvas& canvas, int page, int language) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const t_page& p = kPages[page];
    panel(cr, 3, 3, w - 6, h - 6, 18, rgb255(80, 200, 255), 0.93);

    t_captionStyle small = captionStyle(CAPTION_STYLE::LABEL);
    small.size = 11;
    small.glowRadius = 0.15;
    small.align = ALIGN::LEFT;
    paintCaption(cr, translate(TEXT::HOWTO_TITLE, language), small, 14, 9, 190, 18);
    small.align = ALIGN::RIGHT;
    paintCaption(cr, std::to_string(page + 1) + " / " + std::to_string(kHowToPages), small, w - 80, 9, 66,
                 18);

    t_captionStyle title = captionStyle(CAPTION_STYLE::TITLE);
    title.size = 22;
    paintCaption(cr, translate(p.title, language), title, 12, 26, w - 24, 34);

    // The picture, in its own window of sea.
    const double ix = 12, iy = 62, iw = w - 24, ih = 122;
    // The sea is painted in page coordinates; then the origin moves to the window's corner, where
    // illustrate() expects its box. The restore undoes both the shift and the clip, which would
    // otherwise cut off the body text.
    cairo_save(cr);
    roundedRectPath(cr, ix, iy, iw, ih, 10);
    cairo_clip(cr);
    // The last argument changes with the page but not with the language, so translations of a page
    // share the same sea.
    deepSea(cr, ix, iy, iw, ih, 0x9a9e0 + uint32_t(page));
    cairo_translate(cr, ix, iy);
    illustrate(cr, p.topic, iw, ih);
    cairo_restore(cr);
    // The outline is built again because cairo_clip() consumed the first one. It is stroked after
    // the restore, or the clip would cut away the outer half of the line.
    roundedRectPath(cr, ix, iy, iw, ih, 10);
    setColor(cr, rgb255(150, 225, 255), 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    paintCaption(cr, translate(p.body, language), captionStyle(CAPTION_STYLE::BODY), 14, 190, w - 28,
                 h - 198);
}

}  // namespace

bool writeHowToPages(Context& ctx) {
    const size_t count = size_t(kHowToPages) * kLanguageCount;
    // Flags are char because a vector of bool packs them into shared bytes, and parallel jobs
    // setting neighbours would race. They start at 0, so a job counts as failed until its picture
    // is written.
    std::vector<char> ok(count, 0);
    parallelFor(count, [&](size_t i) {
        // Languages vary fastest. With seven of them, job 15 is page 15 / 7 = 2 and language 15 %
        // 7 = 1, and its file name starts with h2play_pg3.
        const int page = int(i) / kLanguageCount, lang = int(i) % kLanguageCount;
        const std::string name = "h2play_pg" + std::to_string(page + 1) + "-" + kLanguageCodes[lang] + ".png";
        ok[i] = writePicture(ctx, name, kHowToPageSize, kHowToPageSize,
                             [page, lang](Canvas& c, double) { drawPage(c, page, lang); },
                             {.hd = true, .flags = {}});
    });
    // Results are read once the loop is over, so one failed picture doesn't stop the rest from
    // being tried. The return value says that something failed, not which picture.
    for (char v : ok)
        if (!v) return false;
    return true;
}

}  // namespace assetgen::pages
