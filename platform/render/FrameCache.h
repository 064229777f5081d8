// The process-wide table of named sprite frames, filled from frame lists (our XML property
// list, described in docs/sprite-frames.md) or by hand. Textures come from TextureCache, so a
// frame list and a sheet made from the same picture share one texture object.
// Does not own sprites: frames are Refs, so removing them leaves sprites that show them valid.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class SpriteFrame;
class Texture;

class FrameCache {
public:
    static FrameCache& instance();

    // Loads a frame list; its texture is the file named in its metadata, beside the list.
    // Loading the same list again is a no-op. False (one logged line) when the list or its
    // texture cannot be read; a frame with bad fields is skipped with a logged line.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture given instead of the metadata's file.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // Same, parsing text already in memory; `plist` names the source for removal and logs.
    bool addSpriteFramesWithData(const std::string& plist, const char* xml, size_t size, Texture* texture);

    // Null when there is no frame of that name. Looked up without building a string, so a
    // literal name costs no heap allocation per call.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    // Replaces any frame of that name; the cache retains the frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that list added (those still in the cache under their names).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAll();

    size_t count() const { return m_frames.size(); }

private:
    FrameCache() = default;
    ~FrameCache();
    bool parse(const std::string& key, const std::string& plistPath, const char* xml, size_t size,
               Texture* texture);

    std::map<std::string, SpriteFrame*, std::less<>> m_frames;
    // Full path of a loaded list -> the frames it added, by name.
    std::map<std::string, std::vector<std::pair<std::string, SpriteFrame*>>> m_framesOfFile;
};

}  // namespace platform
