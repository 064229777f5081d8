/*
 * Keeps the picture state of a textured rectangle and turns it into quads. Setters for rect,
 * texture, tint and flips store their values and mark the quad dirty; the local quad is rebuilt
 * when next read, and writeQuad carries it through a transform. A stand-alone sprite submits the
 * result from render(), while under a sheet render() does nothing and the sheet draws from m_hot,
 * which updateMovedQuad refills. The sheet pointer is handed down the subtree on adding and
 * withdrawn on removal.
 */
#include "platform/render/Sprite.h"

#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

// Settles ownership for the factories: a sprite whose initialiser fails is deleted and the caller
// gets null, otherwise it comes back autoreleased, so a caller that wants to keep it must retain
// it or add it to a parent.
template <class F>
Sprite* build(Sprite* sprite, F&& init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite::Sprite() {
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() {
    if ((m_flags & IN_BATCH) && m_hot.sheet) m_hot.sheet->m_packed = false;
    // Children that outlive this sprite must not keep pointing at its sheet.
    if (m_hot.sheet)
        for (Node* child : m_children) static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    if (m_texture) m_texture->release();
    if (m_frame) m_frame->release();
}

Sprite* Sprite::create() {
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    return build(new Sprite(), [&](Sprite* s) {
        SpriteFrame* frame = FrameCache::instance().spriteFrameByName(name);
        if (!frame) {
            // A string_view need not end in a zero byte, so the length is passed as the precision,
            // which printf formats expect as an int.
            logLine("Sprite: no frame named \"%.*s\"\n", int(name.size()), name.data());
            return false;
        }
        return s->initWithSpriteFrame(frame);
    });
}

bool Sprite::init() {
    // The two-argument overload accepts a null texture, so this succeeds where
    // initWithTexture(nullptr) fails.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) {
        logLine("Sprite: no texture\n");
        return false;
    }
    Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // Flips and offset are reset before setTextureRect, which reads them to place the rect in the
    // content box.
    m_blend = BlendFunc::normal();
    m_flipX = m_flipY = false;
    m_unflippedOffset = Vec2();
    assignRetained(m_texture, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logLine("Sprite: no frame\n");
        return false;
    }
    // Sets the texture and clears old flips and offset first; setDisplayFrame then adds the
    // frame's own offset and untrimmed size.
    if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = FrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        logLine("Sprite: no frame named \"%s\"\n", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// --- picture --------------------------------------------------------------------------------

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame->getTexture() != m_texture) {
        // Refused before anything is changed, so the sprite keeps its old picture. A sprite in a
        // sheet that has no texture yet can still take a frame on the sheet's texture.
        if (m_hot.sheet && frame->getTexture() != m_hot.sheet->getTexture()) {
            logLine("Sprite: frame on another texture than its sheet's, ignored\n");
            return;
        }
        assignRetained(m_texture, frame->getTexture());
    }
    assignRetained(m_frame, frame);
    // Must precede setTextureRect, which derives m_offsetPosition from it.
    m_unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture and rect, not the frame pointer: another frame over the same area counts as
    // displayed, whatever its offset or untrimmed size.
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    (void)rotated;  // our sheets never hold rotated frames
    m_rect = rect;
    setContentSize(untrimmedSize);
    // A flip negates the offset, which swaps the margins on that axis. With an untrimmed width of
    // 100, a rect 60 wide and an offset of 5, the rect starts at 5 + 20 = 25 and leaves 15 on the
    // right; flipped, it starts at -5 + 20 = 15 and leaves 25.
    Vec2 offset(m_flipX ? -m_unflippedOffset.x : m_unflippedOffset.x,
                m_flipY ? -m_unflippedOffset.y : m_unflippedOffset.y);
    // The packed rect sits centred in the untrimmed box, moved by the frame's offset.
    m_offsetPosition = Vec2(offset.x + (untrimmedSize.width - rect.size.width) / 2,
                            offset.y + (untrimmedSize.height - rect.size.height) / 2);
    markQuadDirty();
}

void Sprite::setTexture(Texture* texture) {
    if (texture == m_texture) return;
    if (m_hot.sheet && texture != m_hot.sheet->getTexture()) {
        logLine("Sprite: texture differs from its sheet's, ignored\n");
        return;
    }
    assignRetained(m_texture, texture);
    // The rect stays, but its texture coordinates are fractions of the texture's size and must be
    // worked out again.
    markQuadDirty();
}

// --- look -----------------------------------------------------------------------------------

void Sprite::setColor(const Color3B& color) {
    // Tint and opacity are stored in the vertices, so a change to either needs a new quad.
    Node::setColor(color);
    markQuadDirty();
}

void Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    markQuadDirty();
}

void Sprite::setFlipX(bool flip) {
    if (flip == m_flipX) return;
    m_flipX = flip;
    // Run again with unchanged sizes to mirror the offset; the texture coordinates are swapped
    // later, in updateLocalQuad.
    setTextureRect(m_rect, false, m_contentSize);
}

void Sprite::setFlipY(bool flip) {
    if (flip == m_flipY) return;
    m_flipY = flip;
    setTextureRect(m_rect, false, m_contentSize);
}

// --- sheets ---------------------------------------------------------------------------------

bool Sprite::fitsSheet(const Node* node, const Texture* texture) {
    // Checks the whole subtree, since the sheet pointer will reach its sprites too. A sprite
    // without a texture passes; a null node does not.
    auto* sprite = dynamic_cast<const Sprite*>(node);
    if (!sprite || (sprite->m_texture && sprite->m_texture != texture)) return false;
    for (const Node* child : sprite->m_children)
        if (!fitsSheet(child, texture)) return false;
    return true;
}

