// A batch node: sprites on one texture drawn together in ONE Renderer::drawQuads call, with the
// sheet's blend function, in tree order (z ascending, equal z in insertion order; a sprite's
// children below 0 before it, the rest after). Only Sprites on the sheet's texture are accepted,
// including sprites nested below them. Does not sort across sheets: each sheet is one call.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"

namespace platform {

class Sprite;
class Texture;

class SpriteSheet : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    // The texture of an asset file (through the texture cache); null when it fails. The
    // capacity only sizes the first quad buffer: sheets grow as needed.
    static SpriteSheet* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteSheet* createWithTexture(Texture* texture, unsigned capacity = kDefaultCapacity);
    ~SpriteSheet() override;
    virtual bool initWithTexture(Texture* texture, unsigned capacity);

    Texture* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // Refuses (one log line) anything but a Sprite whose texture is the sheet's; a sprite
    // without a texture is accepted and draws nothing until it gets one.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup = true) override;
    void reorderChild(Node* child, int zOrder) override;

    // Gathers the quads of every visible sprite below and submits them in one call.
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    // The quads of the last visit, in drawing order: in the sheet's own space when its world
    // only translated (the backend was handed the translation), in scene points otherwise.
    std::span<const Quad> getQuads() const { return {m_quads.data(), m_quadCount}; }

protected:
    SpriteSheet() = default;

private:
    friend class Sprite;
    // Appends the quads of the sprite's subtree; `translates` says parentWorld only translates.
    void gather(Sprite& sprite, const AffineTransform& parentWorld, bool translates);
    // Gathers every quad again under `space` (the world, or the identity when the world only
    // translates and the backend adds it); packs the sheet when it may be.
    void rebuild(const AffineTransform& space, bool translates);
    // The next free quad of the buffer, growing it when full.
    Quad& nextQuad() {
        if (m_quadCount == m_quads.size()) grow(m_quadCount + 1);
        return m_quads[m_quadCount];
    }
    void grow(size_t count);
    // A direct member leaves: it draws on its own again.
    void leave(Sprite& member);

    Texture* m_texture = nullptr;
    BlendFunc m_blend;
    // Sized to the most quads any frame needed; the first m_quadCount are this frame's.
    std::vector<Quad> m_quads;
    size_t m_quadCount = 0;
    // Packed: the world only translates, every shown member is plain (one quad, no children or
    // camera), and since the last gathering members have only moved and m_packedChildren are
    // still all there. Then quad i keeps its colour and texture coordinates, and every move of
    // its member shifts its corners by the move.
    bool m_packed = false;
    size_t m_packedChildren = 0;
    // Frames drawn packed since the last gathering: after kRegatherFrames the quads are derived
    // afresh, so that the rounding of the shifts stays far below a pixel.
    unsigned m_packedFrames = 0;
    static constexpr unsigned kRegatherFrames = 64;
};

}  // namespace platform
