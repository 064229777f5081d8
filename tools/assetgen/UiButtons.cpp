/*
 * Paints the buttons of the menus, and the symbols on them, as glowing vector shapes with cairo.
 * The symbols are described around the origin in a space of about -1 to 1 with y pointing down,
 * and paintPictogram moves and scales that space to its place, line widths included. Shapes are
 * first added to the context's current path; a Pen or a direct cairo call then paints the path and
 * empties it, so each shape must be painted before the next one begins. The button painters work
 * in canvas units, layer halo, body, rim and glint in that order, and brighten the same drawing
 * for the pressed state. Colour, line width and cap stay set on the context unless a painter saves
 * and restores it.
 */
#include "tools/assetgen/UiButtons.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Text.h"

namespace assetgen::ui {

namespace {

constexpr double kTau = 2 * M_PI;
constexpr Rgb kRed = rgb255(255, 96, 70);
constexpr Rgb kGreen = rgb255(110, 255, 150);

// Light strokes and fills: a few wide faint strokes under a bright core, so shapes glow on
// transparent without a dark edge.
class Pen {
public:
    // Sets round caps and joins on the context at once, not per stroke, and does not put the old
    // ones back; callers that care wrap the drawing in cairo_save and cairo_restore. Colours and
    // alpha are applied anew in each call, so several pens can share one context. The context is
    // borrowed and must outlive the pen.
    Pen(cairo_t* cr, Rgb glow, Rgb ink = kUiInk, double alpha = 1)
        : m_cr(cr), m_glow(glow), m_ink(ink), m_alpha(alpha) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    // Strokes the current path and leaves it empty. The halo widths are 3.7, 2.8 and 1.9 times the
    // core, so a line of 0.1 glows 0.37 wide. The passes overlap near the core, where three layers
    // of 0.18 add up to about 0.45, and thin out outward.
    void stroke(double width) {
        // cairo_stroke empties the path, so each pass needs the copy again. The copy belongs to
        // this function and is freed at its end.
        cairo_path_t* path = cairo_copy_path(m_cr);
        for (int i = 3; i >= 1; --i) {
            // Copying leaves the original path in place; without this the first pass would hold
            // the shape twice.
            cairo_new_path(m_cr);
            cairo_append_path(m_cr, path);
            cairo_set_line_width(m_cr, width * (1 + 0.9 * i));
            setColor(m_cr, m_glow, 0.18 * m_alpha);
            cairo_stroke(m_cr);
        }
        // The core comes last so that it lies over the halo in its full colour.
        cairo_new_path(m_cr);
        cairo_append_path(m_cr, path);
        cairo_set_line_width(m_cr, width);
        setColor(m_cr, m_ink, m_alpha);
        cairo_stroke(m_cr);
        cairo_path_destroy(path);
    }
    // Fills the current path and leaves it empty. The halo strokes are centred on the outline, so
    // only half of each shows outside: 0.08 gives widths up to 0.24 and light reaching 0.12 beyond
    // the edge. halo is in the units of the current transform, not a share of the shape's size.
    void fill(double halo = 0.12) {
        cairo_path_t* path = cairo_copy_path(m_cr);
        for (int i = 3; i >= 1; --i) {
            cairo_new_path(m_cr);
            cairo_append_path(m_cr, path);
            cairo_set_line_width(m_cr, halo * i);
            setColor(m_cr, m_glow, 0.2 * m_alpha);
            cairo_stroke(m_cr);
        }
        cairo_new_path(m_cr);
        cairo_append_path(m_cr, path);
        setColor(m_cr, m_ink, m_alpha);
        cairo_fill(m_cr);
        cairo_path_destroy(path);
    }

private:
    cairo_t* m_cr;
    Rgb m_glow, m_ink;
    double m_alpha;
};

// Only adds a segment to the path; nothing shows until the caller strokes it.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Takes the pen from the caller, so the same drawing serves the bright symbol and the dimmed one
// under the slash.
void musicNotes(cairo_t* cr, Pen& pen) {
    const double heads[2][2] = {{-0.42, 0.52}, {0.5, 0.36}};
    for (const auto& n : heads) {
        cairo_save(cr);
        cairo_translate(cr, n[0], n[1]);
        // Path points are transformed as they are added, so restoring afterwards keeps the tilted
        // ellipse while the pen works in the untilted space.
        cairo_rotate(cr, -0.45);
        ellipsePath(cr, 0, 0, 0.26, 0.18);
        cairo_restore(cr);
        pen.fill(0.08);
    }
    // Each stem stands 0.23 to the right of its head's centre: -0.42 + 0.23 = -0.19, and 0.5 +
    // 0.23 = 0.73 for the other.
    line(cr, -0.19, 0.46, -0.19, -0.52);
    pen.stroke(0.1);
    line(cr, 0.73, 0.30, 0.73, -0.68);
    pen.stroke(0.1);
    // The beam is filled last and covers the round ends of both stems: the left stem ends at
    // -0.52, while the beam there spans about -0.61 to -0.35.
    cairo_move_to(cr, -0.24, -0.6);
    cairo_line_to(cr, 0.78, -0.78);
    cairo_line_to(cr, 0.78, -0.52);
    cairo_line_to(cr, -0.24, -0.34);
    cairo_close_path(cr);
    pen.fill(0.08);
}

// Stays left of x = -0.05, which keeps the right half free for the sound waves or the red cross.
void speaker(cairo_t* cr, Pen& pen) {
    cairo_move_to(cr, -0.85, -0.25);
    cairo_line_to(cr, -0.5, -0.25);
    cairo_line_to(cr, -0.05, -0.65);
    cairo_line_to(cr, -0.05, 0.65);
    cairo_line_to(cr, -0.5, 0.25);
    cairo_line_to(cr, -0.85, 0.25);
    cairo_close_path(cr);
    pen.fill(0.08);
}

// Uses its own pen at full strength, so the mark stays bright over a dimmed symbol. It has to be
// called after the symbol.
void slash(cairo_t* cr) {
    Pen red(cr, kRed, rgb255(255, 170, 150));
    line(cr, -0.78, -0.78, 0.78, 0.78);
    red.stroke(0.15);
}

// Expects the origin at the symbol's centre and a scale that makes 1 its half size. Each case has
// to finish by painting its path, or the leftover would join the next shape. The switch has no
// default, so a value without a case draws nothing.
void drawPictogram(cairo_t* cr, PICTOGRAM p, Rgb glow) {
    Pen pen(cr, glow);
    switch (p) {
        case PICTOGRAM::HOME:
            cairo_move_to(cr, -0.85, -0.05);
            cairo_line_to(cr, 0, -0.82);
            cairo_line_to(cr, 0.85, -0.05);
            pen.stroke(0.16);
            // The walls start 0.07 below the middle of the roof line, within the roof's half width
            // of 0.08, so no gap shows between them.
            cairo_move_to(cr, -0.55, -0.25);
            cairo_line_to(cr, -0.55, 0.78);
            cairo_line_to(cr, 0.55, 0.78);
            cairo_line_to(cr, 0.55, -0.25);
            pen.stroke(0.15);
            roundedRectPath(cr, -0.17, 0.28, 0.34, 0.5, 0.06);
            pen.fill(0.06);
            break;
        case PICTOGRAM::RESUME:
        case PICTOGRAM::PLAY: {
            // One triangle serves both symbols, with RESUME at 82 percent. It reaches farther
            // right than left because its centre of area, (-0.5 - 0.5 + 0.85) / 3 = -0.05, then
            // falls close to the middle.
            const double k = p == PICTOGRAM::PLAY ? 1.0 : 0.82;
            cairo_move_to(cr, -0.5 * k, -0.85 * k);
            cairo_line_to(cr, 0.85 * k, 0);
            cairo_line_to(cr, -0.5 * k, 0.85 * k);
            cairo_close_path(cr);
            cairo_set_line_width(cr, 0.14);
            pen.fill(0.14);
            break;
        }
        case PICTOGRAM::REPLAY: {
            // The arc runs clockwise on screen, as y points down, and covers 5.0 of about 6.28
            // radians. The remaining 1.28 is a gap at the upper left, where the arrow head goes.
            const double r = 0.62, a0 = -1.25, a1 = a0 + 5.0;
            cairo_arc(cr, 0, 0, r, a0, a1);
            pen.stroke(0.16);
            const double px = r * std::cos(a1), py = r * std::sin(a1);
            // t is the direction of travel at the arc's end and n points outward from the centre.
            // The head's tip lies 0.4 along t and its base reaches 0.3 to either side along n, so
            // it follows a1 if the arc is changed.
            const double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
            cairo_move_to(cr, px + tx * 0.4, py + ty * 0.4);
            cairo_line_to(cr, px + nx * 0.3, py + ny * 0.3);
            cairo_line_to(cr, px - nx * 0.3, py - ny * 0.3);
            cairo_close_path(cr);
            pen.fill(0.08);
            break;
        }
        case PICTOGRAM::LEADERBOARD:  // a trophy
            cairo_move_to(cr, -0.5, -0.72);
            cairo_line_to(cr, 0.5, -0.72);
            cairo_curve_to(cr, 0.5, -0.1, 0.25, 0.15, 0, 0.15);
            cairo_curve_to(cr, -0.25, 0.15, -0.5, -0.1, -0.5, -0.72);
            cairo_close_path(cr);
            pen.fill(0.08);
            cairo_arc_negative(cr, -0.5, -0.42, 0.24, M_PI / 2, -M_PI / 2);
            pen.stroke(0.1);
            cairo_arc(cr, 0.5, -0.42, 0.24, -M_PI / 2, M_PI / 2);
            pen.stroke(0.1);
            line(cr, 0, 0.15, 0, 0.55);
            pen.stroke(0.14);
            line(cr, -0.38, 0.68, 0.38, 0.68);
            pen.stroke(0.18);
            break;
        case PICTOGRAM::ACHIEVEMENTS:  // a medal on a ribbon
            // Both ribbon ends meet at y = -0.2, which is the top of the medal's circle: 0.3 -
            // 0.5.
            line(cr, -0.34, -0.88, 0, -0.2);
            pen.stroke(0.15);
            line(cr, 0.34, -0.88, 0, -0.2);
            pen.stroke(0.15);
            cairo_arc(cr, 0, 0.3, 0.5, 0, kTau);
            pen.stroke(0.11);
            starPath(cr, 0, 0.32, 5, 0.3, 0.13, -M_PI / 2);
            pen.fill(0.06);
            break;
        case PICTOGRAM::OPTIONS:  // a gear
            cairo_arc(cr, 0, 0, 0.5, 0, kTau);
            pen.stroke(0.2);
            for (int i = 0; i < 8; ++i) {
                const double a = kTau * i / 8;
                // The ring of radius 0.5 and width 0.2 ends at 0.6, so the teeth begin right at
                // its outer edge, one every 45 degrees.
                line(cr, 0.6 * std::cos(a), 0.6 * std::sin(a), 0.84 * std::cos(a), 0.84 * std::sin(a));
                pen.stroke(0.2);
            }
            break;
        case PICTOGRAM::HELP:
            textPathCentered(cr, "?", {1.75, true, kLatinFamily}, 0, 0.02);
            pen.fill(0.1);
            break;
        case PICTOGRAM::STATISTICS:
            line(cr, -0.82, 0.78, 0.82, 0.78);
            pen.stroke(0.1);
            for (int i = 0; i < 3; ++i) {
                const double h[] = {0.6, 1.3, 0.95};
                // Bars grow upward from a shared bottom at 0.66, just above the base line. Steps
                // of 0.46 with a width of 0.32 put them from -0.62 to 0.62, which keeps the chart
                // centred.
                roundedRectPath(cr, -0.62 + i * 0.46, 0.66 - h[i], 0.32, h[i], 0.06);
                pen.fill(0.06);
            }
            break;
        case PICTOGRAM::SOCIAL:  // two people side by side
            cairo_arc(cr, -0.34, -0.36, 0.24, 0, kTau);
            pen.fill(0.06);
            cairo_arc(cr, 0.4, -0.26, 0.21, 0, kTau);
            pen.fill(0.06);
            // From pi to two pi is the upper half of the circle when y points down, so the arcs
            // read as shoulders below the heads.
            cairo_arc(cr, -0.34, 0.62, 0.46, M_PI, kTau);
            pen.stroke(0.13);
            cairo_arc(cr, 0.4, 0.62, 0.4, M_PI, kTau);
            pen.stroke(0.13);
            break;
        case PICTOGRAM::CREDITS:  // a scroll of names
            roundedRectPath(cr, -0.55, -0.78, 1.1, 1.56, 0.16);
            pen.stroke(0.11);
            for (int i = 0; i < 3; ++i) {
                line(cr, -0.28, -0.36 + i * 0.36, 0.28, -0.36 + i * 0.36);
                pen.stroke(0.09);
            }
            break;
        case PICTOGRAM::BACK:
            line(cr, 0.72, 0, -0.62, 0);
            pen.stroke(0.17);
            cairo_move_to(cr, -0.12, -0.52);
            cairo_line_to(cr, -0.68, 0);
            cairo_line_to(cr, -0.12, 0.52);
            pen.stroke(0.17);
            break;
        case PICTOGRAM::TUTORIAL:  // an open book
            // s mirrors the page, so the left one (-1) and the right one (1) share the same
            // numbers and meet at x = 0.
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, 0, -0.42);
                cairo_curve_to(cr, s * 0.3, -0.64, s * 0.62, -0.62, s * 0.86, -0.5);
                cairo_line_to(cr, s * 0.86, 0.55);
                cairo_curve_to(cr, s * 0.62, 0.42, s * 0.3, 0.45, 0, 0.66);
                cairo_close_path(cr);
                pen.stroke(0.1);
            }
            line(cr, 0, -0.42, 0, 0.66);
            pen.stroke(0.08);
            break;
        case PICTOGRAM::VPAD:  // a joystick
            ellipsePath(cr, 0, 0.58, 0.78, 0.24);
            pen.stroke(0.11);
            line(cr, 0, 0.5, 0, -0.22);
            pen.stroke(0.15);
            cairo_arc(cr, 0, -0.45, 0.3, 0, kTau);
            pen.fill(0.08);
            break;
        case PICTOGRAM::TOUCH: {  // a fingertip tap with ripples
            cairo_arc(cr, 0, 0.05, 0.2, 0, kTau);
            pen.fill(0.08);
            cairo_arc(cr, 0, 0.05, 0.48, 0, kTau);
            pen.stroke(0.1);
            // The outermost ripple is painted weaker, so the tap seems to fade outward.
            Pen faint(cr, glow, kUiInk, 0.6);
            cairo_arc(cr, 0, 0.05, 0.78, 0, kTau);
            faint.stroke(0.08);
            break;
        }
        case PICTOGRAM::MUSIC_ON:
            musicNotes(cr, pen);
            break;
        case PICTOGRAM::MUSIC_OFF: {
            Pen dim(cr, glow, kUiInk, 0.45);
            musicNotes(cr, dim);
            slash(cr);
            break;
        }
        case PICTOGRAM::SOUNDS_ON:
            speaker(cr, pen);
            for (double r : {0.35, 0.62}) {
                // The arcs open to the right around zero and reach 0.43 radians short of a quarter
                // turn in total on neither side's own; at radius 0.62 the outer wave ends near x =
                // 0.64.
                cairo_arc(cr, 0.02, 0, r, -0.75, 0.75);
                pen.stroke(0.1);
            }
            break;
        case PICTOGRAM::SOUNDS_OFF: {
            Pen dim(cr, glow, kUiInk, 0.45);
            speaker(cr, dim);
            Pen red(cr, kRed, rgb255(255, 170, 150));
            line(cr, 0.28, -0.32, 0.82, 0.32);
            red.stroke(0.14);
            line(cr, 0.28, 0.32, 0.82, -0.32);
            red.stroke(0.14);
            break;
        }
        case PICTOGRAM::CHECKPOINT:  // a flag on its pole
            line(cr, -0.52, 0.88, -0.52, -0.82);
            pen.stroke(0.12);
            cairo_move_to(cr, -0.52, -0.82);
            // The lower edge repeats the upper curve backwards and 0.6 lower (-0.68 becomes
            // -0.08), so the flag keeps the same height along its wave.
            cairo_curve_to(cr, -0.1, -0.98, 0.25, -0.55, 0.72, -0.68);
            cairo_line_to(cr, 0.72, -0.08);
            cairo_curve_to(cr, 0.25, 0.05, -0.1, -0.38, -0.52, -0.22);
            cairo_close_path(cr);
            pen.fill(0.08);
            break;
        case PICTOGRAM::YES:
            cairo_move_to(cr, -0.58, 0.02);
            cairo_line_to(cr, -0.16, 0.46);
            cairo_line_to(cr, 0.62, -0.46);
            pen.stroke(0.2);
            break;
        case PICTOGRAM::NO:
            line(cr, -0.5, -0.5, 0.5, 0.5);
            pen.stroke(0.2);
            line(cr, -0.5, 0.5, 0.5, -0.5);
            pen.stroke(0.2);
            break;
    }
}

