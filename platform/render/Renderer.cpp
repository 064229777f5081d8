#include "platform/render/Renderer.h"

namespace platform {

void Renderer::drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                                   Vec2 offset) {
    if (!quads || count == 0) return;
    m_moved.assign(quads, quads + count);
    for (Quad& q : m_moved)
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->x += offset.x;
            v->y += offset.y;
        }
    drawQuads(texture, blend, m_moved.data(), count);
}

void Renderer::drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                                  const uint16_t* lengths, size_t stripCount) {
    if (!vertices || !lengths || stripCount == 0) return;
    m_stripQuads.clear();
    size_t first = 0;
    for (size_t s = 0; s < stripCount; ++s) {
        const Vertex* v = vertices + first;
        const size_t n = lengths[s];
        first += n;
        // Strip triangles (k, k+1, k+2) and (k+1, k+2, k+3) are the quad (k, k+1, k+2, k+3).
        size_t k = 0;
        for (; k + 3 < n; k += 2) m_stripQuads.push_back({v[k], v[k + 1], v[k + 2], v[k + 3]});
        // An odd strip ends on a lone triangle: a quad whose second triangle is degenerate.
        if (k + 3 == n) m_stripQuads.push_back({v[k], v[k + 1], v[k + 2], v[k + 2]});
    }
    if (!m_stripQuads.empty()) drawQuads(texture, blend, m_stripQuads.data(), m_stripQuads.size());
}

}  // namespace platform
