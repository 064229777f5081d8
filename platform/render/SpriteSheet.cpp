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
    for (Node* child : m_children) leave(*static_cast<Sprite*>(child));
    if (m_texture) m_texture->release();
}

void SpriteSheet::leave(Sprite& member) {
    member.setSpriteSheetRecursively(nullptr);
    member.m_flags &= uint8_t(~IN_BATCH);
    member.m_batchQuad = nullptr;
    m_packed = false;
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
    if (child->getParent() != this) return;
    auto* member = static_cast<Sprite*>(child);
    member->setSpriteSheetRecursively(this);
    member->m_flags |= IN_BATCH;
    m_packed = false;
}

void SpriteSheet::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    leave(*static_cast<Sprite*>(child));
    Node::removeChild(child, cleanup);
}

void SpriteSheet::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : m_children) leave(*static_cast<Sprite*>(child));
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteSheet::reorderChild(Node* child, int zOrder) {
    Node::reorderChild(child, zOrder);
    m_packed = false;
}

void SpriteSheet::grow(size_t count) {
    m_quads.resize(std::max(count, m_quads.size() * 2));
}

namespace {

bool onlyTranslates(const AffineTransform& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
}

}  // namespace

void SpriteSheet::gather(Sprite& sprite, const AffineTransform& parentWorld, bool translates) {
    if (sprite.m_flags & HIDDEN) return;
    if (translates && sprite.isPlainInSheet()) {
        if (sprite.m_flags & DIRTY_SHAPE) sprite.updateMovedQuad();
        if (sprite.m_flags & Sprite::NO_PICTURE) return;
        sprite.writeMovedQuad(nextQuad(), sprite.movedTranslation(parentWorld.tx, parentWorld.ty));
        ++m_quadCount;
        return;
    }
    AffineTransform world = parentWorld * sprite.nodeToParentTransform();
    if (sprite.m_flags & HAS_CAMERA) world = sprite.contentTransform(world);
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

void SpriteSheet::rebuild(const AffineTransform& space, bool translates) {
    const std::vector<Node*>& children = getChildren();
    size_t n = children.size();
    if (m_quads.size() < n) grow(n);
    constexpr size_t kNone = ~size_t(0);
    bool packable = translates;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        Sprite& sprite = *static_cast<Sprite*>(children[i]);
        // Members sit wherever the heap put them: ask for their two hot lines a few ahead.
        if (i + 8 < n) {
            const Sprite* ahead = static_cast<const Sprite*>(children[i + 8]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->m_hot);
        }
        size_t slot = kNone;
        if (translates && !(sprite.m_flags & Sprite::NOT_PLAIN)) {
            // The common case: a translated copy of the member's cached quad.
            sprite.writeMovedQuad(m_quads[count], sprite.ownTranslation());
            slot = count++;
        } else {
            if (packable && !(sprite.m_flags & HIDDEN) && !sprite.isPlainInSheet()) {
                // Gathering may now move the quads: no member may keep writing into them.
                packable = false;
                for (size_t j = 0; j < i; ++j) static_cast<Sprite*>(children[j])->m_batchQuad = nullptr;
            }
            m_quadCount = count;
            gather(sprite, space, translates);
            // A plain member whose quad was only now brought up to date packs like the rest.
            if (translates && m_quadCount == count + 1 && !(sprite.m_flags & Sprite::NOT_PLAIN)) slot = count;
            count = m_quadCount;
            // Room for one quad per remaining child, as the common case assumes.
            if (m_quads.size() < count + n - i) grow(count + n - i);
        }
        // While packable, every quad so far is a member's own, so slot < n.
        Quad* quad = packable && slot != kNone ? &m_quads[slot] : nullptr;
        // Written only when it differs, so that a steady sheet does not dirty its sprites.
        if (sprite.m_batchQuad != quad) sprite.m_batchQuad = quad;
    }
    m_quadCount = count;
    m_packed = packable;
    m_packedChildren = n;
    m_packedFrames = 0;
}

void SpriteSheet::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (m_flags & HIDDEN) return;
    AffineTransform world = contentTransform(parentWorld * nodeToParentTransform());
    bool translates = onlyTranslates(world);
    // The count also catches the one way out that skips the sheet's overrides: a member
    // deleted while in the tree.
    bool current = m_packed && translates && !m_childrenDirty && m_children.size() == m_packedChildren &&
                   ++m_packedFrames < kRegatherFrames;
    if (translates) {
        // Quads in the sheet's own space, moved by the backend: a sheet whose members only
        // moved (each move shifted its quad) has nothing to do but submit.
        if (!current) rebuild(AffineTransform::identity(), true);
        if (m_quadCount)
            renderer.drawQuadsTranslated(m_texture, m_blend, m_quads.data(), m_quadCount,
                                         {world.tx, world.ty});
        return;
    }
    rebuild(world, false);
    if (m_quadCount) renderer.drawQuads(m_texture, m_blend, m_quads.data(), m_quadCount);
}

}  // namespace platform