// A halo hugging a circle of radius r: light peaks on the circle and fades inward and outward.
void ringHalo(cairo_t* cr, double cx, double cy, double r, double inner, double outer, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, std::max(0.0, r - inner), cx, cy, r + outer);
    // Turns the circle's radius into a position between the gradient's two ends: inner 5.6 and
    // outer 4 give 5.6 / 9.6, about 0.58. This lands on the circle as long as r is at least inner;
    // below that the start is held at 0 and the peak moves outward.
    const double peak = inner / (inner + outer);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(g, peak, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, peak + (1 - peak) * 0.45, c.r, c.g, c.b, alpha * 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern once it is the source, so ours can be
    // released before the fill.
    cairo_pattern_destroy(g);
    cairo_arc(cr, cx, cy, r + outer, 0, kTau);
    cairo_fill(cr);
}

// A glassy disc lit from the upper left, strong when pressed.
void glassDisc(cairo_t* cr, double cx, double cy, double r, Rgb tint, double alpha) {
    // The small start circle lies off centre but wholly inside the disc, about 0.46 r + 0.1 r from
    // its middle, so the gradient covers the disc without gaps. Opacity dips to 0.45 of alpha at
    // 70 percent and rises to 0.8 at the edge, which makes the disc look hollow.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    const Rgb light = lighten(tint, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, tint.r, tint.g, tint.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, alpha * 0.8);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    cairo_fill(cr);
}

