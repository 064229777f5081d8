// A picture ready for drawing: its RGBA8 pixels kept in memory, its size, its sampling
// parameters and the GL name a backend gave it. Does not call GL: the backend (platform/gl)
// uploads when needsUpload() says so and frees names through the TextureBackend hook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Image;
class Texture;

// Sampling parameters by GL enum number, so the header needs no GL include.
struct TexParams {
    static constexpr unsigned kNearest = 0x2600;      // GL_NEAREST
    static constexpr unsigned kLinear = 0x2601;       // GL_LINEAR
    static constexpr unsigned kRepeat = 0x2901;       // GL_REPEAT
    static constexpr unsigned kClampToEdge = 0x812F;  // GL_CLAMP_TO_EDGE

    unsigned minFilter = kLinear;
    unsigned magFilter = kLinear;
    unsigned wrapS = kClampToEdge;
    unsigned wrapT = kClampToEdge;
    constexpr bool operator==(const TexParams&) const = default;
};

// What a GL backend does for textures it knows; installed once per process.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // The texture is going away (or being reset): free its GL name. Called only when the
    // texture has a name.
    virtual void destroy(Texture& texture) = 0;
};

// Texture coordinates: (0, 0) is the top-left of the picture (row 0), u to the right, v down.
class Texture : public Ref {
public:
    // Autoreleased; null (with a log line) for an empty picture.
    static Texture* createWithImage(const Image& image, const std::string& sourcePath = {});
    static Texture* createWithImage(Image&& image, const std::string& sourcePath = {});
    // Decodes the file; null with a log line on failure.
    static Texture* createWithFile(const std::string& fullPath);
    ~Texture() override;

    unsigned getPixelsWide() const { return m_pixelsWide; }
    unsigned getPixelsHigh() const { return m_pixelsHigh; }
    // In points; the content scale is 1, so this equals the pixel size.
    Size getContentSize() const { return {float(m_pixelsWide), float(m_pixelsHigh)}; }
    Size getContentSizeInPixels() const { return getContentSize(); }
    // RGBA8, straight alpha, row 0 at the top.
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    bool hasPremultipliedAlpha() const { return false; }

    // The full path it was decoded from; empty for textures made in memory.
    const std::string& getSourcePath() const { return m_sourcePath; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return m_params; }
    // Bumped by every setTexParameters, so a backend can re-apply only when they changed.
    unsigned getParamsGeneration() const { return m_paramsGeneration; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Replaces the pixels (same or new size); the backend re-uploads.
    bool setImage(const Image& image);
    bool setImage(Image&& image);
    // Decodes the source file again into this object. False when there is no source (made in
    // memory) or it cannot be decoded (one log line); the pixels are then untouched. The
    // generation is bumped either way so the backend re-uploads what is there.
    bool reloadFromSource();

    // --- backend side ----------------------------------------------------------------------
    // GL name, 0 until the backend uploads.
    unsigned getName() const { return m_name; }
    void setName(unsigned name) { m_name = name; }
    // The pixel content's version: bumped when the pixels change or must be uploaded again.
    unsigned getGeneration() const { return m_generation; }
    void bumpGeneration() { ++m_generation; }
    bool needsUpload() const { return m_name == 0 || m_uploadedGeneration != m_generation; }
    // The backend uploaded the current pixels under this name.
    void markUploaded(unsigned name) {
        m_name = name;
        m_uploadedGeneration = m_generation;
    }
    // The GL context went away: the name is meaningless and must not be freed.
    void forgetName() { m_name = 0; }

    static void setBackend(TextureBackend* backend);
    static TextureBackend* getBackend();

protected:
    Texture() = default;

private:
    bool adopt(Image&& image);

    unsigned m_pixelsWide = 0;
    unsigned m_pixelsHigh = 0;
    std::vector<uint8_t> m_pixels;
    std::string m_sourcePath;
    TexParams m_params;
    unsigned m_paramsGeneration = 0;
    unsigned m_name = 0;
    unsigned m_generation = 1;
    unsigned m_uploadedGeneration = 0;
};

}  // namespace platform
