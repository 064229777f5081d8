/*
 * Reads XML frame lists into a table of sprite frames by name, and remembers which list added
 * which frames so that a list can be removed as a whole. The loading calls reduce the list's name
 * to one key, return early if that key is known, and otherwise pass the text to the parser. The
 * parser settles the texture first, then checks frames one by one, so a bad frame costs only
 * itself. The name table owns a reference to each frame it holds; the per-list record holds plain
 * pointers, used to recognise frames on removal.
 */
#include "platform/render/FrameCache.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

// The value element that follows <key>name</key> in a property-list <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // Keys and values are siblings in a property list, so the value is the element right after its
    // key. The first matching key wins, and a missing one gives a null node, whose name reads as
    // an empty string.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.child_value(), name) == 0) return k.next_sibling();
    return {};
}

// <integer> or <real>; false when missing, empty, not a number or not finite.
bool numberValue(pugi::xml_node dict, const char* name, double& out) {
    pugi::xml_node v = dictValue(dict, name);
    if (!v || (std::strcmp(v.name(), "integer") != 0 && std::strcmp(v.name(), "real") != 0)) return false;
    const char* text = v.child_value();
    char* end = nullptr;
    double d = std::strtod(text, &end);
    // strtod leaves end at the start when it finds no number, and it accepts words such as "inf"
    // and "nan", which the finite check turns away.
    if (end == text || !std::isfinite(d)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Only white space may follow the number: "12 " passes, "12px" does not. The output is written
    // after this point, so a caller's default survives text that is not a number.
    if (*end != '\0') return false;
    out = d;
    return true;
}

// A whole number within a picture's range.
bool pixelValue(pugi::xml_node dict, const char* name, double& out) {
    // The range test runs after the value is stored, so callers must not use the output when this
    // returns false.
    return numberValue(dict, name, out) && out == std::floor(out) && out >= 0 && out <= 65536;
}

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and "a.plist"
// gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

FrameCache& FrameCache::instance() {
    static FrameCache cache;
    return cache;
}

FrameCache::~FrameCache() {
    removeAll();
}

bool FrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, nullptr);
}

bool FrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    if (full.empty()) {
        logLine("FrameCache: no frame list \"%s\"\n", plist.c_str());
        return false;
    }
    // The full path is the key, so two spellings that resolve to the same file count as one list.
    // A list already loaded keeps its frames even if another texture is passed now.
    if (m_framesOfFile.count(full)) return true;
    auto bytes = FileUtils::instance().getFileData(full);
    if (!bytes) return false;  // FileUtils logged it
    return parse(full, plist, reinterpret_cast<const char*>(bytes->data()), bytes->size(), texture);
}

bool FrameCache::addSpriteFramesWithData(const std::string& plist, const char* xml, size_t size,
                                         Texture* texture) {
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    // Text in memory need not match a file on disk; its given name then serves as the key, and
    // removal falls back to that name too.
    if (full.empty()) full = plist;
    if (m_framesOfFile.count(full)) return true;
    return parse(full, plist, xml, size, texture);
}

