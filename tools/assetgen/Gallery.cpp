/*
 * Turns the manifest back into pictures a person can look through. Sheets and pages of single
 * pictures form one list of jobs run in parallel, and each job loads its own images, builds tiles
 * pointing into them and draws one page. A page is laid out completely before drawing, since its
 * surface needs a fixed height. A failure clears a shared flag while the other jobs carry on, so
 * one bad file does not cost the rest of the gallery.
 */
#include "tools/assetgen/Gallery.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace {

constexpr int kPageWidth = 1400;
constexpr int kThumb = 256;  // largest side of a shown frame, pixels
constexpr int kMargin = 10;
constexpr int kLabel = 14;
constexpr int kPicturesPerPage = 40;

// The image is borrowed, not owned: it must stay alive and in place until writePage returns.
struct t_tile {
    std::string label;
    const platform::Image* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // source rectangle
};

bool loadImage(const std::string& path, platform::Image& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    return out.initWithData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A premultiplied cairo copy of a rectangle of a straight-alpha picture.
cairo_surface_t* surfaceOf(const platform::Image& image, int x0, int y0, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo may pad its rows, so rows are stepped by the stride in bytes, not by w * 4.
    const int stride = cairo_image_surface_get_stride(s);
    const auto& px = image.getData();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = px.data() + (size_t(y0 + y) * image.getWidth() + size_t(x0 + x)) * 4;
            uint32_t a = p[3];
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255 =
            // 100.
            uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that the pixels were changed directly, behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.09, 0.10, 0.13);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.15, 0.16, 0.21);
    // Odd rows start one square further right, which makes the checker; the clip cuts squares that
    // overhang the edge.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = (j & 1); i * 8 < w; i += 2) cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool writePage(const std::string& title, const std::vector<t_tile>& tiles, const std::string& path) {
    // Lay out first to know the page height.
    struct t_place {
        double x, y, w, h, cell;
    };
    std::vector<t_place> places;
    double x = kMargin, y = 34, rowHeight = 0;
    for (const auto& t : tiles) {
        // Large frames shrink to the thumbnail size; small ones are shown enlarged up to 3x.
        const int side = std::max(t.w, t.h);
        // A side of 1024 gives 0.25, 40 gives 1.6 (shown at 64), 100 stays at 1, and 16 would give
        // 4 but is held at 3 (shown at 48).
        double s = side > kThumb ? double(kThumb) / side : std::min(3.0, std::max(1.0, 64.0 / side));
        // Thin frames keep at least one pixel: 1024 x 2 scales to 256 x 0.5 and is shown 1 high.
        double w = std::max(1.0, t.w * s), h = std::max(1.0, t.h * s);
        // The cell also makes room for the label, guessed at 6 pixels a character up to 220: a
        // 16-wide frame with a 20-character name is 48 wide but gets 120 + 10.
        double cell = std::max(w, std::min(220.0, 6.0 * double(t.label.size()))) + kMargin;
        // The second test keeps a row from being left empty when its first cell is too wide.
        if (x + cell > kPageWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kLabel + kMargin;
            rowHeight = 0;
        }
        places.push_back({x, y, w, h, cell});
        x += cell;
        rowHeight = std::max(rowHeight, h);
    }
    // The loop adds a row's height only when the next row begins, so the last row is added here.
    // Without tiles the page is 58 high, just room for the title.
    const int height = int(y + rowHeight + kLabel + kMargin);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, height);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.03, 0.03, 0.05);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.95);
    textPath(cr, title, {16, true}, kMargin, 22, ALIGN::LEFT);
    cairo_fill(cr);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const t_tile& t = tiles[i];
        const t_place& p = places[i];
        checker(cr, p.x, p.y, p.w, p.h);
        cairo_surface_t* s = surfaceOf(*t.image, t.x, t.y, t.w, t.h);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The scale is recomputed per axis from the placed size, because the one-pixel minimum can
        // make it differ from the layout's.
        cairo_scale(cr, p.w / t.w, p.h / t.h);
        // Set after the translate and scale, so the picture's origin lands on the tile's corner
        // and it is scaled with it.
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        cairo_set_source_rgb(cr, 0.75, 0.78, 0.85);
        t_font font{9};
        font.size = fitSize(cr, t.label, font, p.cell - 4);
        textPath(cr, t.label, font, p.x, p.y + p.h + 11, ALIGN::LEFT);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    if (!ok) platform::logLine("assetgen: cannot write gallery page %s\n", path.c_str());
    return ok;
}

