// Quads handed over one after another with the same picture and blending reach GL in one draw
// call, yet land in the order they were given: a change of picture or blending, or any other kind
// of drawing, first puts down what was held back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

// Works in surface pixels with the origin at the lower left, so the numbers in the quads can be
// compared directly with the pixels read back.
class GLRendererBatching : public GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // A skip in the base SetUp only returns from that function; without this line the null
        // m_renderer would be used next.
        if (IsSkipped()) return;
        m_renderer->setProjection(windowProjection({kSurfaceWidth, kSurfaceHeight}, ORIENTATION_PORTRAIT));
    }
    // Corners go lower left, lower right, upper left, upper right, with v = 1 along the bottom
    // edge.
    static Quad rect(float x, float y, float w, float h, Color4B c) {
        return {{x, y, c, 0, 1}, {x + w, y, c, 1, 1}, {x, y + h, c, 0, 0}, {x + w, y + h, c, 1, 0}};
    }
    // pixel counts rows from the top, so yUp 0 becomes row 853.
    Color4B at(int x, int yUp) { return pixel(x, kSurfaceHeight - 1 - yUp); }
    void draw(Texture* t, BlendFunc blend, const Quad& q) { m_renderer->drawQuads(t, blend, &q, 1); }
};

TEST_F(GLRendererBatching, CallsCountOnlyChangesOfPictureOrBlending) {
    const Color4B white{255, 255, 255, 255};
    Texture* a = texture(solidImage(4, 4, {255, 255, 255, 255}));
    Texture* b = texture(solidImage(4, 4, {128, 128, 128, 255}));
    struct Step {
        Texture* texture;
        BlendFunc blend;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        unsigned calls;
    };
    // A call is expected for each run of equal steps, not for each distinct picture: a, b, a gives
    // 3. A null texture counts as a picture of its own, so colour followed by two quads of a gives
    // 2.
    const Case cases[] = {
        {"ten labels of one sheet", std::vector<Step>(10, Step{a, BlendFunc::normal()}), 1},
        {"two sheets taking turns",
         {{a, BlendFunc::normal()}, {b, BlendFunc::normal()}, {a, BlendFunc::normal()}},
         3},
        {"one sheet, blending changes",
         {{a, BlendFunc::normal()}, {a, BlendFunc::additive()}, {a, BlendFunc::normal()}},
         3},
        {"colour then pictures",
         {{nullptr, BlendFunc::normal()}, {a, BlendFunc::normal()}, {a, BlendFunc::normal()}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame();
        float x = 0;
        for (const Step& s : c.steps) {
            draw(s.texture, s.blend, rect(x, 0, 8, 8, white));
            x += 10;
        }
        // Ends the frame before counting, so the last run held back is included. spritesDrawn
        // counts quads whatever the batching: ten labels are 10 sprites in 1 call.
        m_renderer->endFrame();
        EXPECT_EQ(m_renderer->stats().drawCalls, c.calls);
        EXPECT_EQ(m_renderer->stats().spritesDrawn, c.steps.size());
    }
}

TEST_F(GLRendererBatching, LaterQuadsStillCoverEarlierOnes) {
    Texture* red = texture(solidImage(2, 2, {255, 0, 0, 255}));
    Texture* green = texture(solidImage(2, 2, {0, 255, 0, 255}));
    const Color4B white{255, 255, 255, 255};
    frame();
    draw(red, BlendFunc::normal(), rect(0, 0, 40, 40, white));
    draw(green, BlendFunc::normal(), rect(10, 10, 20, 20, white));
    // Uses the first quad's picture again. Gathering quads by picture across the green one would
    // save a call but put this one underneath it.
    draw(red, BlendFunc::normal(), rect(15, 15, 5, 5, white));
    // Strips and custom draws come after what was held back, too.
    const Vertex strip[4] = {{30, 30, {0, 0, 255, 255}, 0, 0},
                             {34, 30, {0, 0, 255, 255}, 0, 0},
                             {30, 34, {0, 0, 255, 255}, 0, 0},
                             {34, 34, {0, 0, 255, 255}, 0, 0}};
    const uint16_t lengths[1] = {4};
    m_renderer->drawTriangleStrips(nullptr, BlendFunc::normal(), strip, lengths, 1);
    // Each point tells one layer apart: 5 lies in the first red quad only, 25 in the green (10 to
    // 30), 17 in the small red (15 to 20), and 32 in the strip, which covers red outside the
    // green.
    EXPECT_TRUE(near(at(5, 5), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(near(at(25, 25), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(near(at(17, 17), {255, 0, 0, 255}, 8)) << "the third quad went down last";
    EXPECT_TRUE(near(at(32, 32), {0, 0, 255, 255}, 8)) << "the strip went down over the quads";
}

}  // namespace
}  // namespace platform::test