bool FrameCache::parse(const std::string& key, const std::string& plistPath, const char* xml, size_t size,
                       Texture* texture) {
    pugi::xml_document doc;
    if (!xml || !doc.load_buffer(xml, size)) {
        logLine("FrameCache: %s is not a property list\n", plistPath.c_str());
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    pugi::xml_node metadata = dictValue(root, "metadata");
    // A missing frames entry has an empty name, so this one comparison covers both an absent value
    // and one of the wrong type.
    if (!root || std::strcmp(frames.name(), "dict") != 0) {
        logLine("FrameCache: %s has no frames dict\n", plistPath.c_str());
        return false;
    }
    // Metadata matters only when the caller gave no texture, so a list without it still loads with
    // one supplied.
    if (!texture) {
        pugi::xml_node file = dictValue(metadata, "texture");
        if (std::strcmp(file.name(), "string") != 0 || !*file.child_value()) {
            logLine("FrameCache: %s names no texture\n", plistPath.c_str());
            return false;
        }
        // The picture sits beside the list; resolving it the way a sheet resolves its file
        // name gives the same cache key, hence the same texture object.
        texture = TextureCache::instance().addImage(directoryOf(plistPath) + file.child_value());
        if (!texture) return false;  // the cache logged it
    }
    const double texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();

    // The list is recorded only once its text and texture are good. A failure above leaves no
    // entry, and the same list can be tried again.
    auto& added = m_framesOfFile[key];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const char* name = k.child_value();
        pugi::xml_node f = k.next_sibling();
        double x, y, w, h;
        // The rectangle must have an area and lie inside the texture. On a 1024-pixel-wide
        // texture, x = 1000 with w = 24 just fits, while w = 25 is skipped. The size tests come
        // last because they need all four values read.
        if (!*name || std::strcmp(f.name(), "dict") != 0 || !pixelValue(f, "x", x) ||
            !pixelValue(f, "y", y) || !pixelValue(f, "w", w) || !pixelValue(f, "h", h) || w == 0 || h == 0 ||
            x + w > texW || y + h > texH) {
            logLine("FrameCache: %s: frame \"%s\" has a bad rectangle, skipped\n", plistPath.c_str(), name);
            continue;
        }
        // These fields are optional: without them the offset is zero and the source size equals
        // the rectangle. A field that is present but malformed skips the frame instead of falling
        // back to the default. Offsets may be negative or fractional; source sizes must be whole
        // and not negative.
        double ox = 0, oy = 0, sw = w, sh = h;
        if ((dictValue(f, "offsetX") && !numberValue(f, "offsetX", ox)) ||
            (dictValue(f, "offsetY") && !numberValue(f, "offsetY", oy)) ||
            (dictValue(f, "sourceW") && !pixelValue(f, "sourceW", sw)) ||
            (dictValue(f, "sourceH") && !pixelValue(f, "sourceH", sh))) {
            logLine("FrameCache: %s: frame \"%s\" has a bad offset or source size, skipped\n",
                    plistPath.c_str(), name);
            continue;
        }
        pugi::xml_node rotated = dictValue(f, "rotated");
        // An absent key or a false element passes; any other value skips the frame.
        if (rotated && std::strcmp(rotated.name(), "false") != 0) {
            logLine("FrameCache: %s: frame \"%s\" is rotated, skipped\n", plistPath.c_str(), name);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(float(x), float(y), float(w), float(h)), false,
                                                 Vec2(float(ox), float(oy)), Size(float(sw), float(sh)));
        addSpriteFrame(frame, name);
        // Stored without a retain: the pointer serves to tell on removal whether the name still
        // refers to this frame.
        added.emplace_back(name, frame);
    }
    // True even if every frame was skipped; the list then counts as loaded until it is removed.
    return true;
}

// The caller gets no reference of its own and must retain the frame to keep it beyond its removal
// from the cache.
SpriteFrame* FrameCache::spriteFrameByName(std::string_view name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void FrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A new name starts as a null slot, so adding and replacing take the same path.
    SpriteFrame*& slot = m_frames[name];
    assignRetained(slot, frame);
}

void FrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    SpriteFrame* frame = it->second;
    // The entry goes before the release, so the table never holds a pointer to a frame that may
    // just have been destroyed.
    m_frames.erase(it);
    frame->release();
}

void FrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    auto file = m_framesOfFile.find(full);
    if (file == m_framesOfFile.end()) file = m_framesOfFile.find(plist);
    if (file == m_framesOfFile.end()) return;
    for (auto& [name, frame] : file->second) {
        // A name reused since (another list, addSpriteFrame) is no longer this list's frame.
        auto it = m_frames.find(name);
        if (it != m_frames.end() && it->second == frame) {
            m_frames.erase(it);
            frame->release();
        }
    }
    // Forgetting the list lets a later load parse it again.
    m_framesOfFile.erase(file);
}

void FrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference, so this release destroys the frame. Sprites
        // or other holders raise the count and keep their frames in the table.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void FrameCache::removeAll() {
    auto frames = std::move(m_frames);
    m_frames.clear();
    // The list records go as well, otherwise loading a list again would return early and add no
    // frames.
    m_framesOfFile.clear();
    for (auto& [name, frame] : frames) frame->release();
}

}  // namespace platform
