/*
 * Collects named frames, lays them out on one sheet and writes the picture with its frame list.
 * write checks the frames, packs them once, then calls writeOne for each wanted scale. The frame
 * vector is the shared state: pack reorders it and fills in x and y at scale 1, and writeOne
 * multiplies those by its scale, so both sizes have the same layout.
 */
#include "tools/assetgen/SheetBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/PictureWriter.h"

namespace assetgen {

SheetBuilder::SheetBuilder(std::string base, t_sheetOptions options)
    : m_base(std::move(base)), m_options(options) {}

void SheetBuilder::add(const std::string& name, int width, int height, DrawFn draw) {
    m_frames.push_back({name, width, height, std::move(draw)});
}

void SheetBuilder::addColumn(const std::string& name, int width, DrawFn draw) {
    // The height comes from the options; with columnHeight left at 0 the frame has no height and
    // write refuses it.
    m_frames.push_back({name, width, m_options.columnHeight, std::move(draw)});
}

int SheetBuilder::shelfPack(int width, std::vector<t_frame>& frames) const {
    const int pad = m_options.padding;
    int x = pad, y = pad, shelf = 0;
    for (auto& f : frames) {
        // Starts a new shelf when the frame and its right padding would cross the edge. With width
        // 64, padding 2 and two 30x20 frames, the first sits at (2, 2); the second would need 34 +
        // 30 + 2 = 66, so it goes to (2, 24). The x > pad test keeps a shelf from being closed
        // while still empty.
        if (x + f.w + pad > width && x > pad) {
            y += shelf + pad;
            x = pad;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + pad;
        shelf = std::max(shelf, f.h);
    }
    return y + shelf + pad;
}

bool SheetBuilder::pack(Context& ctx, int& width, int& height) {
    const int pad = m_options.padding;
    if (m_options.columnHeight > 0) {
        if (!isPowerOfTwo(m_options.columnHeight)) {
            ctx.fail("%s: column height %d is not a power of two", m_base.c_str(), m_options.columnHeight);
            return false;
        }
        // Columns start at row 0 and run the full height, so v wraps onto the same column.
        int x = pad;
        // Columns keep the order they were added in. After the loop x already includes the
        // right-hand padding, so it is the used width.
        for (auto& f : m_frames) {
            f.x = x;
            f.y = 0;
            x += f.w + pad;
        }
        width = m_options.powerOfTwo ? nextPowerOfTwo(x) : x;
        height = m_options.columnHeight;
        // The comma records the failure and then yields false, keeping both outcomes in one
        // expression.
        return width <= m_options.maxWidth || (ctx.fail("%s: columns too wide", m_base.c_str()), false);
    }
    // Tallest first (then widest, then by name) keeps shelves tight and the layout stable.
    std::sort(m_frames.begin(), m_frames.end(), [](const t_frame& a, const t_frame& b) {
        if (a.h != b.h) return a.h > b.h;
        if (a.w != b.w) return a.w > b.w;
        // write has already refused repeated names, so this last test leaves no ties.
        return a.name < b.name;
    });
    int widest = 0;
    // Both edge paddings are included, so even the first width tried can hold the widest frame.
    for (const auto& f : m_frames) widest = std::max(widest, f.w + 2 * pad);
    long best = std::numeric_limits<long>::max();
    int bestWidth = 0;
    for (int w = nextPowerOfTwo(widest); w <= m_options.maxWidth; w *= 2) {
        int h = shelfPack(w, m_frames);
        if (m_options.powerOfTwo) h = nextPowerOfTwo(h);
        if (h > m_options.maxWidth) continue;
        // The first width that fits is below the starting best, so the division by bestWidth is
        // not reached while it is 0. On equal areas 512x512 replaces 256x1024, but 1024x512 does
        // not replace 512x1024, whose longer side is the same.
        long area = long(w) * h;
        // Smallest picture; on a tie the squarer one.
        if (area < best || (area == best && std::max(w, h) < std::max(bestWidth, int(area / bestWidth)))) {
            best = area;
            bestWidth = w;
        }
    }
    if (bestWidth == 0) {
        ctx.fail("%s: frames do not fit in %d px", m_base.c_str(), m_options.maxWidth);
        return false;
    }
    width = bestWidth;
    // Packed again because every trial overwrites x and y, and the last width tried need not be
    // the chosen one.
    height = shelfPack(width, m_frames);
    if (m_options.powerOfTwo) height = nextPowerOfTwo(height);
    return true;
}

bool SheetBuilder::writeOne(Context& ctx, int scale, int width, int height) {
    const std::string suffix = scale == 1 ? "" : "-hd";
    const std::string picture = m_base + suffix + (m_options.pvr ? ".pvr" : ".png");
    const std::string plist = m_base + suffix + ".plist";

    std::vector<platform::Image> drawn(m_frames.size());
    // The vector has its full size beforehand and each job fills only its own slot, so jobs share
    // no output. Draw callbacks may overlap in time and must not change common state.
    parallelFor(m_frames.size(), [&](size_t i) {
        const t_frame& f = m_frames[i];
        Canvas canvas(f.w, f.h, scale);
        f.draw(canvas, scale);
        drawn[i] = canvas.toImage();
    });
    platform::Image sheet(unsigned(width * scale), unsigned(height * scale),
                          std::vector<uint8_t>(size_t(width) * height * scale * scale * 4, 0));
    t_sheetEntry entry;
    entry.plist = plist;
    entry.picture = picture;
    entry.width = width * scale;
    entry.height = height * scale;
    if (m_options.powerOfTwo) entry.flags.push_back("pot");
    if (m_options.columnHeight > 0) entry.flags.push_back("columns");
    if (m_options.additive) entry.flags.push_back("additive");
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const t_frame& f = m_frames[i];
        blit(drawn[i], sheet, f.x * scale, f.y * scale);
        entry.frames.push_back({f.name, f.x * scale, f.y * scale, f.w * scale, f.h * scale});
    }
    // Sorted by name so the list does not follow packing order; m_frames itself stays as packed.
    std::sort(entry.frames.begin(), entry.frames.end(),
              [](const t_frameEntry& a, const t_frameEntry& b) { return a.name < b.name; });

    std::vector<uint8_t> bytes = encodePicture(sheet, picture);
    if (bytes.empty()) {
        ctx.fail("cannot encode %s", picture.c_str());
        return false;
    }
    const std::string list = frameListText(picture, entry.width, entry.height, entry.frames);
    // Both files are written before the sheet is registered.
    if (!ctx.writeRaw(picture, bytes.data(), bytes.size()) || !ctx.writeRaw(plist, list.data(), list.size()))
        return false;
    if (!ctx.manifest().addSheet(entry)) {
        ctx.fail("cannot register %s", plist.c_str());
        return false;
    }
    return true;
}

bool SheetBuilder::write(Context& ctx) {
    if (m_frames.empty()) {
        ctx.fail("%s has no frames", m_base.c_str());
        return false;
    }
    std::set<std::string> names;
    for (const auto& f : m_frames) {
        if (!names.insert(f.name).second) {
            ctx.fail("%s: frame %s added twice", m_base.c_str(), f.name.c_str());
            return false;
        }
        if (f.w <= 0 || f.h <= 0 || !f.draw) {
            ctx.fail("%s: frame %s has no size or no drawing", m_base.c_str(), f.name.c_str());
            return false;
        }
    }
    int width = 0, height = 0;
    if (!pack(ctx, width, height)) return false;
    bool ok = writeOne(ctx, 1, width, height);
    // The twin is attempted even if the first size failed, and either failure makes the result
    // false.
    if (m_options.hd) ok = writeOne(ctx, 2, width, height) && ok;
    return ok;
}

}  // namespace assetgen