// The shared body of the round buttons, painted from back to front. Sizes follow r with lower
// limits so that small buttons keep visible lines: at r = 30 the halo reaches 5.1 outward and the
// rim is 2.7 wide, or 3.3 when pressed. It leaves round caps and its last colour on the context.
void ring(cairo_t* cr, double cx, double cy, double r, Rgb tint, bool pressed) {
    const double halo = std::max(2.0, r * 0.17);
    ringHalo(cr, cx, cy, r, halo * 1.4, halo, tint, pressed ? 0.6 : 0.42);
    glassDisc(cr, cx, cy, r, tint, pressed ? 0.42 : 0.12);
    if (pressed) glow(cr, cx, cy, r * 0.8, lighten(tint, 0.4), 0.35);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    setColor(cr, lighten(tint, pressed ? 0.8 : 0.5), 0.95);
    cairo_set_line_width(cr, std::max(1.2, r * (pressed ? 0.11 : 0.09)));
    cairo_stroke(cr);
    // A glint on the upper left, where the light of the scene falls.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // cairo_arc would join a line to an existing current point; the rim's stroke has just emptied
    // the path, so the glint stands alone.
    cairo_arc(cr, cx, cy, r * 0.78, M_PI * 1.1, M_PI * 1.38);
    setColor(cr, {1, 1, 1}, pressed ? 0.85 : 0.6);
    cairo_set_line_width(cr, std::max(0.8, r * 0.07));
    cairo_stroke(cr);
}

}  // namespace

