/*
 * Maps full asset paths to textures and holds one reference for each entry. A name is resolved by
 * keyForName(), looked up, and decoded only on a miss; a path that failed to decode goes into
 * m_unreadable and is answered with null until it is erased from there. Removal takes the entry
 * out before releasing the texture, so the table keeps no pointer to an object that the release
 * destroyed.
 */
#include "platform/render/TextureCache.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    // Process exit: the backend may be gone already, so names are not freed here.
    for (auto& [key, texture] : m_textures) texture->forgetName();
    // With the names at 0, ~Texture skips the backend when these releases drop the last reference.
    removeAll();
}

std::string TextureCache::keyForName(const std::string& name) const {
    // An empty key means failure to both addImage() overloads, so the table never holds one.
    if (name.empty()) return {};
    return FileUtils::instance().fullPathForFilename(name);
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string key = keyForName(name);
    if (key.empty()) {
        logLine("TextureCache: no picture for \"%s\"\n", name.c_str());
        return nullptr;
    }
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    if (m_unreadable.count(key)) return nullptr;
    Texture* texture = Texture::createWithFile(key);
    if (!texture) {
        m_unreadable.insert(std::move(key));
        return nullptr;  // the decoder logged why
    }
    texture->retain();
    m_textures.emplace(std::move(key), texture);
    return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    std::string full = keyForName(key);
    if (full.empty()) {
        logLine("TextureCache: bad key \"%s\"\n", key.c_str());
        return nullptr;
    }
    if (auto it = m_textures.find(full); it != m_textures.end()) return it->second;
    // No source path is passed on, so reloadFromSource() keeps these pixels, bumps the generation
    // and answers false.
    Texture* texture = Texture::createWithImage(image);
    if (!texture) return nullptr;
    texture->retain();
    m_textures.emplace(std::move(full), texture);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = m_textures.find(name);  // a full path is its own key
    if (it == m_textures.end()) it = m_textures.find(keyForName(name));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    // Both the name as given and its full path are erased, so the next addImage() tries the file
    // again.
    m_unreadable.erase(name);
    m_unreadable.erase(keyForName(name));
    auto it = m_textures.find(name);
    if (it == m_textures.end()) it = m_textures.find(keyForName(name));
    if (it == m_textures.end()) return;
    Texture* texture = it->second;
    m_textures.erase(it);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture* texture = it->second;
        // A count of 1 is the cache's own reference.
        if (texture->getReferenceCount() == 1) {
            it = m_textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAll() {
    m_unreadable.clear();
    m_reloadHandlers.clear();
    // The table is emptied first: a release may run ~Texture and the backend hook, which then find
    // no half-released entries here.
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

size_t TextureCache::reloadAllTextures() {
    // Files that failed before get another try at the next addImage().
    m_unreadable.clear();
    size_t reloaded = 0;
    for (auto& [key, texture] : m_textures)
        if (texture->reloadFromSource()) ++reloaded;
    // Handlers may add or remove handlers; run over a copy.
    auto handlers = m_reloadHandlers;
    // A handler removed during this loop still runs this time; one added waits for the next
    // reload.
    for (auto& [id, handler] : handlers) handler();
    return reloaded;
}

int TextureCache::addReloadHandler(ReloadHandler handler) {
    // Ids go on counting after removeAll(), so an old id does not remove a newer handler.
    int id = m_nextHandlerId++;
    m_reloadHandlers.emplace_back(id, std::move(handler));
    return id;
}

void TextureCache::removeReloadHandler(int id) {
    std::erase_if(m_reloadHandlers, [id](const auto& entry) { return entry.first == id; });
}

std::vector<Texture*> TextureCache::textures() const {
    std::vector<Texture*> out;
    out.reserve(m_textures.size());
    for (auto& [key, texture] : m_textures) out.push_back(texture);
    return out;
}

}  // namespace platform
