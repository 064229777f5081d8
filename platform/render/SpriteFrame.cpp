/*
 * Builds frames and keeps their counted reference to a texture. Both factories end in the longer
 * one, so the null check, the texture assignment and the autorelease happen in one place.
 * Rectangle, offset and original size are each written to their point field and pixel field
 * together, which keeps the two equal.
 */
#include "platform/render/SpriteFrame.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    if (!texture) {
        logLine("SpriteFrame: no texture\n");
        return nullptr;
    }
    SpriteFrame* f = new SpriteFrame();
    f->setTexture(texture);
    // Content scale 1: points and pixels agree.
    f->m_rectInPixels = f->m_rect = rectInPixels;
    f->m_offsetInPixels = f->m_offset = offsetInPixels;
    f->m_originalSizeInPixels = f->m_originalSize = originalSizeInPixels;
    f->m_rotated = rotated;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

void SpriteFrame::setTexture(Texture* texture) {
    assignRetained(m_texture, texture);
}

// Offset, original size and rotation keep the values given at creation.
void SpriteFrame::setRect(const Rect& rectInPoints) {
    m_rectInPixels = m_rect = rectInPoints;
}

}  // namespace platform