void Sprite::setSpriteSheetRecursively(SpriteSheet* sheet) {
    m_hot.sheet = sheet;
    for (Node* child : m_children)
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setSpriteSheetRecursively(sheet);
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    if (m_hot.sheet && child && !fitsSheet(child, m_hot.sheet->getTexture())) {
        logLine("Sprite: only sprites on the sheet's texture can be children of a sprite in a sheet\n");
        return;
    }
    Node::addChild(child, zOrder, tag);
    // Only a child that Node::addChild really attached gets the sheet. The cast holds because
    // fitsSheet has just admitted it.
    if (m_hot.sheet && child && child->getParent() == this)
        static_cast<Sprite*>(child)->setSpriteSheetRecursively(m_hot.sheet);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    // Done before the removal, which may drop the last reference to the child. A child that kept
    // the pointer would draw nothing on its own, as render() returns early while a sheet is set.
    if (m_hot.sheet) static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_hot.sheet)
        for (Node* child : m_children) static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

// --- quads ----------------------------------------------------------------------------------

void Sprite::updateLocalQuad() const {
    float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
    float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    float left = 0, right = 0, top = 0, bottom = 0;
    // Without a texture, or with one of zero size, the coordinates stay 0 and the division is
    // avoided. For a 256 by 128 texture and a rect at (64, 32) sized 64 by 32, u runs from 0.25 to
    // 0.5 and v from 0.25 at the top to 0.5 at the bottom.
    if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0) {
        float w = float(m_texture->getPixelsWide()), h = float(m_texture->getPixelsHigh());
        left = m_rect.origin.x / w;
        right = (m_rect.origin.x + m_rect.size.width) / w;
        top = m_rect.origin.y / h;
        bottom = (m_rect.origin.y + m_rect.size.height) / h;
    }
    if (m_flipX) std::swap(left, right);
    if (m_flipY) std::swap(top, bottom);
    Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    // The rect counts y downwards and the quad upwards, so the lower corners take the larger v
    // unless flipped.
    m_localQuad.bl = {x1, y1, c, left, bottom};
    m_localQuad.br = {x2, y1, c, right, bottom};
    m_localQuad.tl = {x1, y2, c, left, top};
    m_localQuad.tr = {x2, y2, c, right, top};
    m_quadDirty = false;
}

const Quad& Sprite::getLocalQuad() const {
    if (m_quadDirty) updateLocalQuad();
    return m_localQuad;
}

void Sprite::writeQuad(Quad& out, const AffineTransform& t) const {
    // The local quad is an axis-aligned box, so its corners share their products.
    const Quad& local = getLocalQuad();
    float x1 = local.bl.x, y1 = local.bl.y, x2 = local.tr.x, y2 = local.tr.y;
    float ax1 = t.a * x1, ax2 = t.a * x2, bx1 = t.b * x1, bx2 = t.b * x2;
    float cy1 = t.c * y1, cy2 = t.c * y2, dy1 = t.d * y1, dy2 = t.d * y2;
    out = local;
    // Eight products serve four corners. Keep the order of the sums: float addition depends on it,
    // and the corners must equal what AffineTransform::apply gives.
    out.bl.x = ax1 + cy1 + t.tx;
    out.bl.y = bx1 + dy1 + t.ty;
    out.br.x = ax2 + cy1 + t.tx;
    out.br.y = bx2 + dy1 + t.ty;
    out.tl.x = ax1 + cy2 + t.tx;
    out.tl.y = bx1 + dy2 + t.ty;
    out.tr.x = ax2 + cy2 + t.tx;
    out.tr.y = bx2 + dy2 + t.ty;
}

Quad Sprite::quadWithTransform(const AffineTransform& t) const {
    Quad q;
    writeQuad(q, t);
    return q;
}

void Sprite::updateMovedQuad() {
    AffineTransform linear = linearTransform();
    // With the translation left out, a move does not make the stored corners stale; the sheet adds
    // the translation when it draws.
    linear.tx = linear.ty = 0;
    Quad q;
    writeQuad(q, linear);
    // writeMovedQuad reads the corners back by index in this order.
    const Vertex* corners[] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        m_hot.x[i] = corners[i]->x;
        m_hot.y[i] = corners[i]->y;
    }
    m_hot.left = q.bl.u;
    m_hot.right = q.br.u;
    m_hot.bottom = q.bl.v;
    m_hot.top = q.tl.v;
    m_hot.color = q.bl.color;
    bool empty = !m_texture || m_rect.size.width == 0 || m_rect.size.height == 0;
    // Both flags change together because NO_PICTURE is only valid while DIRTY_SHAPE is clear.
    m_flags = uint8_t((m_flags & ~(DIRTY_SHAPE | NO_PICTURE)) | (empty ? NO_PICTURE : 0));
}

void Sprite::batchedChange() {
    // Reached from markQuadDirty for sprites flagged IN_BATCH. Moves do not come this way:
    // setPosition shifts the batched quad in place.
    if (m_hot.sheet) m_hot.sheet->m_packed = false;
}

void Sprite::render(Renderer& renderer, const AffineTransform& world) {
    // A null texture with a non-empty rect is still submitted here, as plain colour, whereas
    // updateMovedQuad marks such a sprite as having no picture.
    if (m_hot.sheet || m_rect.size.width == 0 || m_rect.size.height == 0) return;
    Quad q;
    writeQuad(q, world);
    renderer.drawQuads(m_texture, m_blend, &q, 1);
}

}  // namespace platform
