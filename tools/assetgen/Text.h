// Text for pictures through cairo's font selection (fontconfig): "DejaVu Sans" for Latin
// scripts, "WenQuanYi Micro Hei" for Chinese and Japanese, picked from the text itself.
// Lays out one line; callers fill or stroke the path it adds. Does not wrap or shape scripts
// that need shaping (none of our languages do).
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

inline constexpr const char* kLatinFamily = "DejaVu Sans";
inline constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

struct t_font {
    double size = 16;  // points
    bool bold = false;
    const char* family = nullptr;  // null: chosen from the text
};

enum class ALIGN { LEFT, CENTER, RIGHT };

struct t_textExtents {
    double width = 0;                                             // advance
    double ascent = 0;                                            // above the baseline (positive)
    double descent = 0;                                           // below the baseline (positive)
    double inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;  // relative to the origin
};

// Decodes one UTF-8 sequence at i (advancing i); U+FFFD for a broken one.
char32_t nextCodePoint(std::string_view s, size_t& i);
// Han, kana, CJK punctuation or a full-width form.
bool isCjk(char32_t cp);
// True when the text holds a Han, kana or CJK punctuation code point.
bool needsCjkFont(std::string_view utf8);
const char* familyFor(std::string_view utf8, const t_font& font);
// Selects the font on cr (family, weight, size).
void selectFont(cairo_t* cr, std::string_view utf8, const t_font& font);
t_textExtents measureText(cairo_t* cr, std::string_view utf8, const t_font& font);
// Adds the outline of the text to cr's path, its baseline at y and aligned at x.
void textPath(cairo_t* cr, std::string_view utf8, const t_font& font, double x, double y,
              ALIGN align = ALIGN::CENTER);
// Same, vertically centred on y by the font's ascent and descent.
void textPathCentered(cairo_t* cr, std::string_view utf8, const t_font& font, double x, double y,
                      ALIGN align = ALIGN::CENTER);
// The size at which the text fits maxWidth (never above font.size).
double fitSize(cairo_t* cr, std::string_view utf8, const t_font& font, double maxWidth);
// Code points the chosen font has no glyph for (would show as boxes); 0 when all render.
int missingGlyphs(cairo_t* cr, std::string_view utf8, const t_font& font);

}  // namespace assetgen
