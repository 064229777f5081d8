// Triangle strips on the GLES 1.1 backend: one draw call for many strips, nothing drawn between
// strips, texture coordinates that wrap along the strip.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

class GLRendererTriangleStrips : public GLFixture {};

// A vertical band of width 20 at x, from y0 to y1, as two-vertex rungs every 20 points.
void band(std::vector<Vertex>& out, std::vector<uint16_t>& lengths, float x, float y0, float y1, Color4B c) {
    uint16_t n = 0;
    for (float y = y0; y <= y1; y += 20) {
        out.push_back({x - 10, y, c, 0, (y - y0) / 16});
        out.push_back({x + 10, y, c, 1, (y - y0) / 16});
        n += 2;
    }
    lengths.push_back(n);
}

TEST_F(GLRendererTriangleStrips, ManyStripsOneCallAndTheGapsStayEmpty) {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> lengths;
    const Color4B white{255, 255, 255, 255};
    for (int i = 0; i < 10; ++i) band(vertices, lengths, 40.0f + 50 * float(i), 40, 280, white);
    frame();
    m_renderer->drawTriangleStrips(nullptr, BlendFunc::normal(), vertices.data(), lengths.data(),
                                   lengths.size());
    EXPECT_EQ(m_renderer->stats().drawCalls, 1u);
    for (int i = 0; i < 10; ++i) {
        const float x = 40.0f + 50 * float(i);
        EXPECT_TRUE(near(pixelAtScenePoint({x, 150}), white)) << "strip " << i;
        EXPECT_TRUE(near(pixelAtScenePoint({x + 25, 150}), {0, 0, 0, 255})) << "gap after strip " << i;
    }
}

TEST_F(GLRendererTriangleStrips, TextureWrapsAlongTheStrip) {
    // Rows alternate: 8 red rows, 8 green rows; v runs 0..15 along the band, so it repeats.
    std::vector<Color4B> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(y < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255});
    Texture* t = texture(imageOf(4, 16, px));
    t->setTexParameters({TexParams::kNearest, TexParams::kNearest, TexParams::kRepeat, TexParams::kRepeat});
    std::vector<Vertex> vertices;
    std::vector<uint16_t> lengths;
    band(vertices, lengths, 200, 20, 260, {255, 255, 255, 255});
    frame();
    m_renderer->drawTriangleStrips(t, BlendFunc::normal(), vertices.data(), lengths.data(), 1);
    int red = 0, green = 0;
    for (float y = 24; y < 256; y += 2) {
        const Color4B c = pixelAtScenePoint({200, y});
        red += c.r > 200 && c.g < 50;
        green += c.g > 200 && c.r < 50;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
}

}  // namespace
}  // namespace platform::test
