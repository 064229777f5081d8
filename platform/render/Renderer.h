// The seam between the scene graph and a drawing backend. Nodes hand the renderer quads and
// triangle strips already transformed into scene points; the backend owns projection and GL
// state. The GLES 1.1 backend lives in platform/gl; a context-free backend (RecordingRenderer)
// serves CPU-side tests.
// This interface does not create a context and does not walk the tree: the director does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

class Node;
class Texture;

// One vertex as it goes to the GPU: scene position, colour, texture coordinates.
struct Vertex {
    float x, y;
    Color4B color;
    float u, v;
};

// Corners of one textured rectangle; drawn as the triangles (bl, br, tl) and (br, tr, tl).
struct Quad {
    Vertex bl, br, tl, tr;
};

// What one frame cost: filled by every backend, read by benchmarks and tests.
struct FrameStats {
    unsigned drawCalls = 0;
    unsigned vertices = 0;
    unsigned spritesDrawn = 0;
    // Quads drawn (sprites, particles, colour layers), and the triangle strips with their
    // vertices, counted apart so a frame's strip load reads on its own.
    unsigned quads = 0;
    unsigned strips = 0;
    unsigned stripVertices = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Quads in scene points. A null texture draws untextured colour (colour layers).
    virtual void drawQuads(Texture* texture, BlendFunc blend, const Quad* quads, size_t count) = 0;
    // Quads whose positions `offset` moves into scene points. A batch whose world only
    // translates keeps its vertices from frame to frame and lets the backend add the
    // translation, so a moving camera costs it nothing. The default draws a moved copy.
    virtual void drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                                     Vec2 offset);
    // Triangle strips in scene points, stored one after another in `vertices`: strip i takes the
    // next lengths[i] vertices (a strip of fewer than 3 draws nothing but still takes its
    // vertices). All strips go in one submission so a strip renderer costs one draw call. Strip
    // textures are addressed as wholes (u, v may run past 1 and wrap as the texture says), so
    // they should have power-of-two sides. The default draws each pair of triangles as a quad.
    virtual void drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                                    const uint16_t* lengths, size_t stripCount);

    // Calls node.draw() with the node's full transform (camera included) on the model-view
    // stack, texturing and the vertex, texture-coordinate and colour arrays on, and restores the
    // backend's own state afterwards so a draw that leaks state cannot affect the next.
    virtual void drawCustom(Node& node, const AffineTransform& world) = 0;

    // Frame bracket: clear the surface, then present. Backends without a surface ignore both.
    virtual void beginFrame(Color4B clear) { (void)clear; }
    virtual void endFrame() {}

    // Render-to-texture for cross-fades: what is drawn between beginOffscreen and endOffscreen
    // goes into off-screen picture `slot` (0 or 1) of the whole surface; compositeOffscreen
    // draws that picture over the frame with the given opacity. A backend that cannot answers
    // false and the caller draws directly instead.
    virtual bool beginOffscreen(int slot) {
        (void)slot;
        return false;
    }
    virtual void endOffscreen() {}
    virtual void compositeOffscreen(int slot, uint8_t opacity) {
        (void)slot;
        (void)opacity;
    }

    // What the frame cost so far; a backend that holds submissions back draws them first.
    FrameStats& stats() {
        settle();
        return m_stats;
    }
    void resetStats() { m_stats = {}; }

protected:
    // Draws whatever the backend still holds back, so what was submitted is on the target.
    virtual void settle() {}

    FrameStats m_stats;

private:
    std::vector<Quad> m_moved;
    std::vector<Quad> m_stripQuads;
};

}  // namespace platform
