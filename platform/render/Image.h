// Decoded pictures in memory: PNG (any colour type) and uncompressed PVR v3 RGBA8888, both read
// into RGBA8 with straight alpha and row 0 at the top; and the writers the asset generator uses.
// Does not touch GL and does not cache: Texture and TextureCache do that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Image {
public:
    enum class FORMAT { UNKNOWN, PNG, PVR };

    // An empty picture (0 x 0).
    Image() = default;
    // Takes width * height * 4 bytes of RGBA8, row 0 at the top.
    Image(unsigned width, unsigned height, std::vector<uint8_t> rgba);

    // Reads an asset (through FileUtils) and decodes it by its leading bytes. False, with one
    // logged line, when it cannot be read or decoded; the picture is then empty.
    bool initWithFile(const std::string& path);
    bool initWithData(const uint8_t* data, size_t size);

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    // RGBA8, straight alpha, width * 4 bytes per row, row 0 at the top.
    const std::vector<uint8_t>& getData() const { return m_data; }
    std::vector<uint8_t>& data() { return m_data; }
    // The format the picture was decoded from (UNKNOWN for pictures built in memory).
    FORMAT getSourceFormat() const { return m_sourceFormat; }

    // Encoders; an empty result when the picture is empty or encoding failed.
    std::vector<uint8_t> encodePng() const;
    std::vector<uint8_t> encodePvr() const;
    // Write the encoded picture to a file path (not through the bundle). False on failure.
    bool writePng(const std::string& path) const;
    bool writePvr(const std::string& path) const;

    static FORMAT detectFormat(const uint8_t* data, size_t size);

private:
    bool decodePng(const uint8_t* data, size_t size, std::string& error);
    bool decodePvr(const uint8_t* data, size_t size, std::string& error);
    void clear();

    unsigned m_width = 0;
    unsigned m_height = 0;
    std::vector<uint8_t> m_data;
    FORMAT m_sourceFormat = FORMAT::UNKNOWN;
};

}  // namespace platform
