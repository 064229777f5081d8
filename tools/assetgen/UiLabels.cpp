#include "tools/assetgen/UiLabels.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/assetgen/Text.h"

namespace assetgen::ui {

std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void paintBilingual(cairo_t* cr, TEXT word, const t_captionStyle& style, BILINGUAL layout, double x, double y,
                    double w, double h) {
    const std::string cn = translate(word, "cn");
    const std::string en = upperAscii(translate(word, "en"));
    t_captionStyle one = style;
    one.wrap = false;
    if (layout == BILINGUAL::STACKED) {
        const double top = h * 0.6;
        paintCaption(cr, cn, one, x, y, w, top);
        t_captionStyle small = one;
        small.size = style.size * 0.62;
        small.minSize = std::min(style.minSize, small.size);
        paintCaption(cr, en, small, x, y + top - h * 0.04, w, h - top + h * 0.04);
        return;
    }
    // Side by side: the Chinese word, which the default language reads, keeps its size when it
    // can and the English word gives way first, down to its smallest size; when even that does
    // not fit, both shrink in proportion. The English word never outgrows the Chinese one.
    t_captionStyle latin = one;
    latin.size = style.size * 0.8;
    latin.minSize = std::min(style.minSize, latin.size * 0.6);
    const double cnWidth = measureText(cr, cn, {one.size, one.bold}).width + 2 * one.glowRadius * one.size;
    const double enWidth =
        measureText(cr, en, {latin.size, latin.bold}).width + 2 * latin.glowRadius * latin.size;
    const double gap = style.size * 0.25;
    const double avail = std::min(w, cnWidth + enWidth + gap) - gap;
    const double enAtMin = enWidth * latin.minSize / latin.size;
    double cnBox = cnWidth;
    if (cnWidth + enAtMin > avail) cnBox = avail * cnWidth / std::max(1.0, cnWidth + enWidth);
    const double left = x + (w - avail - gap) / 2;
    paintCaption(cr, cn, one, left, y, cnBox, h);
    latin.size = std::min(latin.size, layoutCaption(cn, one, cnBox, h).size * 0.85);
    latin.minSize = std::min(latin.minSize, latin.size);
    paintCaption(cr, en, latin, left + cnBox + gap, y, avail - cnBox, h);
}

DrawFn bilingualDraw(TEXT word, t_captionStyle style, BILINGUAL layout, double bandTop, double bandHeight,
                     bool upsideDown) {
    return [=](Canvas& c, double) {
        cairo_t* cr = c.cr();
        if (upsideDown) {
            cairo_translate(cr, c.width(), c.height());
            cairo_rotate(cr, M_PI);
        }
        paintBilingual(cr, word, style, layout, 0, bandTop, c.width(), bandHeight);
    };
}

DrawFn glyphDraw(std::string glyph, t_captionStyle style) {
    style.wrap = false;
    style.minSize = style.size;  // every glyph of a set at the same size and baseline
    return [glyph = std::move(glyph), style](Canvas& c, double) {
        paintCaption(c.cr(), glyph, style, 0, 0, c.width(), c.height());
    };
}

}  // namespace assetgen::ui
