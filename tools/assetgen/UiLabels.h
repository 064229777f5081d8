// Text on the UI sheets, painted with the caption painter (Caption.h): the glyphs of the digit
// and sign sets, and the bilingual captions of pictures that carry no language code yet sit on
// shared sheets (button words, banner words, mode names): the Chinese word, which the default
// language reads, with the English word beside or under it. Does not choose frames or sizes.
#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Translations.h"

namespace assetgen::ui {

enum class BILINGUAL {
    BESIDE,   // one line: Chinese, then English
    STACKED,  // Chinese on top, English smaller under it
};

// The word in Chinese and in English (upper case), laid into the box (x, y, w, h) in points.
void paintBilingual(cairo_t* cr, TEXT word, const t_captionStyle& style, BILINGUAL layout, double x, double y,
                    double w, double h);

// A frame holding the word in a horizontal band from bandTop, bandHeight high (the rest stays
// empty, so the game's fixed caption offsets put the words where they read well). upsideDown
// turns the whole frame by 180 degrees, for pictures the game turns by +90.
DrawFn bilingualDraw(TEXT word, t_captionStyle style, BILINGUAL layout, double bandTop, double bandHeight,
                     bool upsideDown = false);

// One glyph of a digit or sign set at a fixed size, on the baseline every glyph of the set shares,
// centred across the frame.
DrawFn glyphDraw(std::string glyph, t_captionStyle style);

std::string upperAscii(std::string text);

}  // namespace assetgen::ui
