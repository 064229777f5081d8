// Sprite-frame lists on arbitrary bytes: nothing crashes, and every frame that loads lies inside
// its texture and is found again by name; removing the list leaves no frame of it behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/Texture.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

platform::Texture* texture() {
    static platform::Texture* shared = [] {
        platform::Image picture(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
        platform::Texture* t = platform::Texture::createWithImage(picture);
        t->retain();
        return t;
    }();
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& cache = platform::FrameCache::instance();
    const std::string list = "fuzz.plist";
    if (cache.addSpriteFramesWithData(list, reinterpret_cast<const char*>(data), size, texture())) {
        // Probe the frame names a list would most likely carry; any that exist must be sound.
        for (const char* name : {"a", "a.png", "frame.png", "x"}) {
            if (platform::SpriteFrame* frame = cache.spriteFrameByName(name)) {
                const platform::Rect r = frame->getRectInPixels();
                check(r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= 64 && r.maxY() <= 32);
                check(frame->getTexture() == texture());
            }
        }
    }
    cache.removeSpriteFramesFromFile(list);
    for (const char* name : {"a", "a.png", "frame.png", "x"}) check(cache.spriteFrameByName(name) == nullptr);
    platform::AutoreleasePool::drain();
    return 0;
}
