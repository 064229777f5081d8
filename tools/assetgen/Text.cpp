/*
 * Chooses a font from the text's code points, then measures the line or adds its outline to a
 * cairo path. Drawing and measuring both go through selectFont, so sizes found by measureText hold
 * for the path textPath adds. Measuring restores the caller's font, while textPath leaves its own
 * selected.
 */
#include "tools/assetgen/Text.h"

#include <string>

namespace assetgen {

// Needs i < s.size(), as the first byte is read unchecked.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    // A continuation byte in first place: one byte is consumed, so the caller's loop still moves
    // on.
    if (extra == 0) return 0xfffd;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E4 B8 AD
    // gives 4, then 0x138, then 0x4E2D.
    char32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

bool isCjk(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef);
}

bool needsCjkFont(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        if (isCjk(nextCodePoint(utf8, i))) return true;
    }
    return false;
}

const char* familyFor(std::string_view utf8, const t_font& font) {
    if (font.family) return font.family;
    // One CJK code point switches the whole line, Latin letters included, so a line never mixes
    // families.
    return needsCjkFont(utf8) ? kCjkFamily : kLatinFamily;
}

void selectFont(cairo_t* cr, std::string_view utf8, const t_font& font) {
    cairo_select_font_face(cr, familyFor(utf8, font), CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    // Outlines without hinting, so the -hd twin is the same shape at twice the size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let the advance grow in proportion to the size, which fitSize relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

t_textExtents measureText(cairo_t* cr, std::string_view utf8, const t_font& font) {
    cairo_save(cr);
    selectFont(cr, utf8, font);
    // cairo needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_restore(cr);
    t_textExtents out;
    out.width = te.x_advance;
    out.ascent = fe.ascent;
    out.descent = fe.descent;
    out.inkLeft = te.x_bearing;
    out.inkTop = te.y_bearing;
    out.inkWidth = te.width;
    out.inkHeight = te.height;
    return out;
}

void textPath(cairo_t* cr, std::string_view utf8, const t_font& font, double x, double y, ALIGN align) {
    t_textExtents e = measureText(cr, utf8, font);
    double left = x;
    if (align == ALIGN::CENTER) left = x - e.width / 2;
    if (align == ALIGN::RIGHT) left = x - e.width;
    // measureText restored the previous font, so it must be selected again before the path is
    // made.
    selectFont(cr, utf8, font);
    cairo_move_to(cr, left, y);
    const std::string text(utf8);
    cairo_text_path(cr, text.c_str());
}

void textPathCentered(cairo_t* cr, std::string_view utf8, const t_font& font, double x, double y,
                      ALIGN align) {
    t_textExtents e = measureText(cr, utf8, font);
    // With ascent 12 and descent 4 the baseline lands at y + 4, and the line spans y - 8 to y + 8.
    textPath(cr, utf8, font, x, y + (e.ascent - e.descent) / 2, align);
}

double fitSize(cairo_t* cr, std::string_view utf8, const t_font& font, double maxWidth) {
    t_textExtents e = measureText(cr, utf8, font);
    // Text without width keeps its size, which also avoids dividing by zero.
    if (e.width <= maxWidth || e.width <= 0) return font.size;
    // Size 20 with width 200 and maxWidth 150 gives 15.
    return font.size * maxWidth / e.width;
}

int missingGlyphs(cairo_t* cr, std::string_view utf8, const t_font& font) {
    cairo_save(cr);
    selectFont(cr, utf8, font);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    int missing = 0;
    const std::string text(utf8);
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.c_str(), int(text.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        size_t at = 0;
        for (int i = 0; i < count; ++i) {
            // Steps through the code points alongside the glyphs, taking one for each glyph.
            char32_t cp = at < utf8.size() ? nextCodePoint(utf8, at) : 0;
            // Glyph index 0 is the font's missing-glyph box.
            if (glyphs[i].index == 0 && cp != ' ') ++missing;
        }
        cairo_glyph_free(glyphs);
    } else {
        // When cairo cannot convert the text, its byte count is returned, so a non-empty text does
        // not pass as complete.
        missing = int(utf8.size());
    }
    cairo_restore(cr);
    return missing;
}

}  // namespace assetgen
