#include "platform/render/SpriteSheet.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace platform {

SpriteSheet* SpriteSheet::create(const std::string& file, unsigned capacity) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;  // the cache logged it
    return createWithTexture(texture, capacity);
}

SpriteSheet* SpriteSheet::createWithTexture(Texture* texture, unsigned capacity) {
    SpriteSheet* sheet = new SpriteSheet();
    if (!sheet->initWithTexture(texture, capacity)) {
        delete sheet;
        return nullptr;
    }
    sheet->autorelease();
    return sheet;
}

bool SpriteSheet::initWithTexture(Texture* texture, unsigned capacity) {
    if (!texture) {
        logLine("SpriteSheet: no texture\n");
        return false;
    }
    assignRetained(m_texture, texture);
    m_blend = BlendFunc::normal();
    m_quads.resize(capacity);
    return true;
}

SpriteSheet::~SpriteSheet() {
    // Sprites that outlive the sheet draw on their own again.
    for (Node* child : m_children) static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    if (m_texture) m_texture->release();
}

void SpriteSheet::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (!dynamic_cast<Sprite*>(child)) {
        logLine("SpriteSheet: only sprites can be added to a sheet\n");
        return;
    }
    if (!Sprite::fitsSheet(child, m_texture)) {
        logLine("SpriteSheet: sprite texture differs from the sheet's, not added\n");
        return;
    }
    Node::addChild(child, zOrder, tag);
    if (child->getParent() == this) static_cast<Sprite*>(child)->setSpriteSheetRecursively(this);
}

void SpriteSheet::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteSheet::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : m_children) static_cast<Sprite*>(child)->setSpriteSheetRecursively(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteSheet::grow(size_t count) { m_quads.resize(std::max(count, m_quads.size() * 2)); }

namespace {

bool onlyTranslates(const AffineTransform& t) { return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1; }

}  // namespace

void SpriteSheet::gather(Sprite& sprite, const AffineTransform& parentWorld, bool translates) {
    if (sprite.m_flags & Node::HIDDEN) return;
    if (translates && sprite.isPlainInSheet()) {
        if (sprite.m_flags & Node::DIRTY_SHAPE) sprite.updateMovedQuad();
        if (sprite.m_flags & Sprite::NO_PICTURE) return;
        sprite.writeMovedQuad(nextQuad(), parentWorld.tx, parentWorld.ty);
        ++m_quadCount;
        return;
    }
    AffineTransform world = parentWorld * sprite.nodeToParentTransform();
    if (sprite.m_camera) world = sprite.contentTransform(world);
    bool childTranslates = onlyTranslates(world);
    const std::vector<Node*>& children = sprite.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        gather(*static_cast<Sprite*>(children[i]), world, childTranslates);
    if (sprite.m_texture && sprite.m_rect.size.width != 0 && sprite.m_rect.size.height != 0) {
        sprite.writeQuad(nextQuad(), world);
        ++m_quadCount;
    }
    for (; i < children.size(); ++i) gather(*static_cast<Sprite*>(children[i]), world, childTranslates);
}

void SpriteSheet::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (m_flags & HIDDEN) return;
    AffineTransform world = contentTransform(parentWorld * nodeToParentTransform());
    const std::vector<Node*>& children = getChildren();
    if (m_quads.size() < children.size()) grow(children.size());
    m_quadCount = 0;
    if (!onlyTranslates(world)) {
        for (Node* child : children) gather(*static_cast<Sprite*>(child), world, false);
    } else {
        // The hot loop of every sheet: one test per sprite, then a translated copy of its cached
        // quad. The count and buffer live in locals so the stores of the quads (colour bytes may
        // alias anything) do not force them back to memory.
        Quad* quads = m_quads.data();
        size_t count = 0, n = children.size();
        for (size_t i = 0; i < n; ++i) {
            const Sprite& sprite = *static_cast<const Sprite*>(children[i]);
            if (!(sprite.m_flags & Sprite::NOT_PLAIN)) {
                sprite.writeMovedQuad(quads[count++], world.tx, world.ty);
                continue;
            }
            m_quadCount = count;
            gather(*static_cast<Sprite*>(children[i]), world, true);
            count = m_quadCount;
            // Room for one quad per remaining child, as the test above assumes.
            if (m_quads.size() < count + n - i) grow(count + n - i);
            quads = m_quads.data();
        }
        m_quadCount = count;
    }
    if (m_quadCount) renderer.drawQuads(m_texture, m_blend, m_quads.data(), m_quadCount);
}

}  // namespace platform
