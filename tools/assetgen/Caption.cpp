/*
 * Wraps UTF-8 text into lines that fit a box and paints them with cairo as a lit core inside a
 * halo. Layout runs on a private scratch surface: a paragraph is cut into unbreakable units, the
 * units are packed greedily into lines, and the letter size shrinks until text and halo fit.
 * Painting runs that layout first, then builds one path for all lines and strokes and fills it in
 * layers. The font family is picked from the whole text before any of it is split or measured.
 */
#include "tools/assetgen/Caption.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

namespace {

// Characters a line may not start with (closing marks, small kana, the length mark).
bool noLineStart(char32_t cp) {
    static constexpr std::u32string_view kClosing =
        U"。、，．！？）」』】〕》〉：；・ー…ぁぃぅぇぉっゃゅょァィゥェォッャュョ〜!?,.:;)%";
    return kClosing.find(cp) != std::u32string_view::npos;
}

// Characters a line may not end with (opening brackets).
bool noLineEnd(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"「『（【《〈(";
    return kOpening.find(cp) != std::u32string_view::npos;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A 1 x 1 surface to measure on, so layout never depends on the target's scale.
class Scratch {
public:
    Scratch()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), m_cr(cairo_create(m_surface)) {}
    ~Scratch() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // Copying is off because two objects holding the same handles would each destroy them.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    cairo_t* cr() const { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Units that must stay on one line: a Latin word with its trailing spaces, or one CJK character
// with the punctuation glued to it.
std::vector<std::string> breakUnits(std::string_view paragraph) {
    // Traced: "go 「你好」" gives the units "go ", "「你" and "好」".
    std::vector<std::string> units;
    bool open = false;  // the last unit may still grow
    bool lastCjk = false;
    char32_t last = 0;
    for (size_t i = 0; i < paragraph.size();) {
        const size_t start = i;
        const char32_t cp = nextCodePoint(paragraph, i);
        const std::string_view bytes = paragraph.substr(start, i - start);
        if (cp == ' ') {
            // Leading spaces have no unit to join and are dropped, so a wrapped paragraph loses
            // its indent.
            if (units.empty()) continue;
            units.back() += bytes;
            open = false;
        } else if (!units.empty() && (noLineStart(cp) || noLineEnd(last))) {
            units.back() += bytes;
            // When the glued character is Latin the unit stays open, so the rest of a word after
            // an opening bracket joins it too.
            open = !isCjk(cp);
        } else if (isCjk(cp)) {
            units.emplace_back(bytes);
            open = false;
        } else if (open && !lastCjk) {
            units.back() += bytes;
        } else {
            units.emplace_back(bytes);
            open = true;
        }
        lastCjk = isCjk(cp);
        last = cp;
    }
    return units;
}

double lineWidth(cairo_t* cr, const std::string& line, const t_font& font) {
    return measureText(cr, line, font).width;
}

std::vector<std::string> wrapOn(cairo_t* cr, std::string_view utf8, const t_font& font, double maxWidth,
                                bool wrap) {
    std::vector<std::string> lines;
    size_t from = 0;
    // The bound is inclusive so that the piece after the last break counts even when it is empty:
    // "" gives one empty line, "a\n" gives two. The result therefore holds at least one line,
    // which layoutCaption relies on when it subtracts one from the count.
    while (from <= utf8.size()) {
        size_t to = utf8.find('\n', from);
        if (to == std::string_view::npos) to = utf8.size();
        const std::string_view paragraph = utf8.substr(from, to - from);
        if (!wrap) {
            lines.push_back(trimRight(std::string(paragraph)));
        } else {
            std::string line;
            for (const std::string& unit : breakUnits(paragraph)) {
                std::string candidate = line + unit;
                // The candidate is measured without its trailing spaces, so a space hanging past
                // the edge does not force a break. An empty line takes any unit, however wide;
                // without that check an overlong word would push an empty line first.
                if (!line.empty() && lineWidth(cr, trimRight(candidate), font) > maxWidth) {
                    lines.push_back(trimRight(line));
                    line = unit;
                } else {
                    line = std::move(candidate);
                }
            }
            lines.push_back(trimRight(line));
        }
        from = to + 1;
    }
    return lines;
}

t_font fontOf(std::string_view utf8, const t_captionStyle& style, double size) {
    t_font font;
    font.size = size;
    font.bold = style.bold;
    // Goes in first because familyFor is handed this font, and its answer then replaces the field.
    font.family = style.family;
    // The whole text decides the family, so a line of digits inside Chinese keeps the same font.
    font.family = familyFor(utf8, font);
    return font;
}

}  // namespace

t_captionStyle captionStyle(CAPTION_STYLE style) {
    // Starts from the defaults in t_captionStyle, so a field that a case leaves out keeps its
    // default: TITLE and LABEL stay white and bold.
    t_captionStyle s;
    switch (style) {
        case CAPTION_STYLE::TITLE:
            s.size = 30;
            s.glow = rgb255(90, 215, 255);
            s.glowRadius = 0.26;
            break;
        case CAPTION_STYLE::HEADING:
            s.size = 22;
            s.ink = rgb255(255, 251, 230);
            s.glow = rgb255(255, 185, 60);
            s.glowRadius = 0.24;
            break;
        case CAPTION_STYLE::LABEL:
            s.size = 16;
            s.glow = rgb255(80, 200, 255);
            s.glowRadius = 0.2;
            break;
        case CAPTION_STYLE::HINT:
            s.size = 16;
            s.ink = rgb255(236, 255, 250);
            s.glow = rgb255(60, 230, 190);
            s.glowRadius = 0.22;
            break;
        case CAPTION_STYLE::BODY:
            s.size = 13;
            s.bold = false;
            s.ink = rgb255(226, 240, 255);
            s.glow = rgb255(60, 140, 230);
            s.glowRadius = 0.16;
            s.glowAlpha = 0.55;
            s.align = ALIGN::LEFT;
            s.lineSpacing = 1.32;
            break;
    }
    return s;
}

std::vector<std::string> wrapCaption(std::string_view utf8, const t_font& font, double maxWidth, bool wrap) {
    Scratch scratch;
    t_font resolved = font;
    resolved.family = familyFor(utf8, font);
    return wrapOn(scratch.cr(), utf8, resolved, maxWidth, wrap);
}

t_captionLayout layoutCaption(std::string_view utf8, const t_captionStyle& style, double w, double h) {
    Scratch scratch;
    t_captionLayout out;
    double size = style.size;
    for (;;) {
        const t_font font = fontOf(utf8, style, size);
        // The halo grows with the letters, so its room is worked out again at each size. A TITLE
        // at 30 has a reach of 0.26 * 30 = 7.8, which leaves 284.4 of a 300 point box for the
        // words.
        const double reach = style.glowRadius * size;
        const double innerW = std::max(1.0, w - 2 * reach);
        out.lines = wrapOn(scratch.cr(), utf8, font, innerW, style.wrap);
        const t_textExtents e = measureText(scratch.cr(), "Ag", font);
        out.size = size;
        out.ascent = e.ascent;
        out.width = 0;
        for (const std::string& line : out.lines)
            out.width = std::max(out.width, lineWidth(scratch.cr(), line, font));
        out.height = e.ascent + e.descent + double(out.lines.size() - 1) * style.lineSpacing * size;
        out.fits = out.width + 2 * reach <= w && out.height + 2 * reach <= h;
        if (out.fits || size <= style.minSize) return out;
        // Small steps keep the text as large as the box allows.
        size = std::max(style.minSize, size * 0.96);
    }
}

void paintCaption(cairo_t* cr, std::string_view utf8, const t_captionStyle& style, double x, double y,
                  double w, double h) {
    if (utf8.empty()) return;
    const t_captionLayout layout = layoutCaption(utf8, style, w, h);
    // Must be built just as layoutCaption built it, or the drawn lines would not have the measured
    // widths.
    const t_font font = fontOf(utf8, style, layout.size);
    const double reach = style.glowRadius * layout.size;

    cairo_save(cr);
    // cairo_save does not cover the path, so anything the caller left in it would otherwise be
    // painted with the letters.
    cairo_new_path(cr);
    const double top = y + (h - layout.height) / 2;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const double baseline = top + layout.ascent + double(i) * style.lineSpacing * layout.size;
        double ax = x + w / 2;
        if (style.align == ALIGN::LEFT) ax = x + reach;
        if (style.align == ALIGN::RIGHT) ax = x + w - reach;
        textPath(cr, layout.lines[i], font, ax, baseline, style.align);
    }
    // Stroking clears the current path, so this copy is put back for each ring and for the rim,
    // then freed below.
    cairo_path_t* path = cairo_copy_path(cr);

