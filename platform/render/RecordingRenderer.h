// A Renderer without a GL context: it records every call (quads and triangle strips with their
// texture and blend, custom draws, frame brackets, off-screen use) so CPU-side tests can check what a frame
// drew. It rasterises nothing, and by default it does not run custom draw() bodies (they issue GL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

class RecordingRenderer : public Renderer {
public:
    enum class CALL_KIND {
        QUADS,
        CUSTOM,
        BEGIN_FRAME,
        END_FRAME,
        BEGIN_OFFSCREEN,
        END_OFFSCREEN,
        COMPOSITE,
        STRIPS,
    };

    // One recorded call; only the fields of its kind are meaningful.
    struct t_call {
        CALL_KIND kind = CALL_KIND::QUADS;
        // QUADS: what was bound and where its quads sit in quads().
        Texture* texture = nullptr;
        BlendFunc blend;
        size_t firstQuad = 0;
        size_t quadCount = 0;
        // STRIPS (texture and blend as above): where its vertices sit in stripVertices() and
        // its strip lengths in stripLengths().
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstStrip = 0;
        size_t stripCount = 0;
        // The translation the quads were handed with; quads() holds them moved by it.
        Vec2 offset;
        // CUSTOM: the node and the transform it was drawn with.
        Node* node = nullptr;
        AffineTransform world;
        // BEGIN_FRAME: the clear colour.
        Color4B clear;
        // BEGIN_OFFSCREEN, COMPOSITE: the picture slot; COMPOSITE: its opacity.
        int slot = -1;
        uint8_t opacity = 255;
        // The off-screen slot being drawn into when the call was made; -1 for the surface.
        int target = -1;
    };

    // --- Renderer --------------------------------------------------------------------------
    void drawQuads(Texture* texture, BlendFunc blend, const Quad* quads, size_t count) override;
    void drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                             Vec2 offset) override;
    void drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                            const uint16_t* lengths, size_t stripCount) override;
    void drawCustom(Node& node, const AffineTransform& world) override;
    // Starts a fresh record unless history is kept.
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    // Answers false (and records nothing) when off-screen support is switched off, when the
    // slot is not 0 or 1, or when an off-screen picture is already being drawn.
    bool beginOffscreen(int slot) override;
    void endOffscreen() override;
    void compositeOffscreen(int slot, uint8_t opacity) override;

    // --- settings --------------------------------------------------------------------------
    // Off by default: answer false from beginOffscreen like a context without framebuffers.
    void setOffscreenSupported(bool supported) { m_offscreenSupported = supported; }
    // Keep the calls of earlier frames instead of starting afresh at each beginFrame.
    void setKeepHistory(bool keep) { m_keepHistory = keep; }
    // Run node.draw() inside drawCustom; only for nodes whose draw() makes no GL calls.
    void setRunCustomDraws(bool run) { m_runCustomDraws = run; }

    // --- what was recorded -----------------------------------------------------------------
    const std::vector<t_call>& calls() const { return m_calls; }
    // Every quad in submission order; a QUADS call names its range.
    const std::vector<Quad>& quads() const { return m_quads; }
    std::span<const Quad> quadsOf(const t_call& call) const;
    // Every strip vertex and strip length in submission order; a STRIPS call names its ranges.
    const std::vector<Vertex>& stripVertices() const { return m_stripVertices; }
    const std::vector<uint16_t>& stripLengths() const { return m_stripLengths; }
    std::span<const Vertex> stripVerticesOf(const t_call& call) const;
    std::span<const uint16_t> stripLengthsOf(const t_call& call) const;
    // The QUADS, STRIPS and CUSTOM calls, in order: what reached the picture.
    std::vector<const t_call*> drawCalls() const;
    size_t countOf(CALL_KIND kind) const;
    // The nodes of the CUSTOM calls, in order.
    std::vector<const Node*> customNodes() const;
    int frameCount() const { return m_frames; }
    // Forgets the record (not the settings, not the frame count).
    void clear();

private:
    std::vector<t_call> m_calls;
    std::vector<Quad> m_quads;
    std::vector<Vertex> m_stripVertices;
    std::vector<uint16_t> m_stripLengths;
    int m_target = -1;
    int m_frames = 0;
    bool m_offscreenSupported = false;
    bool m_keepHistory = false;
    bool m_runCustomDraws = false;
};

}  // namespace platform
