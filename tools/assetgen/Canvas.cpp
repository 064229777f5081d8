/*
 * Owns a cairo image surface and its context, and converts between cairo's premultiplied pixels
 * and straight alpha in both directions: shadePixels premultiplies what a shader returns, toImage
 * divides the alpha out again into a separate image. Drawing happens in points through the
 * context, while these two walk real pixels, finding rows by the surface's stride. blit works on
 * finished images and needs no canvas.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace assetgen {

Canvas::Canvas(double width, double height, double scale)
    : m_width(width),
      m_height(height),
      m_scale(scale),
      m_pixelWidth(std::max(1, int(std::lround(width * scale)))),
      m_pixelHeight(std::max(1, int(std::lround(height * scale)))) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_pixelWidth, m_pixelHeight);
    m_cr = cairo_create(m_surface);
    // The exact scale is used even where the pixel size was rounded: 10.3 points at scale 2 make
    // 21 pixels, of which the drawing spans 20.6.
    cairo_scale(m_cr, scale, scale);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::shadePixels(const std::function<void(double x, double y, double rgba[4])>& shader) {
    // Pending drawing must reach memory before the pixels are written directly; mark_dirty
    // afterwards tells cairo to drop anything it cached.
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int py = 0; py < m_pixelHeight; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(py) * stride);
        for (int px = 0; px < m_pixelWidth; ++px) {
            double c[4] = {0, 0, 0, 0};
            shader((px + 0.5) / m_scale, (py + 0.5) / m_scale, c);
            auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            const uint32_t a = byte(c[3]);
            // Adding 127 rounds to nearest and never lifts a channel above alpha, as premultiplied
            // data requires: full red at alpha 128 gives (255 * 128 + 127) / 255 = 128.
            row[px] = (a << 24) | ((byte(c[0]) * a + 127) / 255 << 16) | ((byte(c[1]) * a + 127) / 255 << 8) |
                      ((byte(c[2]) * a + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(m_surface);
}

platform::Image Canvas::toImage() const {
    cairo_surface_flush(m_surface);
    const unsigned char* src = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint8_t> rgba(size_t(m_pixelWidth) * m_pixelHeight * 4);
    for (int y = 0; y < m_pixelHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * stride);
        uint8_t* out = rgba.data() + size_t(y) * m_pixelWidth * 4;
        for (int x = 0; x < m_pixelWidth; ++x) {
            // Native-endian 0xAARRGGBB, premultiplied.
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Fully transparent pixels would divide by zero, and opaque ones need no change.
            // Otherwise a / 2 rounds: red 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            out[x * 4 + 0] = uint8_t(r);
            out[x * 4 + 1] = uint8_t(g);
            out[x * 4 + 2] = uint8_t(b);
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    return platform::Image(unsigned(m_pixelWidth), unsigned(m_pixelHeight), std::move(rgba));
}

// Overwrites colour and alpha without blending. Rows are copied with memcpy, so src and dst must
// be different images.
void blit(const platform::Image& src, platform::Image& dst, int x, int y) {
    const int sw = int(src.getWidth()), sh = int(src.getHeight());
    const int dw = int(dst.getWidth()), dh = int(dst.getHeight());
    const int x0 = std::max(0, x), x1 = std::min(dw, x + sw);
    // Without this return a negative width would turn into a huge size_t in the copy. When x is
    // -3, x0 is 0 and each row is read from source column 3.
    if (x1 <= x0) return;
    for (int row = std::max(0, y); row < std::min(dh, y + sh); ++row)
        std::memcpy(dst.data().data() + (size_t(row) * dw + x0) * 4,
                    src.getData().data() + (size_t(row - y) * sw + (x0 - x)) * 4, size_t(x1 - x0) * 4);
}

}  // namespace assetgen
