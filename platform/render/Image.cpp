/*
 * Turns file or memory bytes into an in-memory pixel array and back again. Both init methods empty
 * the picture, let detectFormat() choose a decoder from the leading bytes, and on failure log the
 * error text and empty the picture once more. The decoders check the dimensions before they
 * allocate, and fill in width, height and source format once the pixels are decoded. The encoders
 * return byte vectors, which writeFile() puts on disk, taking an empty vector as a failed encode.
 */
#include "platform/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"

namespace platform {

namespace {

// Guards against garbled headers asking for absurd allocations.
constexpr unsigned kMaxSide = 16384;
// Tighter than the side limit alone: 16384 x 4096 is exactly this many pixels and passes, 16384 x
// 8192 does not. At four bytes a pixel it caps a decoded picture at 256 MiB.
constexpr uint64_t kMaxPixels = uint64_t(8192) * 8192;

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PVR v3 container, all fields little-endian, 52 bytes:
//   u32 version      0x03525650 ("PVR\3")
//   u32 flags        0, or 0x02 when colours are premultiplied by alpha
//   u64 pixelFormat  uncompressed: channel names in the low 4 bytes ('r','g','b','a'),
//                    bits per channel in the high 4 bytes (8,8,8,8)
//   u32 colourSpace  0 linear, 1 sRGB
//   u32 channelType  0 unsigned byte normalised (1 unsigned byte is read the same way)
//   u32 height, u32 width, u32 depth (1)
//   u32 surfaces (1), u32 faces (1), u32 mipmaps (>= 1; only the first level is read)
//   u32 metadataSize, then that many bytes of metadata, then the pixels, top row first.
// Metadata entries are {u32 fourCC, u32 key, u32 size, data}; key 3 of "PVR\3" is the
// orientation, whose second byte 1 means rows go bottom to top.
constexpr uint32_t kPvrVersion = 0x03525650;
constexpr uint32_t kPvrFlagPremultiplied = 0x02;
constexpr size_t kPvrHeaderSize = 52;
constexpr uint8_t kPvrRgba8888[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
constexpr uint32_t kPvrMetaOrientation = 3;

// Assembles the value byte by byte, so p needs no alignment and the host's byte order does not
// matter: 50 56 52 03 gives 0x03525650. The caller must have checked that four bytes are there.
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Zero sides are refused here too, so a decoded picture is never isEmpty(). The 64-bit parameters
// keep w * h from wrapping.
bool sizeAcceptable(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Returning before the file is opened leaves an existing file at this path untouched when
    // encoding failed; "wb" would truncate it.
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logLine("Image: cannot open %s for writing\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose() flushes buffered bytes, so a full disk may show up only here. It stands before &&
    // so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) logLine("Image: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

Image::Image(unsigned width, unsigned height, std::vector<uint8_t> rgba)
    : m_width(width), m_height(height), m_data(std::move(rgba)) {
    // The multiplication is done in size_t, so it does not wrap at 32 bits where size_t is 64 bits
    // wide. A 2 x 2 picture must bring 16 bytes; any other count leaves the picture empty.
    if (m_data.size() != size_t(width) * height * 4) {
        logLine("Image: %ux%u picture given %zu bytes\n", width, height, m_data.size());
        clear();
    }
}

void Image::clear() {
    m_width = m_height = 0;
    m_data.clear();
    m_sourceFormat = FORMAT::UNKNOWN;
}

// Looks at the signature alone, so a match does not mean the rest is sound; the decoders check
// that. Null or short input gives UNKNOWN, which the init methods report as an error.
Image::FORMAT Image::detectFormat(const uint8_t* data, size_t size) {
    if (!data) return FORMAT::UNKNOWN;
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return FORMAT::PNG;
    if (size >= 4 && readU32(data) == kPvrVersion) return FORMAT::PVR;
    return FORMAT::UNKNOWN;
}

bool Image::initWithFile(const std::string& path) {
    // Done before reading, so a failed load does not leave the previous picture behind.
    clear();
    auto bytes = FileUtils::instance().getFileData(path);
    if (!bytes) return false;  // FileUtils logged it
    std::string error;
    bool ok = false;
    switch (detectFormat(bytes->data(), bytes->size())) {
        case FORMAT::PNG:
            ok = decodePng(bytes->data(), bytes->size(), error);
            break;
        case FORMAT::PVR:
            ok = decodePvr(bytes->data(), bytes->size(), error);
            break;
        case FORMAT::UNKNOWN:
            error = "not a PNG or PVR picture";
            break;
    }
    if (!ok) {
        logLine("Image: %s: %s\n", path.c_str(), error.c_str());
        clear();
    }
    return ok;
}

bool Image::initWithData(const uint8_t* data, size_t size) {
    clear();
    std::string error;
    bool ok = false;
    switch (detectFormat(data, size)) {
        case FORMAT::PNG:
            ok = decodePng(data, size, error);
            break;
        case FORMAT::PVR:
            ok = decodePvr(data, size, error);
            break;
        case FORMAT::UNKNOWN:
            error = "not a PNG or PVR picture";
            break;
    }
    if (!ok) {
        logLine("Image: %s\n", error.c_str());
        clear();
    }
    return ok;
}

bool Image::decodePng(const uint8_t* data, size_t size, std::string& error) {
    png_image png;
    // libpng's simplified API expects the struct zeroed and the version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        error = std::string("bad PNG: ") + png.message;
        return false;
    }
    // Only the header has been read so far, so an oversized picture is turned away before its
    // pixel buffer is allocated. libpng holds read state from here on, hence the png_image_free()
    // on the early return.
    if (!sizeAcceptable(png.width, png.height)) {
        error = "PNG size out of range";
        png_image_free(&png);
        return false;
    }
    // The simplified reader expands palettes, grey, 16-bit and tRNS into straight RGBA8.
    png.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on png.format, so the format has to be set first. With RGBA, 3 x 2
    // pixels take 24 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, top row first. No background colour is needed
    // because the output keeps its alpha channel.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("bad PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    m_width = png.width;
    m_height = png.height;
    m_data = std::move(pixels);
    m_sourceFormat = FORMAT::PNG;
    return true;
}

// Relies on detectFormat() having matched the version word, which is not checked again. The colour
// space field at offset 16 is not consulted.
bool Image::decodePvr(const uint8_t* data, size_t size, std::string& error) {
    if (size < kPvrHeaderSize) {
        error = "PVR header truncated";
        return false;
    }
    uint32_t flags = readU32(data + 4);
    uint32_t channelType = readU32(data + 20);
    uint32_t height = readU32(data + 24);
    uint32_t width = readU32(data + 28);
    uint32_t depth = readU32(data + 32);
    uint32_t surfaces = readU32(data + 36);
    uint32_t faces = readU32(data + 40);
    uint32_t mipmaps = readU32(data + 44);
    uint32_t metaSize = readU32(data + 48);
    if (std::memcmp(data + 8, kPvrRgba8888, sizeof kPvrRgba8888) != 0) {
        error = "PVR pixel format is not uncompressed RGBA8888";
        return false;
    }
    if (channelType > 1) {
        error = "PVR channel type is not unsigned byte";
        return false;
    }
    // Depth, surfaces and faces may be 0 or 1. Several mipmaps are accepted because the first
    // level comes first and the rest is left unread.
    if (!sizeAcceptable(width, height) || depth > 1 || surfaces > 1 || faces > 1 || mipmaps == 0) {
        error = "PVR dimensions out of range";
        return false;
    }
    uint64_t pixelBytes = uint64_t(width) * height * 4;
    // The order matters: the header check above keeps size - kPvrHeaderSize from wrapping, and the
    // metaSize test does the same for the second subtraction. A 2 x 2 picture with 16 bytes of
    // metadata needs 52 + 16 + 16 = 84 bytes; extra bytes at the end are allowed.
    if (uint64_t(metaSize) > size - kPvrHeaderSize || pixelBytes > size - kPvrHeaderSize - metaSize) {
        error = "PVR data truncated";
        return false;
    }

    bool bottomUp = false;
    const uint8_t* meta = data + kPvrHeaderSize;
    // Fewer than 12 bytes left over cannot hold an entry header and are ignored.
    for (size_t at = 0; at + 12 <= metaSize;) {
        uint32_t fourCC = readU32(meta + at), key = readU32(meta + at + 4), len = readU32(meta + at + 8);
        at += 12;
        // Compared with what remains rather than by adding len to at, so a huge len cannot wrap
        // past the check.
        if (len > metaSize - at) {
            error = "PVR metadata garbled";
            return false;
        }
        if (fourCC == kPvrVersion && key == kPvrMetaOrientation && len >= 2) bottomUp = meta[at + 1] != 0;
        at += len;
    }

    const uint8_t* pixels = meta + metaSize;
    size_t rowBytes = size_t(width) * 4;
    m_data.resize(size_t(pixelBytes));
    for (uint32_t row = 0; row < height; ++row) {
        // Flips the rows while copying: with height 4 and bottomUp, row 0 comes from stored row 3
        // and row 3 from stored row 0.
        uint32_t from = bottomUp ? height - 1 - row : row;
        std::memcpy(m_data.data() + row * rowBytes, pixels + from * rowBytes, rowBytes);
    }
    if (flags & kPvrFlagPremultiplied) {
        for (size_t i = 0; i < m_data.size(); i += 4) {
            unsigned a = m_data[i + 3];
            // Alpha 0 would divide by zero, and alpha 255 leaves colours unchanged.
            if (a == 0 || a == 255) continue;
            // Divides alpha back out, with a / 2 added for rounding: colour 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. A colour above its alpha would exceed 255, so it is
            // capped.
            for (int c = 0; c < 3; ++c)
                m_data[i + c] = uint8_t(std::min(255u, (m_data[i + c] * 255u + a / 2) / a));
        }
    }
    m_width = width;
    m_height = height;
    m_sourceFormat = FORMAT::PVR;
    return true;
}

std::vector<uint8_t> Image::encodePng() const {
    if (isEmpty()) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = m_width;
    png.height = m_height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    // The first pass measures: it stores the encoded size in bytes without producing output. The
    // second pass writes into a buffer of that size and updates bytes to the length used, to which
    // the vector is then cut.
    if (!png_image_write_get_memory_size(png, bytes, 0, m_data.data(), 0, nullptr)) {
        logLine("Image: PNG encoding failed: %s\n", png.message);
        return {};
    }
    std::vector<uint8_t> out(bytes);
    if (!png_image_write_to_memory(&png, out.data(), &bytes, 0, m_data.data(), 0, nullptr)) {
        logLine("Image: PNG encoding failed: %s\n", png.message);
        return {};
    }
    out.resize(bytes);
    return out;
}

// The fields must go out in the order of the offsets decodePvr() reads, height before width, and
// add up to 52 bytes. A 2 x 2 picture gives 52 + 16 = 68 bytes. With flags 0 the decoder skips the
// alpha division, so pixels come back unchanged.
std::vector<uint8_t> Image::encodePvr() const {
    if (isEmpty()) return {};
    std::vector<uint8_t> out;
    out.reserve(kPvrHeaderSize + m_data.size());
    putU32(out, kPvrVersion);
    putU32(out, 0);  // straight alpha
    out.insert(out.end(), std::begin(kPvrRgba8888), std::end(kPvrRgba8888));
    putU32(out, 0);  // linear colour space
    putU32(out, 0);  // unsigned byte, normalised
    putU32(out, m_height);
    putU32(out, m_width);
    putU32(out, 1);  // depth
    putU32(out, 1);  // surfaces
    putU32(out, 1);  // faces
    putU32(out, 1);  // mipmaps
    putU32(out, 0);  // no metadata: rows top to bottom
    out.insert(out.end(), m_data.begin(), m_data.end());
    return out;
}

bool Image::writePng(const std::string& path) const {
    return writeFile(path, encodePng());
}

bool Image::writePvr(const std::string& path) const {
    return writeFile(path, encodePvr());
}

}  // namespace platform
