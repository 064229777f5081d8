// A cairo drawing surface of a given size in points at a given scale (pixels per point), whose
// user space is in points with the origin at the top-left, y down. toImage() turns cairo's
// premultiplied ARGB32 into the straight-alpha RGBA8 that platform::Image writes.
// Does not write files: SheetBuilder and PictureWriter do.
#pragma once

#include <cairo.h>

#include <functional>

#include "platform/render/Image.h"

namespace assetgen {

class Canvas {
public:
    // Pixel size is round(width * scale) x round(height * scale), at least 1 x 1.
    Canvas(double width, double height, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    // For per-pixel work: premultiplied native-endian ARGB32; flush before and mark dirty after.
    cairo_surface_t* surface() const { return m_surface; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double scale() const { return m_scale; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    // Replaces every pixel by shader(x, y, rgba): (x, y) is the pixel centre in points, rgba is
    // straight colour and alpha in 0..1. Slow per call, so for backdrops and noise only.
    void shadePixels(const std::function<void(double x, double y, double rgba[4])>& shader);

    // Flushes the drawing; straight alpha, row 0 at the top.
    platform::Image toImage() const;

private:
    double m_width, m_height, m_scale;
    int m_pixelWidth, m_pixelHeight;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// Draws one picture or frame. The canvas's user space is in points; scale is its pixels per
// point (1 for phone pictures, 2 for their -hd twins), for detail that should follow pixels.
using DrawFn = std::function<void(Canvas& canvas, double scale)>;

// Copies src into dst at (x, y) pixels; the parts outside dst are dropped.
void blit(const platform::Image& src, platform::Image& dst, int x, int y);

}  // namespace assetgen
