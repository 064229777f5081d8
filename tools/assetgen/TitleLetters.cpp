#include "tools/assetgen/TitleLetters.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Text.h"

namespace assetgen::title {

namespace {

// Ink gap between neighbouring letters, in letter sizes; the halo takes about a third of it.
constexpr double kGapEm = 0.36;
// Room around the halo inside each picture.
constexpr double kPadding = 2;

std::array<t_letterPicture, kTitleLetterCount> layOutWord() {
    const t_captionStyle style = letterStyle(1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    // Ink extents at a large size, then scaled: outlines are unhinted, so extents scale exactly.
    constexpr double kProbe = 100;
    std::array<t_textExtents, kTitleLetterCount> ink;
    for (int j = 0; j < kTitleLetterCount; ++j)
        ink[j] = measureText(cr, std::string(1, kTitleWord[j]), {kProbe, style.bold, style.family});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // The size at which the word with even gaps spans exactly from the first centre to the last.
    double pairs = 0;
    for (int j = 0; j + 1 < kTitleLetterCount; ++j)
        pairs += (ink[j].inkWidth + ink[j + 1].inkWidth) / 2 / kProbe;
    const double span = kLetterDy[kTitleLetterCount - 1] - kLetterDy[0];
    const double size = span / (pairs + (kTitleLetterCount - 1) * kGapEm);
    const double k = size / kProbe;

    // Ink centres along the word, then shifted so the pictures are as little off-centre as can be.
    std::array<double, kTitleLetterCount> centre{};
    double shift = 0;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        if (j > 0)
            centre[j] = centre[j - 1] + (ink[j - 1].inkWidth + ink[j].inkWidth) / 2 * k + kGapEm * size;
        shift += (centre[j] - kLetterDy[j]) / kTitleLetterCount;
    }
    double capHeight = 0, maxDrop = 0;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        capHeight = std::max(capHeight, -ink[j].inkTop * k);
        maxDrop = std::max(maxDrop, kLetterDx[j]);
    }
    const double reach = letterStyle(size).glowRadius * size;
    const int height = static_cast<int>(std::ceil(2 * (capHeight / 2 + maxDrop + reach + kPadding)));

    std::array<t_letterPicture, kTitleLetterCount> out;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        const double offset = centre[j] - shift - kLetterDy[j];
        const double half = std::fabs(offset) + ink[j].inkWidth * k / 2 + reach + kPadding;
        t_letterPicture& p = out[j];
        p.width = 2 * static_cast<int>(std::ceil(half));
        p.height = height;
        p.inkLeft = p.width / 2.0 + offset - ink[j].inkWidth * k / 2;
        // The menu drops some letters; raising them as far puts every baseline on one line.
        p.baseline = height / 2.0 + capHeight / 2 - kLetterDx[j];
        p.size = size;
    }
    return out;
}

}  // namespace

t_captionStyle letterStyle(double size) {
    t_captionStyle s = captionStyle(CAPTION_STYLE::TITLE);
    s.size = size;
    s.minSize = size;
    s.glowRadius = 0.15;
    s.wrap = false;
    s.align = ALIGN::LEFT;
    return s;
}

const t_letterPicture& letterPicture(int index) {
    static const std::array<t_letterPicture, kTitleLetterCount> pictures = layOutWord();
    return pictures[static_cast<size_t>(index)];
}

void paintLetter(cairo_t* cr, int index) {
    const t_letterPicture& p = letterPicture(index);
    const std::string letter(1, kTitleWord[index]);
    const t_captionStyle style = letterStyle(p.size);
    const double reach = style.glowRadius * p.size;
    // A roomy box, so the letter keeps its size; paintCaption starts a left-aligned line one
    // halo in and centres the line's height in the box.
    const double boxWidth = p.width + 4 * p.size, boxHeight = 4 * p.size;
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* m = cairo_create(probe);
    const t_textExtents e = measureText(m, letter, {p.size, style.bold, style.family});
    cairo_destroy(m);
    cairo_surface_destroy(probe);
    const t_captionLayout layout = layoutCaption(letter, style, boxWidth, boxHeight);
    const double x = p.inkLeft - e.inkLeft - reach;
    const double y = p.baseline - layout.ascent - (boxHeight - layout.height) / 2;
    paintCaption(cr, letter, style, x, y, boxWidth, boxHeight);
}

}  // namespace assetgen::title