// m is half the symbol's size in the caller's units and must not be 0, since cairo rejects a scale
// that cannot be inverted. Moving before scaling keeps cx and cy in the caller's units, and the
// restore also undoes the caps and joins set by the pens.
void paintPictogram(cairo_t* cr, PICTOGRAM p, double cx, double cy, double m, Rgb glow) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, m, m);
    drawPictogram(cr, p, glow);
    cairo_restore(cr);
}

// Symbol and colour are captured by value, so the returned function can be kept after this call.
// It ignores its second argument. In a 50 by 40 frame the half size is 16, which leaves 4 above
// and below for the glow.
DrawFn pictogramDraw(PICTOGRAM p, Rgb glow) {
    return [p, glow](Canvas& c, double) {
        // The halo needs a little room inside the frame.
        paintPictogram(c.cr(), p, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) * 0.4, glow);
    };
}

void roundButton(Canvas& c, bool pressed, Rgb tint) {
    const double cx = c.width() / 2, cy = c.height() / 2;
    // The ring takes 0.8 of the half size because its halo adds another 0.17 r: on 60 by 60, r is
    // 24 and the light ends near 28, inside the 30 available. Pressing shrinks r to about 23.
    const double r = std::min(cx, cy) * 0.8 * (pressed ? 0.96 : 1.0);
    ring(c.cr(), cx, cy, r, pressed ? mix(tint, rgb255(255, 240, 200), 0.35) : tint, pressed);
}

