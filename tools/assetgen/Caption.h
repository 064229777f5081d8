// Glowing captions: text wrapped and shrunk until it fits a box, painted as a bright core over a
// soft halo in a style's colours, in the font the text needs (Text.h picks the CJK family for
// Han and kana). Layout is done at one fixed scale, so a -hd twin is the same caption at twice
// the size. Does not choose words (Translations.h) nor sheets (CaptionFrames.h, the modules).
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

enum class CAPTION_STYLE {
    TITLE,    // big, bold, cyan halo: page titles, the pop "well done"
    HEADING,  // bold, warm gold halo: headers, new-record badge
    LABEL,    // bold, cyan: short captions over numbers
    HINT,     // bold, soft green-cyan: tutorial hints over play
    BODY,     // regular weight, faint halo: paragraphs on pages
};

struct t_captionStyle {
    double size = 18;    // the largest letter size, points; shrunk until the text fits
    double minSize = 5;  // never smaller than this, even when it then overflows
    bool bold = true;
    Rgb ink{1, 1, 1};                 // the letters' core
    Rgb glow = rgb255(90, 215, 255);  // the halo around them
    double glowRadius = 0.22;         // halo reach, as a fraction of the letter size
    double glowAlpha = 0.85;
    ALIGN align = ALIGN::CENTER;
    double lineSpacing = 1.22;     // baseline to baseline, in letter sizes
    bool wrap = true;              // break long lines at spaces, or between CJK characters
    const char* family = nullptr;  // null: the family the text needs (Text.h)
};

t_captionStyle captionStyle(CAPTION_STYLE style);

struct t_captionLayout {
    double size = 0;                 // letter size chosen
    std::vector<std::string> lines;  // what goes on each line
    double width = 0;                // widest line's advance, points
    double height = 0;               // first ascent to last descent, points
    double ascent = 0;               // of the chosen font at that size
    bool fits = false;               // false when even minSize overflows the box
};

// Splits at '\n', then (when wrap) breaks each paragraph so no line is wider than maxWidth at
// the font's size. A word longer than maxWidth keeps a line of its own. CJK text breaks between
// characters but never before closing punctuation.
std::vector<std::string> wrapCaption(std::string_view utf8, const t_font& font, double maxWidth, bool wrap);

// The largest size (<= style.size, >= style.minSize) at which the text with its halo fits w x h.
t_captionLayout layoutCaption(std::string_view utf8, const t_captionStyle& style, double w, double h);

// Paints the text into the box (x, y, w, h) in points: centred vertically, aligned as the style
// says. Empty text paints nothing.
void paintCaption(cairo_t* cr, std::string_view utf8, const t_captionStyle& style, double x, double y,
                  double w, double h);

// A draw callback painting the caption over a whole frame or picture.
DrawFn captionDraw(std::string utf8, t_captionStyle style);

// Characters of the text that the font the painter would pick cannot show (line breaks aside);
// 0 when the caption renders without boxes.
int missingCaptionGlyphs(std::string_view utf8, bool bold);

}  // namespace assetgen
