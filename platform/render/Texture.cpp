/*
 * Holds decoded pixels and tells a backend, through counters, when its copy is out of date. Every
 * path that brings in pixels ends in adopt(), which raises the generation; needsUpload() compares
 * that with the generation last uploaded. Sampling parameters have a counter of their own, so
 * changing a filter asks for no new pixel upload.
 */
#include "platform/render/Texture.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace platform {

namespace {
TextureBackend* g_backend = nullptr;
}

void Texture::setBackend(TextureBackend* backend) {
    g_backend = backend;
}

TextureBackend* Texture::getBackend() {
    return g_backend;
}

Texture* Texture::createWithImage(const Image& image, const std::string& sourcePath) {
    // Copies the picture first, so the caller's image keeps its pixels.
    return createWithImage(Image(image), sourcePath);
}

Texture* Texture::createWithImage(Image&& image, const std::string& sourcePath) {
    if (image.isEmpty()) {
        logLine("Texture: empty picture%s%s\n", sourcePath.empty() ? "" : " from ", sourcePath.c_str());
        return nullptr;
    }
    Texture* t = new Texture();
    t->m_sourcePath = sourcePath;
    t->adopt(std::move(image));
    t->autorelease();
    return t;
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    Image image;
    if (!image.initWithFile(fullPath)) return nullptr;
    return createWithImage(std::move(image), fullPath);
}

Texture::~Texture() {
    // After forgetName() the name is 0, and the backend is not asked to free anything.
    if (m_name != 0 && g_backend) g_backend->destroy(*this);
}

// A new texture goes from generation 1 to 2 with 0 uploaded; markUploaded() makes both 2, and a
// later setImage() makes the first 3, so needsUpload() is true again.
bool Texture::adopt(Image&& image) {
    if (image.isEmpty()) return false;
    m_pixelsWide = image.getWidth();
    m_pixelsHigh = image.getHeight();
    m_pixels = std::move(image.data());
    ++m_generation;
    return true;
}

void Texture::setTexParameters(const TexParams& params) {
    m_params = params;
    ++m_paramsGeneration;
}

void Texture::setAntiAliasTexParameters() {
    TexParams p = m_params;
    p.minFilter = p.magFilter = TexParams::kLinear;
    setTexParameters(p);
}

void Texture::setAliasTexParameters() {
    TexParams p = m_params;
    p.minFilter = p.magFilter = TexParams::kNearest;
    setTexParameters(p);
}

bool Texture::setImage(const Image& image) {
    return setImage(Image(image));
}

bool Texture::setImage(Image&& image) {
    if (image.isEmpty()) {
        logLine("Texture: refusing an empty picture for %s\n", m_sourcePath.c_str());
        return false;
    }
    return adopt(std::move(image));
}

bool Texture::reloadFromSource() {
    if (m_sourcePath.empty()) {
        ++m_generation;
        return false;
    }
    Image image;
    if (!image.initWithFile(m_sourcePath)) {
        ++m_generation;
        return false;
    }
    return adopt(std::move(image));
}

}  // namespace platform