// Draws a jellyfish in units of r around the middle of its rim line, with the tentacles first so
// that the dome lies over their upper ends.
void playButton(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The icon's place: (-5, +10) from the centre in the game's y-up frame.
    const double bx = w / 2 - 5, by = h / 2 - 10;
    const double r = w * 0.31 * (pressed ? 0.97 : 1.0);
    const Rgb tint = pressed ? mix(kUiGlow, rgb255(255, 240, 200), 0.35) : kUiGlow;
    cairo_save(cr);
    // The dome spans -1.05 r .. +0.2 r around its rim line; centre it on the icon's place.
    cairo_translate(cr, bx, by + 0.42 * r);
    // Tentacles first, trailing down and a little to the right as if it swims up-left.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = (i - 2) * 0.36 * r;
        // (i * 7) % 3 gives 0, 1, 2, 0, 1, so the lengths vary between 0.75 r and 0.99 r in a
        // fixed pattern and each run draws the same picture.
        const double len = r * (0.75 + 0.12 * ((i * 7) % 3));
        cairo_move_to(cr, x, 0.2 * r);
        cairo_curve_to(cr, x + 0.25 * r, 0.2 * r + len * 0.35, x - 0.05 * r, 0.2 * r + len * 0.7, x + 0.3 * r,
                       0.2 * r + len);
        Pen pen(cr, tint, lighten(tint, 0.5), pressed ? 0.75 : 0.55);
        pen.stroke(std::max(0.9, r * 0.05));
    }
    // Traces the bell from the left rim over the top to the right, then returns along the lower
    // edge in six scallops. It starts a new path, so nothing left on the context joins the
    // outline.
    auto dome = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -r, 0.15 * r);
        cairo_curve_to(cr, -r, -0.75 * r, -0.55 * r, -1.05 * r, 0, -1.05 * r);
        cairo_curve_to(cr, 0.55 * r, -1.05 * r, r, -0.75 * r, r, 0.15 * r);
        const int bumps = 6;
        for (int i = 0; i < bumps; ++i) {
            // The scallops run from right to left to meet the starting point: the first goes from
            // r to 0.67 r, the last from -0.67 r to -r.
            const double x0 = r * (1 - 2.0 * i / bumps), x1 = r * (1 - 2.0 * (i + 1) / bumps);
            cairo_curve_to(cr, x0 - 0.05 * r, 0.3 * r, x1 + 0.05 * r, 0.3 * r, x1, 0.15 * r);
        }
        cairo_close_path(cr);
    };
    // Halo, glassy body, bright rim.
    dome();
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Four strokes, from 0.36 r down to 0.09 r wide, pile up towards the outline; the body and rim
    // then cover their inner parts.
    for (int i = 4; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, r * 0.09 * i);
        setColor(cr, tint, pressed ? 0.16 : 0.11);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.3 * r, -0.75 * r, 0.05 * r, 0, -0.4 * r, 1.1 * r);
    const Rgb light = lighten(tint, 0.6);
    const double a = pressed ? 0.5 : 0.16;
    cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, a * 1.4);
    cairo_pattern_add_color_stop_rgba(g, 0.6, tint.r, tint.g, tint.b, a * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    // Keeps the path, so the rim stroke follows exactly the outline that was filled.
    cairo_fill_preserve(cr);
    setColor(cr, lighten(tint, pressed ? 0.8 : 0.5), 0.95);
    cairo_set_line_width(cr, std::max(1.4, r * 0.075));
    cairo_stroke(cr);
    cairo_path_destroy(path);
    cairo_arc(cr, 0, -0.25 * r, r * 0.72, M_PI * 1.12, M_PI * 1.38);
    setColor(cr, {1, 1, 1}, pressed ? 0.85 : 0.6);
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The mark's half size is 0.22 of the shorter side against a ring radius of about 0.4, so it stays
// well inside. It keeps its size when pressed while the ring shrinks slightly.
void confirmButton(Canvas& c, bool yes, bool pressed) {
    const Rgb tint = yes ? kGreen : kRed;
    roundButton(c, pressed, tint);
    const double m = std::min(c.width(), c.height()) * 0.22;
    paintPictogram(c.cr(), yes ? PICTOGRAM::YES : PICTOGRAM::NO, c.width() / 2, c.height() / 2, m, tint);
}

void pillButton(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    // The margin leaves room for the halo, whose widest stroke of 6.6 reaches 3.3 beyond the
    // outline. The canvas must be more than 8 units in both directions for a body to remain.
    const double inset = 4, w = c.width() - 2 * inset, h = c.height() - 2 * inset;
    const Rgb tint = pressed ? mix(kUiGlow, rgb255(255, 240, 200), 0.35) : kUiGlow;
    roundedRectPath(cr, inset, inset, w, h, h / 2);
    cairo_path_t* path = cairo_copy_path(cr);
    for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 2.2 * i);
        setColor(cr, tint, pressed ? 0.2 : 0.13);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inset, 0, inset + h);
    const double a = pressed ? 0.4 : 0.12;
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, a * 1.5);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, a * 0.5);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(tint, pressed ? 0.8 : 0.5), 0.95);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The highlight starts beyond the rounded left end and stops at 40 percent of the width: on
    // 168 by 48 it runs from x = 28 to 68. It is meant for bodies clearly wider than they are
    // high.
    line(cr, inset + h * 0.6, inset + 2.5, inset + w * 0.4, inset + 2.5);
    setColor(cr, {1, 1, 1}, pressed ? 0.8 : 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void publisherButton(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) * 0.78;
    const Rgb pearl = rgb255(255, 214, 246);
    ring(cr, cx, cy, r, pressed ? lighten(pearl, 0.3) : pearl, pressed);
    Pen pen(cr, pearl);
    const double s = r * 0.36, g = r * 0.1;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row of a two by two block centred in the ring. At r
        // = 30 the tiles are 10.8 wide with a gap of 3, so the block spans 12.3 to each side.
        const double x = cx + (i % 2 ? g / 2 : -g / 2 - s), y = cy + (i / 2 ? g / 2 : -g / 2 - s);
        roundedRectPath(cr, x, y, s, s, s * 0.25);
        // The drawing is not scaled here, so the halo is given in canvas units, unlike the small
        // values used for the symbols.
        pen.fill(0.8);
    }
}

