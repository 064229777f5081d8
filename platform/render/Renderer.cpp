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

}  // namespace platform
