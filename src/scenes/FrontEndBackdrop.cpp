/*
 * Builds and animates a backdrop from one sheet picture. addSheets() makes a plain and an additive
 * sheet, tileSea() covers a sheet with tiles, and addJellies() scatters sprites and records how
 * each one pulses, which pulse() then advances step by step. Nothing is stored here: the sheets
 * and the jelly list belong to the caller and come in with each call. The frame names must be in
 * the FrameCache while sprites are being made.
 */
#include "src/scenes/FrontEndBackdrop.h"

#include <cmath>
#include <cstdint>

#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilMath.h"
#include "src/app/UtilRandom.h"

bool FrontEndBackdrop::addSheets(platform::Node* layer, const std::string& picture,
                                 platform::SpriteSheet*& sheet, platform::SpriteSheet*& addSheet) {
    sheet = platform::SpriteSheet::create(picture);
    addSheet = platform::SpriteSheet::create(picture);
    if (layer == nullptr || sheet == nullptr || addSheet == nullptr) {
        // Both outputs are cleared even if one sheet was made, so a caller may pass them on
        // without a check: tileSea() and sheetSprite() accept null.
        sheet = addSheet = nullptr;
        return false;
    }
    addSheet->setBlendFunc(platform::BlendFunc::additive());
    sheet->setPosition(0, 0);
    addSheet->setPosition(0, 0);
    layer->addChild(sheet);
    layer->addChild(addSheet);
    return true;
}

// The returned pointer is borrowed from the sheet's children, so whoever keeps it must drop it
// when the sheet's tree is removed.
platform::Sprite* FrontEndBackdrop::sheetSprite(platform::SpriteSheet* sheet, const char* frameName, int z) {
    if (sheet == nullptr) return nullptr;
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(frameName);
    if (frame == nullptr || frame->getTexture() != sheet->getTexture()) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    if (sprite != nullptr) sheet->addChild(sprite, z);
    return sprite;
}

void FrontEndBackdrop::tileSea(platform::SpriteSheet* sheet, const platform::Size& win) {
    platform::SpriteFrame* tile = platform::FrameCache::instance().spriteFrameByName("mp_bg.png");
    if (tile == nullptr || sheet == nullptr) return;
    const platform::Size size = tile->getRect().size;
    // Tiles overlap a little so no seam shows between them.
    const float overlap = isiPad() ? 5.0f : 2.5f;
    const int rows = static_cast<int>(win.height / size.height + 1);
    const int columns = static_cast<int>(win.width / size.width + 1);
    // The first centre lies half a tile in, so the first tile starts at the window's edge. Later
    // centres step by the size less the overlap: a tile 100 wide with an overlap of 2.5 gives 50,
    // 147.5, 245.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (platform::Sprite* sprite = sheetSprite(sheet, "mp_bg.png"))
                sprite->setPosition(size.width / 2 + (size.width - overlap) * static_cast<float>(j),
                                    size.height / 2 + (size.height - overlap) * static_cast<float>(i));
}

void FrontEndBackdrop::addJellies(std::vector<t_mpJellyData>& jellies, platform::SpriteSheet* addSheet,
                                  const platform::Size& win, int count, float margin, bool advanced) {
    const char* picture = advanced ? "mp_advanced_jelly.png" : "mp_jelly.png";
    jellies.reserve(jellies.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        t_mpJellyData jelly;
        jelly.sprite = sheetSprite(addSheet, picture);
        const float x = Util::rand_float(margin, win.width - margin);
        const float y = Util::rand_float(margin, win.height - margin);
        jelly.minScale = Util::rand_float(0.3f, 1.0f);
        // The top scale is drawn as a distance above the bottom one, so it is at least 0.5 larger
        // and the pulse stays visible.
        jelly.maxScale = jelly.minScale + Util::rand_float(0.5f, 0.8f);
        jelly.phase = Util::rand_float(0.0f, 1.0f);
        jelly.speed = Util::rand_float(0.5f, 1.0f);
        if (jelly.sprite != nullptr) {
            jelly.sprite->setPosition(x, y);
            // The picture is drawn upright; the window lies across the upright phone.
            jelly.sprite->setRotation(kUprightTurn);
        }
        // A jelly without a sprite is still listed, so the list grows by count.
        jellies.push_back(jelly);
    }
    pulse(jellies, 0.0f);
}

void FrontEndBackdrop::pulse(std::vector<t_mpJellyData>& jellies, float dt) {
    for (t_mpJellyData& jelly : jellies) {
        // Swell in 1 / speed seconds, shrink back in twice that.
        const float rate = jelly.phase < 0.5f ? 1.0f : 0.5f;
        jelly.phase += dt * rate * jelly.speed * 0.5f;
        if (jelly.phase >= 1.0f) jelly.phase = 0.0f;
        if (jelly.sprite == nullptr) continue;
        // The sine rises from 0 at phase 0 to 1 at phase 0.5 and is back at 0 at phase 1, so the
        // wrap to 0 causes no jump. Opacity runs from 76 (0.3 of 255) to 255.
        const float swell = std::sin(Util::radians(jelly.phase * 180.0f));
        jelly.sprite->setScale(jelly.minScale + (jelly.maxScale - jelly.minScale) * swell);
        jelly.sprite->setOpacity(static_cast<uint8_t>((0.3f + 0.7f * swell) * 255.0f));
    }
}
