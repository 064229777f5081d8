#include "tools/assetgen/TitleLetters.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Text.h"

namespace assetgen::title {

namespace {

// Spacing is optical: the ink gap between neighbours, averaged over the rows both letters ink,
// is the same for every pair, so a slanted pair (V and A) closes up as a reader expects. That
// gap is at least kGapEm letter sizes, and wide enough that no pair comes nearer anywhere than
// the bright part of their halos and a hair.
constexpr double kGapEm = 0.30;
constexpr double kBrightHalo = 0.6;  // of the halo's reach, where it is still half opaque
constexpr double kHairline = 1.5;
// Room around the halo inside each picture.
constexpr double kPadding = 2;
constexpr double kProbe = 100;

// A letter at the probe size: its ink box, and per pixel row its leftmost and rightmost ink
// relative to the box's middle (rows without ink hold left > right).
struct t_letterInk {
    t_textExtents extents;
    std::vector<double> left, right;
};

t_letterInk probeLetter(char letter, const t_captionStyle& style) {
    const std::string text(1, letter);
    const t_font font{kProbe, style.bold, style.family};
    constexpr int kSide = 2 * static_cast<int>(kProbe);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    t_letterInk ink;
    ink.extents = measureText(cr, text, font);
    const double originX = kProbe / 2, baseline = kProbe * 1.5;
    textPath(cr, text, font, originX, baseline, ALIGN::LEFT);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double middle = originX + ink.extents.inkLeft + ink.extents.inkWidth / 2;
    ink.left.assign(kSide, 1e9);
    ink.right.assign(kSide, -1e9);
    for (int y = 0; y < kSide; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < kSide; ++x) {
            if ((row[x] >> 24) < 128) continue;
            ink.left[y] = std::min(ink.left[y], x - middle);
            ink.right[y] = std::max(ink.right[y], x + 1 - middle);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

// Over the rows both letters ink, at the probe size: how far the left letter reaches past the
// right one's left edge on average, and at most, with their ink boxes' middles together.
struct t_pairReach {
    double mean = 0, widest = 0;
};

t_pairReach pairReach(const t_letterInk& a, const t_letterInk& b) {
    double sum = 0, widest = -1e9;
    int rows = 0;
    for (size_t y = 0; y < a.left.size(); ++y) {
        if (a.left[y] > a.right[y] || b.left[y] > b.right[y]) continue;
        const double reach = a.right[y] - b.left[y];
        sum += reach;
        widest = std::max(widest, reach);
        ++rows;
    }
    if (rows == 0) {
        const double boxes = (a.extents.inkWidth + b.extents.inkWidth) / 2;
        return {boxes, boxes};
    }
    return {sum / rows, widest};
}

// The mean ink gap every pair gets at a letter size.
double evenGap(const std::array<t_pairReach, kTitleLetterCount - 1>& pairs, double size) {
    const double k = size / kProbe;
    const double clearance = 2 * kBrightHalo * letterStyle(size).glowRadius * size + kHairline;
    double gap = kGapEm * size;
    for (const t_pairReach& p : pairs) gap = std::max(gap, (p.widest - p.mean) * k + clearance);
    return gap;
}

std::array<t_letterPicture, kTitleLetterCount> layOutWord() {
    const t_captionStyle style = letterStyle(1);
    std::array<t_letterInk, kTitleLetterCount> ink;
    for (int j = 0; j < kTitleLetterCount; ++j) ink[j] = probeLetter(kTitleWord[j], style);

    std::array<t_pairReach, kTitleLetterCount - 1> pairs;
    for (int j = 0; j + 1 < kTitleLetterCount; ++j) pairs[j] = pairReach(ink[j], ink[j + 1]);

    // The size at which the spaced word spans exactly from the first centre to the last (the
    // span grows with the size, so halving the interval finds it).
    const double span = kLetterDy[kTitleLetterCount - 1] - kLetterDy[0];
    auto spanAt = [&](double size) {
        double total = 0;
        for (const t_pairReach& p : pairs) total += p.mean * size / kProbe + evenGap(pairs, size);
        return total;
    };
    double low = 4, high = 80;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (spanAt(mid) > span ? high : low) = mid;
    }
    const double size = low;
    const double k = size / kProbe;
    const double gap = evenGap(pairs, size);

    // Ink centres along the word, then shifted so the pictures are as little off-centre as can be.
    std::array<double, kTitleLetterCount> centre{};
    double shift = 0;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        if (j > 0) centre[j] = centre[j - 1] + pairs[j - 1].mean * k + gap;
        shift += (centre[j] - kLetterDy[j]) / kTitleLetterCount;
    }
    double capHeight = 0, maxDrop = 0;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        capHeight = std::max(capHeight, -ink[j].extents.inkTop * k);
        maxDrop = std::max(maxDrop, kLetterDx[j]);
    }
    const double reach = letterStyle(size).glowRadius * size;
    const int height = static_cast<int>(std::ceil(2 * (capHeight / 2 + maxDrop + reach + kPadding)));

    std::array<t_letterPicture, kTitleLetterCount> out;
    for (int j = 0; j < kTitleLetterCount; ++j) {
        const double inkWidth = ink[j].extents.inkWidth * k;
        const double offset = centre[j] - shift - kLetterDy[j];
        const double half = std::fabs(offset) + inkWidth / 2 + reach + kPadding;
        t_letterPicture& p = out[j];
        p.width = 2 * static_cast<int>(std::ceil(half));
        p.height = height;
        p.inkLeft = p.width / 2.0 + offset - inkWidth / 2;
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