// The head and shaft are drawn in a scaled unit space pointing to the bottom of the picture; the
// glow behind them is painted before the scaling, in canvas units.
void pageArrow(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, m = std::min(cx, cy);
    const Rgb tint = pressed ? mix(kUiGlow, rgb255(255, 240, 200), 0.35) : kUiGlow;
    glow(cr, cx, cy, m, tint, pressed ? 0.45 : 0.22);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, m * 0.8, m * 0.8);
    Pen pen(cr, tint);
    line(cr, 0, -0.75, 0, 0.5);
    pen.stroke(0.17);
    cairo_move_to(cr, -0.55, 0.05);
    cairo_line_to(cr, 0, 0.62);
    cairo_line_to(cr, 0.55, 0.05);
    pen.stroke(0.17);
    cairo_restore(cr);
}

// Only the lower corners are rounded; the sides run up to y = 0, so the top edge is straight and
// flush with the canvas. An open tab is more opaque, has a stronger outline and gets a white light
// in its middle.
void pageTab(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), inset = 1.5, r = h * 0.35;
    cairo_move_to(cr, inset, 0);
    cairo_line_to(cr, inset, h - inset - r);
    // The outline goes down the left side and along the bottom, so the corner angles decrease from
    // pi to half pi. Plain cairo_arc would sweep the long way round and draw a loop.
    cairo_arc_negative(cr, inset + r, h - inset - r, r, M_PI, M_PI / 2);
    cairo_line_to(cr, w - inset - r, h - inset);
    cairo_arc_negative(cr, w - inset - r, h - inset - r, r, M_PI / 2, 0);
    cairo_line_to(cr, w - inset, 0);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb t = open ? lighten(kUiGlow, 0.3) : kUiGlow;
    cairo_pattern_add_color_stop_rgba(g, 0, t.r, t.g, t.b, open ? 0.75 : 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, t.r, t.g, t.b, open ? 0.45 : 0.1);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(kUiGlow, open ? 0.8 : 0.3), open ? 1.0 : 0.6);
    cairo_set_line_width(cr, open ? 1.4 : 1.0);
    cairo_stroke(cr);
    if (open) glow(cr, w / 2, h * 0.45, h * 0.4, {1, 1, 1}, 0.7);
}

}  // namespace assetgen::ui
