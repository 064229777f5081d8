// One picture inside a texture: the texture (retained), its rectangle, and the untrimmed size
// and offset it had before packing. Does not draw: sprites show frames.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Texture;

class SpriteFrame : public Ref {
public:
    // The whole rectangle is the picture: no offset, original size = rect size. Rects are in
    // pixels with the origin at the texture's top-left. Autoreleased; null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels);
    // Offset: centre of the packed rect minus centre of the untrimmed picture, in pixels, y up.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    ~SpriteFrame() override;

    Texture* getTexture() const { return m_texture; }
    void setTexture(Texture* texture);

    // Points (content scale 1: equal to pixels), origin at the texture's top-left, y down.
    const Rect& getRect() const { return m_rect; }
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    void setRect(const Rect& rectInPoints);
    const Vec2& getOffset() const { return m_offset; }
    const Vec2& getOffsetInPixels() const { return m_offsetInPixels; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }
    // Our sheets never rotate frames; kept so callers can check.
    bool isRotated() const { return m_rotated; }

protected:
    SpriteFrame() = default;

private:
    Texture* m_texture = nullptr;
    Rect m_rect;
    Rect m_rectInPixels;
    Vec2 m_offset;
    Vec2 m_offsetInPixels;
    Size m_originalSize;
    Size m_originalSizeInPixels;
    bool m_rotated = false;
};

}  // namespace platform
