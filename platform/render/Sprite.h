// A node that shows a rectangle of a texture: tint, opacity, flips, blend function, and a
// frame it was made from. A stand-alone sprite submits one quad through the Renderer; a sprite
// inside a SpriteSheet (directly or below another sprite there) is drawn by the sheet.
// Does not load anything itself: files go through TextureCache, frame names through FrameCache.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"

namespace platform {

class SpriteFrame;
class SpriteSheet;
class Texture;

class Sprite : public Node {
public:
    // A sprite with no picture (draws nothing until given a texture and rect).
    static Sprite* create();
    // The whole picture of an asset file (through the texture cache); null when it fails.
    static Sprite* create(const std::string& file);
    // A rectangle of an asset file, in points, top-left origin; it may exceed the picture.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no frame of that name.
    // The name is looked up as given (no string is built for a literal).
    static Sprite* createWithSpriteFrameName(std::string_view name);
    ~Sprite() override;

    // Initialisers for subclasses (which construct with new and autorelease themselves).
    bool init() override;
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // --- picture ---------------------------------------------------------------------------
    // Shows the frame: its texture, rect, offset and untrimmed size (the content size).
    virtual void setDisplayFrame(SpriteFrame* frame);
    // The frame last shown, or null when the picture was set otherwise.
    SpriteFrame* getDisplayFrame() const { return m_frame; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Points, origin at the texture's top-left, y down; may exceed the texture (u, v beyond
    // 0..1 then wrap as the texture's parameters say). Sets the content size to the rect size.
    virtual void setTextureRect(const Rect& rect);
    // With the untrimmed size the content box keeps (frames packed without their margins).
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return false; }

    // Keeps the rect. Inside a sheet only the sheet's texture is accepted (one log line else).
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }

    // --- transform -------------------------------------------------------------------------
    // Final, and inline, so that moving sprites (what every frame does most) costs no call:
    // a member of a sheet that keeps its vertices shifts its own quad there by the move.
    void setPosition(const Vec2& position) final {
        if (m_batchQuad) {
            shiftQuad(*m_batchQuad, position.x - m_position.x, position.y - m_position.y);
            // Games move a sheet's sprites a pool at a time, in the order they made them, and
            // the node heap lays sprites made together side by side: ask for the one a few
            // places on (for a subclass, near it). Only a hint, which never faults, wherever
            // it points.
            __builtin_prefetch(reinterpret_cast<const char*>(this) + kMoveAhead * sizeof(Sprite), 1);
        }
        m_position = position;
        m_flags |= DIRTY_TRANSFORM;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }

    // --- look ------------------------------------------------------------------------------
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    // Used when the sprite draws on its own; a sheet draws with its own blend function.
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // --- sheets ----------------------------------------------------------------------------
    // The sheet that draws this sprite, or null when it draws itself.
    SpriteSheet* getSpriteSheet() const { return m_hot.sheet; }
    // Inside a sheet, only sprites on the sheet's texture are accepted as children.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup = true) override;

    // The quad in the sprite's own space (content box coordinates): corners, uv, colour.
    const Quad& getLocalQuad() const;
    // The quad under a transform (normally the sprite's world transform).
    Quad quadWithTransform(const AffineTransform& world) const;
    // The same into `out`; corners come out exactly as AffineTransform::apply gives them.
    void writeQuad(Quad& out, const AffineTransform& world) const;

    void render(Renderer& renderer, const AffineTransform& world) override;

protected:
    Sprite();
    // The picture changed in a way that moves corners or texture coordinates.
    void markQuadDirty() {
        m_quadDirty = true;
        m_flags |= DIRTY_SHAPE;
        if (m_flags & IN_BATCH) batchedChange();
    }

private:
    friend class SpriteSheet;
    // A direct member of a sheet tells it of each change but moves.
    void batchedChange() override;
    // No texture or an empty rect (valid once DIRTY_SHAPE is clear).
    static constexpr uint8_t NO_PICTURE = SUBCLASS_FLAG;
    // Clear when a sheet whose world only translates may draw this sprite with writeMovedQuad:
    // shown, no children or camera, the moved quad current and something to draw.
    static constexpr uint8_t NOT_PLAIN = DIRTY_SHAPE | HIDDEN | HAS_CHILDREN | HAS_CAMERA | NO_PICTURE;
    bool isPlainInSheet() const { return !(m_flags & (HAS_CHILDREN | HAS_CAMERA)); }
    // The translation a parent that only translates by (parentTx, parentTy) gives the corners of
    // the moved quad; added to them it is the same arithmetic as writeQuad with the composed
    // transform. Needs DIRTY_LINEAR clear.
    Vec2 movedTranslation(float parentTx, float parentTy) const {
        return {m_linear.tx + m_position.x + parentTx, m_linear.ty + m_position.y + parentTy};
    }
    // The part of it that is the sprite's own.
    Vec2 ownTranslation() const { return {m_linear.tx + m_position.x, m_linear.ty + m_position.y}; }
    // The quad under the linear part, then the translation. Needs NOT_PLAIN clear.
    void writeMovedQuad(Quad& out, Vec2 t) const {
        const t_hotLine& m = m_hot;
        // Each vertex written once, whole: building the quad and then adding in place reads
        // back half-finished stores, which stalls.
        out.bl = {m.x[0] + t.x, m.y[0] + t.y, m.color, m.left, m.bottom};
        out.br = {m.x[1] + t.x, m.y[1] + t.y, m.color, m.right, m.bottom};
        out.tl = {m.x[2] + t.x, m.y[2] + t.y, m.color, m.left, m.top};
        out.tr = {m.x[3] + t.x, m.y[3] + t.y, m.color, m.right, m.top};
    }
    void updateMovedQuad();
    // How many sprites ahead a move asks for: enough to cover a miss to the last-level cache.
    static constexpr size_t kMoveAhead = 8;
    // Corners only; the sheet re-derives its quads from scratch often enough that the rounding
    // of these sums never adds up to anything visible.
    static void shiftQuad(Quad& q, float dx, float dy) {
        q.bl.x += dx;
        q.bl.y += dy;
        q.br.x += dx;
        q.br.y += dy;
        q.tl.x += dx;
        q.tl.y += dy;
        q.tr.x += dx;
        q.tr.y += dy;
    }
    // Sets (or clears) the drawing sheet of this sprite and its sprite descendants.
    void setSpriteSheetRecursively(SpriteSheet* sheet);
    // A sprite subtree that may draw in a sheet of this texture: sprites only, each on the
    // texture or on none.
    static bool fitsSheet(const Node* node, const Texture* texture);
    void updateLocalQuad() const;

    // What a sheet reads to draw the sprite besides the position and the linear part (at the
    // front of the node), in one cache line: the corners (bl, br, tl, tr) under the linear part
    // without its translation, texture coordinates after the flips, colour; and the sheet.
    struct alignas(64) t_hotLine {
        float x[4] = {}, y[4] = {};
        float left = 0, right = 0, top = 0, bottom = 0;
        Color4B color;
        SpriteSheet* sheet = nullptr;
    };
    t_hotLine m_hot;

    Texture* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    Rect m_rect;
    // Lower-left corner of the drawn rect inside the content box (trimmed frames).
    Vec2 m_offsetPosition;
    // Frame offset as given, mirrored by the flips.
    Vec2 m_unflippedOffset;
    BlendFunc m_blend;
    bool m_flipX = false;
    bool m_flipY = false;
    mutable bool m_quadDirty = true;
    mutable Quad m_localQuad{};
};

}  // namespace platform