    // Halo: nested round strokes, widest first; where they overlap the light builds up towards
    // the letters, which reads as a soft glow.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    constexpr int kRings = 5;
    for (int i = kRings; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // Half of a stroke lies outside the outline, so the width is twice the distance wanted.
        // The rings reach 1/5, 2/5 and so on up to the full reach, the margin layoutCaption
        // allowed for.
        cairo_set_line_width(cr, 2 * reach * i / kRings);
        setColor(cr, style.glow, style.glowAlpha * 0.22);
        cairo_stroke(cr);
    }
    // A crisp bright rim, then the core with a light top.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, std::max(0.4, layout.size * 0.07));
    setColor(cr, lighten(style.glow, 0.45), std::min(1.0, style.glowAlpha + 0.1));
    cairo_stroke_preserve(cr);
    // One gradient per line: it repeats with the line pitch.
    const double pitch = style.lineSpacing * layout.size;
    // Baselines are exactly one pitch apart, so each line meets the gradient at the same phase.
    cairo_pattern_t* ink = cairo_pattern_create_linear(0, top, 0, top + pitch);
    cairo_pattern_set_extend(ink, CAIRO_EXTEND_REPEAT);
    const Rgb low = mix(style.ink, style.glow, 0.28);
    cairo_pattern_add_color_stop_rgba(ink, 0, style.ink.r, style.ink.g, style.ink.b, 1);
    cairo_pattern_add_color_stop_rgba(ink, 1, low.r, low.g, low.b, 1);
    cairo_set_source(cr, ink);
    cairo_fill(cr);
    cairo_pattern_destroy(ink);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

DrawFn captionDraw(std::string utf8, t_captionStyle style) {
    // The callback owns its text and a copy of the style. style.family is copied as a pointer
    // only, so that string has to outlive the callback.
    return [utf8 = std::move(utf8), style](Canvas& canvas, double) {
        paintCaption(canvas.cr(), utf8, style, 0, 0, canvas.width(), canvas.height());
    };
}

int missingCaptionGlyphs(std::string_view utf8, bool bold) {
    Scratch scratch;
    t_font font;
    font.bold = bold;
    // The whole text picks the family, as in fontOf; asking line by line could count against
    // different fonts.
    font.family = familyFor(utf8, font);
    int missing = 0;
    size_t from = 0;
    while (from <= utf8.size()) {
        size_t to = utf8.find('\n', from);
        if (to == std::string_view::npos) to = utf8.size();
        missing += missingGlyphs(scratch.cr(), utf8.substr(from, to - from), font);
        from = to + 1;
    }
    return missing;
}

}  // namespace assetgen
