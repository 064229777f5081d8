/*
 * Stands in for a drawing backend by writing each accepted request to a list of call records.
 * Quads, strip vertices and strip lengths are copied into shared arrays, and a record keeps a
 * start index and a count into them. m_target, -1 outside an offscreen pass, is set by the begin
 * and end methods and stamped on the draws in between. The query methods read the list and arrays
 * back until clear() empties them.
 */
#include "platform/render/RecordingRenderer.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace platform {

void RecordingRenderer::drawQuads(Texture* texture, BlendFunc blend, const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    t_call call;
    call.kind = CALL_KIND::QUADS;
    call.texture = texture;
    call.blend = blend;
    // An index stays valid when the array grows, where a pointer would not. After 6 recorded
    // quads, a batch of 3 gets firstQuad 6 and quadCount 3.
    call.firstQuad = m_quads.size();
    call.quadCount = count;
    call.target = m_target;
    m_quads.insert(m_quads.end(), quads, quads + count);
    m_calls.push_back(call);
    // Counted as a GL backend submits them: four vertices per quad, one call per batch.
    ++m_stats.drawCalls;
    m_stats.vertices += static_cast<unsigned>(4 * count);
    m_stats.spritesDrawn += static_cast<unsigned>(count);
    m_stats.quads += static_cast<unsigned>(count);
}

void RecordingRenderer::drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads,
                                            size_t count, Vec2 offset) {
    size_t before = m_calls.size();
    Renderer::drawQuadsTranslated(texture, blend, quads, count, offset);
    // The size check matters for an empty batch, which adds no record: back() would then be an
    // earlier call, or undefined on an empty list.
    if (m_calls.size() > before) m_calls.back().offset = offset;
}

void RecordingRenderer::drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                                           const uint16_t* lengths, size_t stripCount) {
    if (!vertices || !lengths || stripCount == 0) return;
    size_t total = 0;
    // The vertex count is not passed in, so vertices must hold at least the sum of all lengths:
    // strips of 4 and 6 copy 10 vertices.
    for (size_t i = 0; i < stripCount; ++i) total += lengths[i];
    t_call call;
    call.kind = CALL_KIND::STRIPS;
    call.texture = texture;
    call.blend = blend;
    call.firstVertex = m_stripVertices.size();
    call.vertexCount = total;
    call.firstStrip = m_stripLengths.size();
    call.stripCount = stripCount;
    call.target = m_target;
    m_stripVertices.insert(m_stripVertices.end(), vertices, vertices + total);
    m_stripLengths.insert(m_stripLengths.end(), lengths, lengths + stripCount);
    m_calls.push_back(call);
    // Counted as the GL backend submits them: every strip of the call in one draw.
    ++m_stats.drawCalls;
    m_stats.vertices += static_cast<unsigned>(total);
    m_stats.strips += static_cast<unsigned>(stripCount);
    m_stats.stripVertices += static_cast<unsigned>(total);
}

void RecordingRenderer::drawCustom(Node& node, const AffineTransform& world) {
    t_call call;
    call.kind = CALL_KIND::CUSTOM;
    call.node = &node;
    call.world = world;
    call.target = m_target;
    // Recorded before node.draw() runs, so calls the node makes on this renderer follow its own
    // record.
    m_calls.push_back(call);
    ++m_stats.drawCalls;
    if (m_runCustomDraws) node.draw();
}

void RecordingRenderer::beginFrame(Color4B clear) {
    // The parameter hides the method of the same name, hence this->. With history kept, records of
    // successive frames pile up in one list.
    if (!m_keepHistory) this->clear();
    m_target = -1;
    ++m_frames;
    t_call call;
    call.kind = CALL_KIND::BEGIN_FRAME;
    call.clear = clear;
    m_calls.push_back(call);
}

void RecordingRenderer::endFrame() {
    t_call call;
    call.kind = CALL_KIND::END_FRAME;
    call.target = m_target;
    m_calls.push_back(call);
}

// Accepts slots 0 and 1, and no pass inside another. Call endOffscreen() only after this returned
// true: following a refused nested begin, it would close the outer pass.
bool RecordingRenderer::beginOffscreen(int slot) {
    if (!m_offscreenSupported || slot < 0 || slot > 1 || m_target != -1) return false;
    t_call call;
    call.kind = CALL_KIND::BEGIN_OFFSCREEN;
    call.slot = slot;
    m_calls.push_back(call);
    m_target = slot;
    return true;
}

void RecordingRenderer::endOffscreen() {
    if (m_target == -1) return;
    t_call call;
    call.kind = CALL_KIND::END_OFFSCREEN;
    call.slot = m_target;
    // The record still carries the slot as its target; m_target returns to -1 afterwards.
    call.target = m_target;
    m_calls.push_back(call);
    m_target = -1;
}

// The target is where the slot is drawn to, not the slot itself. It counts as one draw of four
// vertices in the statistics, though drawCalls() leaves it out.
void RecordingRenderer::compositeOffscreen(int slot, uint8_t opacity) {
    t_call call;
    call.kind = CALL_KIND::COMPOSITE;
    call.slot = slot;
    call.opacity = opacity;
    call.target = m_target;
    m_calls.push_back(call);
    ++m_stats.drawCalls;
    m_stats.vertices += 4;
}

// Yields an empty span for another kind of call or a range past the end, as with a record copied
// before clear(). The span points into m_quads, so recording more quads may invalidate it.
std::span<const Quad> RecordingRenderer::quadsOf(const t_call& call) const {
    if (call.kind != CALL_KIND::QUADS || call.firstQuad + call.quadCount > m_quads.size()) return {};
    return {m_quads.data() + call.firstQuad, call.quadCount};
}

std::span<const Vertex> RecordingRenderer::stripVerticesOf(const t_call& call) const {
    if (call.kind != CALL_KIND::STRIPS || call.firstVertex + call.vertexCount > m_stripVertices.size())
        return {};
    return {m_stripVertices.data() + call.firstVertex, call.vertexCount};
}

// Read alongside stripVerticesOf(): lengths 4 and 6 mean vertices 0 to 3 form the first strip and
// 4 to 9 the second.
std::span<const uint16_t> RecordingRenderer::stripLengthsOf(const t_call& call) const {
    if (call.kind != CALL_KIND::STRIPS || call.firstStrip + call.stripCount > m_stripLengths.size())
        return {};
    return {m_stripLengths.data() + call.firstStrip, call.stripCount};
}

// The pointers lead into m_calls and may dangle once another call is recorded or the list is
// cleared.
std::vector<const RecordingRenderer::t_call*> RecordingRenderer::drawCalls() const {
    std::vector<const t_call*> out;
    for (const t_call& c : m_calls)
        if (c.kind == CALL_KIND::QUADS || c.kind == CALL_KIND::STRIPS || c.kind == CALL_KIND::CUSTOM)
            out.push_back(&c);
    return out;
}

size_t RecordingRenderer::countOf(CALL_KIND kind) const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [kind](const t_call& c) { return c.kind == kind; }));
}

// In recorded order; a node drawn twice appears twice.
std::vector<const Node*> RecordingRenderer::customNodes() const {
    std::vector<const Node*> out;
    for (const t_call& c : m_calls)
        if (c.kind == CALL_KIND::CUSTOM) out.push_back(c.node);
    return out;
}

// The list and the arrays must be emptied together because records index into them. The statistics
// and the frame count are kept.
void RecordingRenderer::clear() {
    m_calls.clear();
    m_quads.clear();
    m_stripVertices.clear();
    m_stripLengths.clear();
}

}  // namespace platform
