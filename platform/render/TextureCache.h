// The process-wide table of loaded textures, keyed by the full asset path of their name, so
// every sheet, frame list and sprite naming one picture shares one texture object.
// Does not upload to GL; after a context loss it re-decodes pictures for the backend to upload.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Image;
class Texture;

class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture of this asset, decoding it on first use. The cache holds one
    // reference; callers that keep the texture beyond the next unused-texture sweep retain it.
    // Null (one logged line) when the file is missing or not a picture; asked again, it stays
    // null without another read or line until the name is removed, the cache is emptied or the
    // textures are reloaded.
    Texture* addImage(const std::string& name);
    // Caches a picture made in memory under a key (resolved like an asset name). An existing
    // texture of that key is answered unchanged.
    Texture* addImage(const Image& image, const std::string& key);

    // The cached texture of a name (relative or full path) without loading; null when absent.
    Texture* textureForKey(const std::string& name) const;
    // The key a name is cached under: its full asset path.
    std::string keyForName(const std::string& name) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // Every texture and every reload handler, for tests and shutdown.
    void removeAll();

    // After the GL context was recreated: every cached texture is decoded again from its
    // source into its existing object (generation bumped, so the backend re-uploads), then
    // the reload handlers run in the order they were added. Answers how many reloaded.
    size_t reloadAllTextures();
    using ReloadHandler = std::function<void()>;
    // Answers an id for removeReloadHandler.
    int addReloadHandler(ReloadHandler handler);
    void removeReloadHandler(int id);

    size_t count() const { return m_textures.size(); }
    // The cached textures in key order (for the backend and tests).
    std::vector<Texture*> textures() const;

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture*> m_textures;
    // Keys whose file could not be read: several sheets or sprites naming one broken picture
    // report it once.
    std::set<std::string> m_unreadable;
    std::vector<std::pair<int, ReloadHandler>> m_reloadHandlers;
    int m_nextHandlerId = 1;
};

}  // namespace platform
