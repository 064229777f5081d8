// Triangle strips through a backend that only draws quads: the base renderer's fallback.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RecordingRenderer.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Draws quads only, as a backend without its own strip drawing.
class QuadOnlyRenderer : public Renderer {
public:
    // Texture and blend are ignored. The quads of successive calls are appended to one list, so
    // only the call count can tell a single batch from one call per strip.
    void drawQuads(Texture*, BlendFunc, const Quad* quads, size_t count) override {
        m_quads.insert(m_quads.end(), quads, quads + count);
        ++m_calls;
    }
    void drawCustom(Node&, const AffineTransform&) override {}
    std::vector<Quad> m_quads;
    int m_calls = 0;
};

// Texture coordinates are a hundredth of the position, so (10, 10) maps to (0.1, 0.1).
Vertex at(float x, float y) {
    return {x, y, Color4B{}, x / 100, y / 100};
}

// The triangles a quad stands for, as the backends draw it: (bl, br, tl) and (br, tr, tl).
std::vector<std::vector<float>> trianglesOf(const std::vector<Quad>& quads) {
    std::vector<std::vector<float>> out;
    for (const Quad& q : quads) {
        out.push_back({q.bl.x, q.bl.y, q.br.x, q.br.y, q.tl.x, q.tl.y});
        out.push_back({q.br.x, q.br.y, q.tr.x, q.tr.y, q.tl.x, q.tl.y});
    }
    return out;
}

// A strip of n vertices holds n - 2 triangles, and a quad covers two of them. Four vertices need
// one quad and six need two, so {4, 6} gives three. Five vertices leave three triangles, and the
// last takes a quad to itself.
TEST(RendererTriangleStrips, QuadFallbackCoversEachStripsTrianglesAndNothingBetweenStrips) {
    struct t_case {
        const char* name;
        std::vector<uint16_t> lengths;
        size_t quads;
    };
    const t_case cases[] = {
        {"one band of four", {4}, 1},
        {"two bands", {4, 6}, 3},
        {"odd strip ends on a lone triangle", {5}, 2},
        {"too short to draw, still takes its vertices", {2, 4}, 1},
    };
    for (const t_case& c : cases) {
        std::vector<Vertex> vertices;
        float x = 0;
        for (uint16_t n : c.lengths) {
            // Integer halving picks the column and the remainder the row: k = 0 to 3 gives (0, 0),
            // (0, 10), (10, 0), (10, 10), the zigzag order a strip needs.
            for (uint16_t k = 0; k < n; ++k) vertices.push_back(at(x + float(k / 2) * 10, float(k % 2) * 10));
            x += 1000;  // strips far apart: a joined strip would bridge them
        }
        QuadOnlyRenderer r;
        r.drawTriangleStrips(nullptr, BlendFunc::normal(), vertices.data(), c.lengths.data(),
                             c.lengths.size());
        ASSERT_EQ(r.m_quads.size(), c.quads) << c.name;
        EXPECT_EQ(r.m_calls, 1) << c.name << ": one call for all strips";
        for (const auto& tri : trianglesOf(r.m_quads)) {
            // Triangles within a strip are at most 10 wide, while one that joins strips spans over
            // 900. This also catches {2, 4} if the two undrawn vertices are not skipped, since the
            // second strip would then start at x = 0.
            const float span = std::max({tri[0], tri[2], tri[4]}) - std::min({tri[0], tri[2], tri[4]});
            EXPECT_LT(span, 100) << c.name << ": a triangle bridges two strips";
        }
    }
}

// The second strip has only two vertices and so no triangle, yet it is recorded. Both lengths and
// all six vertices are expected, with index 4 being the second strip's first vertex, at x = 50.
TEST(RendererTriangleStrips, RecordingRendererKeepsEveryStripVertex) {
    const std::vector<Vertex> vertices = {at(0, 0), at(0, 10), at(10, 0), at(10, 10), at(50, 0), at(50, 10)};
    const uint16_t lengths[] = {4, 2};
    RecordingRenderer r;
    r.beginFrame({0, 0, 0, 255});
    r.drawTriangleStrips(nullptr, BlendFunc::additive(), vertices.data(), lengths, 2);
    ASSERT_EQ(r.countOf(RecordingRenderer::CALL_KIND::STRIPS), 1u);
    const RecordingRenderer::t_call& call = *r.drawCalls()[0];
    EXPECT_EQ(call.blend, BlendFunc::additive());
    ASSERT_EQ(r.stripVerticesOf(call).size(), 6u);
    EXPECT_EQ(r.stripVerticesOf(call)[4].x, 50);
    ASSERT_EQ(r.stripLengthsOf(call).size(), 2u);
    EXPECT_EQ(r.stats().drawCalls, 1u);
    EXPECT_EQ(r.stats().vertices, 6u);
    r.beginFrame({0, 0, 0, 255});
    EXPECT_TRUE(r.stripVertices().empty()) << "a new frame forgets the strips";
}

}  // namespace
}  // namespace platform