// The dot matters: "floor-hd.png" is a twin, "floor-hdr.png" is not.
bool isHd(const std::string& name) {
    return name.find("-hd.") != std::string::npos;
}

std::string stem(const std::string& name) {
    std::string s = std::filesystem::path(name).stem().string();
    for (char& c : s)
        if (c == '/') c = '_';
    return s;
}

}  // namespace

bool writeGallery(const Manifest& manifest, const std::string& assetDir, const std::string& galleryDir) {
    std::error_code ec;
    std::filesystem::create_directories(galleryDir, ec);
    // An empty folder stays empty, so paths remain relative to the working directory.
    const std::string dir = galleryDir.empty() || galleryDir.back() == '/' ? galleryDir : galleryDir + "/";
    const std::string assets = assetDir.empty() || assetDir.back() == '/' ? assetDir : assetDir + "/";

    // Every sheet, -hd twins too (their frames show the detail at twice the size).
    const std::vector<t_sheetEntry> sheets = manifest.sheets();
    std::vector<t_pictureEntry> pictures;
    for (auto& p : manifest.pictures())
        if (!isHd(p.path)) pictures.push_back(p);
    // Rounds up: 41 pictures need 2 pages, 0 need none.
    const size_t pages = (pictures.size() + kPicturesPerPage - 1) / kPicturesPerPage;

    // Atomic because several jobs may clear it at once; no job sets it back to true.
    std::atomic<bool> ok{true};
    // With 5 sheets and 2 pages, indices 0 to 4 are sheets, 5 and 6 are pages.
    parallelFor(sheets.size() + pages, [&](size_t i) {
        if (i < sheets.size()) {
            const t_sheetEntry& s = sheets[i];
            platform::Image image;
            if (!loadImage(assets + s.picture, image)) {
                platform::logLine("assetgen: gallery cannot read %s\n", s.picture.c_str());
                ok = false;
                return;
            }
            std::vector<t_tile> tiles;
            for (const auto& f : s.frames) tiles.push_back({f.name, &image, f.x, f.y, f.w, f.h});
            std::string title = s.picture + "  " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                "  " + std::to_string(s.frames.size()) + " frames";
            for (const auto& flag : s.flags) title += "  " + flag;
            if (!writePage(title, tiles, dir + "sheet_" + stem(s.plist) + ".png")) ok = false;
            return;
        }
        const size_t page = i - sheets.size();
        const size_t from = page * kPicturesPerPage, to = std::min(pictures.size(), from + kPicturesPerPage);
        // Sized once up front, since tiles keep pointers to the elements and growing the vector
        // would move them.
        std::vector<platform::Image> images(to - from);
        std::vector<t_tile> tiles;
        for (size_t k = from; k < to; ++k) {
            const t_pictureEntry& p = pictures[k];
            if (!loadImage(assets + p.path, images[k - from])) {
                platform::logLine("assetgen: gallery cannot read %s\n", p.path.c_str());
                ok = false;
                // An unreadable picture is left out, and the page is still written with the
                // others.
                continue;
            }
            tiles.push_back({p.path + " " + std::to_string(p.width) + "x" + std::to_string(p.height),
                             &images[k - from], 0, 0, p.width, p.height});
        }
        char name[64];
        // Page numbers start at 1 and are padded to two digits, so file names sort in page order
        // up to 99.
        std::snprintf(name, sizeof name, "pictures_%02zu.png", page + 1);
        if (!writePage("single pictures, page " + std::to_string(page + 1), tiles, dir + name)) ok = false;
    });
    return ok;
}

}  // namespace assetgen
