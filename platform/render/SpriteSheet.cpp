#include "platform/render/SpriteSheet.h"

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
    m_quads.reserve(capacity);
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

void SpriteSheet::gather(Sprite& sprite, const AffineTransform& parentWorld) {
    if (!sprite.isVisible()) return;
    AffineTransform world = sprite.contentTransform(parentWorld * sprite.nodeToParentTransform());
    const std::vector<Node*>& children = sprite.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        gather(*static_cast<Sprite*>(children[i]), world);
    const Rect& rect = sprite.getTextureRect();
    if (sprite.getTexture() && rect.size.width != 0 && rect.size.height != 0)
        m_quads.push_back(sprite.quadWithTransform(world));
    for (; i < children.size(); ++i) gather(*static_cast<Sprite*>(children[i]), world);
}

void SpriteSheet::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!m_visible) return;
    AffineTransform world = contentTransform(parentWorld * nodeToParentTransform());
    m_quads.clear();  // keeps its capacity: no allocation once the sheet has seen its peak
    for (Node* child : getChildren()) gather(*static_cast<Sprite*>(child), world);
    if (!m_quads.empty()) renderer.drawQuads(m_texture, m_blend, m_quads.data(), m_quads.size());
}

}  // namespace platform
