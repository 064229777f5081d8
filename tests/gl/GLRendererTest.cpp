/*
 * Draws small shapes through GLRenderer into the headless surface and compares single pixels with
 * colours worked out by hand. The tests cover placement, blending, splitting of large submissions,
 * texture upload and lifetime, custom GL drawing, offscreen pictures and screenshots. Most follow
 * one path: start a frame, hand over quads, then read the surface back, which also has to show
 * quads not yet followed by an endFrame. Tests that replace the renderer must set the projection
 * again, because it belongs to the renderer and not to the context.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

// Quads in surface pixels: the projection is the portrait surface itself, origin lower-left.
class GLRendererTest : public GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The base skips by returning from its own SetUp, so m_renderer is still null here when
        // there is no context.
        if (IsSkipped()) return;
        // Set once for all frames of a test, since starting a frame leaves it in place.
        m_renderer->setProjection(windowProjection({kSurfaceWidth, kSurfaceHeight}, ORIENTATION_PORTRAIT));
    }
    void frame(Color4B clear = {0, 0, 0, 255}) {
        GLFixture::frame(clear);
        // beginFrame keeps a fixed projection.
    }
    // With the default coordinates the whole picture is shown once; a u1 above 1 runs past its
    // right edge, which the wrap test uses.
    static Quad rect(float x, float y, float w, float h, Color4B c, float u0 = 0, float v0 = 0, float u1 = 1,
                     float v1 = 1) {
        // v grows downwards in the picture: the top edge shows v0.
        return {{x, y, c, u0, v1}, {x + w, y, c, u1, v1}, {x, y + h, c, u0, v0}, {x + w, y + h, c, u1, v0}};
    }
    // Pixel at surface coordinates from the lower-left, as the quads are given.
    Color4B at(int x, int yUp) { return pixel(x, kSurfaceHeight - 1 - yUp); }
    void draw(Texture* t, BlendFunc blend, const Quad& q) { m_renderer->drawQuads(t, blend, &q, 1); }
};

TEST_F(GLRendererTest, UntexturedQuadCoversExactlyItsRectangle) {
    frame();
    draw(nullptr, BlendFunc::normal(), rect(10, 20, 30, 40, {255, 0, 0, 255}));
    // The quad spans 10 to 40 across and 20 to 60 up. Its first and last pixels are therefore 10
    // and 39, 20 and 59, while 40 and 60 already lie outside.
    EXPECT_TRUE(near(at(10, 20), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(39, 59), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(9, 30), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(40, 30), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(20, 60), {0, 0, 0, 255}, 0));
}

TEST_F(GLRendererTest, TranslatedQuadsLandMovedAndLeaveLaterQuadsWhereTheyAre) {
    frame();
    Quad q = rect(10, 20, 30, 40, {255, 0, 0, 255});
    // The quarter pixel must not change which pixels are filled: a pixel counts by its centre, so
    // the left edge at 60.25 still takes pixel 60 (centre 60.5) and the right edge at 90.25 leaves
    // out pixel 90.
    m_renderer->drawQuadsTranslated(nullptr, BlendFunc::normal(), &q, 1, {50.25f, -10});
    // Now from (60.25, 10) to (90.25, 50): pixels 60 to 89 across, 10 to 49 up.
    EXPECT_TRUE(near(at(60, 10), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(89, 49), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(59, 30), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(90, 30), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(75, 50), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(15, 30), {0, 0, 0, 255}, 0));
    // The translation went with that call only.
    draw(nullptr, BlendFunc::normal(), rect(10, 20, 5, 5, {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(12, 22), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(near(at(62, 12), {255, 0, 0, 255}, 0));
    // Both submissions are untextured with the same blending, yet they are expected as two calls
    // because only one of them is translated.
    EXPECT_EQ(m_renderer->stats().drawCalls, 2u);
}

// One blending example: below is copied onto the surface, above is drawn over it with blend, and
// expected is what the surface must then show.
struct BlendCase {
    const char* name;
    Color4B below;
    Color4B above;
    BlendFunc blend;
    Color4B expected;
};

class GLRendererBlendTest : public GLRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GLRendererBlendTest, BlendsOverWhatIsBelow) {
    const BlendCase& c = GetParam();
    frame();
    // Factors one and zero replace what is there, so the lower colour arrives unchanged whatever
    // its alpha.
    draw(nullptr, {1, 0}, rect(0, 0, 50, 50, c.below));
    draw(nullptr, c.blend, rect(0, 0, 50, 50, c.above));
    // The default tolerance of 2 per channel allows for rounding in the blend.
    EXPECT_TRUE(near(at(25, 25), c.expected)) << c.name;
}

// Alpha 128 weighs about 0.502. Normal blending of red over white leaves 255 * 0.498 = 127 in
// green and blue; additive keeps the lower colour whole, so 100 + 100 * 0.502 = 150 and 100 + 50 *
// 0.502 = 125. Tests are named by index because the case names hold spaces and commas, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Factors, GLRendererBlendTest,
    ::testing::Values(
        BlendCase{"normal, half alpha",
                  {255, 255, 255, 255},
                  {255, 0, 0, 128},
                  BlendFunc::normal(),
                  {255, 127, 127, 255}},
        BlendCase{"normal, opaque", {9, 9, 9, 255}, {0, 200, 0, 255}, BlendFunc::normal(), {0, 200, 0, 255}},
        BlendCase{"additive, half alpha",
                  {100, 100, 100, 255},
                  {100, 50, 0, 128},
                  BlendFunc::additive(),
                  {150, 125, 100, 255}},
        BlendCase{"additive saturates",
                  {200, 200, 200, 255},
                  {255, 255, 255, 255},
                  BlendFunc::additive(),
                  {255, 255, 255, 255}},
        // The surface stays opaque whatever alpha is drawn: it is a screen.
        BlendCase{
            "one, zero copies", {50, 60, 70, 255}, {10, 20, 30, 0}, BlendFunc{1, 0}, {10, 20, 30, 255}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(GLRendererTest, OneDrawCallPerSubmissionAndTheStatsCountIt) {
    frame();
    std::vector<Quad> quads;
    for (int i = 0; i < 100; ++i) quads.push_back(rect(float(i), 0, 1, 1, {255, 255, 255, 255}));
    m_renderer->drawQuads(nullptr, BlendFunc::normal(), quads.data(), quads.size());
    // Read without an endFrame, so the stats must already account for quads that were only just
    // handed over. Four corners each make 400 vertices.
    EXPECT_EQ(m_renderer->stats().drawCalls, 1u);
    EXPECT_EQ(m_renderer->stats().vertices, 400u);
    EXPECT_EQ(m_renderer->stats().spritesDrawn, 100u);
    EXPECT_TRUE(near(at(99, 0), {255, 255, 255, 255}, 0));

    // Beyond what 16-bit indices address the submission is split, and every quad still lands.
    frame();
    // 16-bit indices reach 65536 vertices, which is 16384 quads. These 20000 quads need 80000
    // vertices and so two calls.
    quads.assign(20000, rect(0, 0, 1, 1, {0, 0, 0, 255}));
    // Only the last quad lies at (5, 5), so a green pixel there shows that the second part was
    // drawn with the right vertices.
    quads.back() = rect(5, 5, 1, 1, {0, 255, 0, 255});
    m_renderer->drawQuads(nullptr, BlendFunc::normal(), quads.data(), quads.size());
    EXPECT_EQ(m_renderer->stats().drawCalls, 2u);
    EXPECT_EQ(m_renderer->stats().spritesDrawn, 20000u);
    EXPECT_TRUE(near(at(5, 5), {0, 255, 0, 255}, 0));
}

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Without filtering each pixel shows exactly one texel, which lets tests compare with tolerance 0.
// Returns its argument so that it can wrap the call that makes the texture.
Texture* nearest(Texture* t, unsigned wrap = TexParams::kClampToEdge) {
    t->setTexParameters({TexParams::kNearest, TexParams::kNearest, wrap, wrap});
    return t;
}

TEST_F(GLRendererTest, TextureRowZeroIsTheTopOfThePicture) {
    // Pixels are given from the top row: red and green above, blue and white below. Stretched to
    // 100 by 100, each texel covers 50 pixels, so (25, 75) falls in the upper left one.
    Texture* t = nearest(texture(imageOf(2, 2, {kRed, kGreen, kBlue, kWhite})));
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 100, 100, kWhite));
    EXPECT_TRUE(near(at(25, 75), kRed, 0));
    EXPECT_TRUE(near(at(75, 75), kGreen, 0));
    EXPECT_TRUE(near(at(25, 25), kBlue, 0));
    EXPECT_TRUE(near(at(75, 25), kWhite, 0));
    // The draw did the upload: the texture now has a GL name and nothing left to send.
    EXPECT_NE(t->getName(), 0u);
    EXPECT_FALSE(t->needsUpload());
}

TEST_F(GLRendererTest, VertexColourTintsTheTexture) {
    Texture* t = texture(solidImage(4, 4, {200, 100, 50, 255}));
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 20, 20, {128, 255, 0, 255}));
    // Each channel is multiplied by the vertex colour over 255: 200 * 128 / 255 is 100, 100 stays
    // whole, and 50 * 0 is 0.
    EXPECT_TRUE(near(at(10, 10), {100, 100, 0, 255}));
}

TEST_F(GLRendererTest, RepeatWrapTilesARectLargerThanTheTexture) {
    Texture* t = nearest(texture(imageOf(2, 1, {kRed, kBlue})), TexParams::kRepeat);
    frame();
    // u from 0 to 4: the two texels four times across 80 pixels.
    draw(t, BlendFunc::normal(), rect(0, 0, 80, 10, kWhite, 0, 0, 4, 1));
    // One tile is 80 / 4 = 20 pixels wide and a texel 10, so offsets 5 and 15 are the middles of
    // red and blue.
    for (int tile = 0; tile < 4; ++tile) {
        EXPECT_TRUE(near(at(tile * 20 + 5, 5), kRed, 0)) << "tile " << tile;
        EXPECT_TRUE(near(at(tile * 20 + 15, 5), kBlue, 0)) << "tile " << tile;
    }
    // Clamped, the last texel stretches instead.
    t->setTexParameters(
        {TexParams::kNearest, TexParams::kNearest, TexParams::kClampToEdge, TexParams::kClampToEdge});
    // The texture is already uploaded, so the changed wrap mode has to reach GL without new
    // pixels.
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 80, 10, kWhite, 0, 0, 4, 1));
    EXPECT_TRUE(near(at(5, 5), kRed, 0));
    // Here u is 45 / 80 * 4 = 2.25. Repeating would show red again, while clamping holds the last
    // texel, blue.
    EXPECT_TRUE(near(at(45, 5), kBlue, 0));
}

// A context that claims no non-power-of-two support, to drive the padded upload.
class PowerOfTwoOnlyContext : public GLContext {
public:
    // Size and extensions are copied into the base class once; everything else is forwarded. It
    // keeps a reference, so the inner context must outlive it.
    explicit PowerOfTwoOnlyContext(GLContext& inner) : m_inner(inner) {
        m_width = inner.surfaceWidth();
        m_height = inner.surfaceHeight();
        m_extensions = inner.extensions();
        m_extensions.npotTextures = false;
    }
    KIND kind() const override { return m_inner.kind(); }
    bool makeCurrent() override { return m_inner.makeCurrent(); }
    void present() override { m_inner.present(); }
    void* procAddress(const char* name) const override { return m_inner.procAddress(name); }
    GLuint surfaceFramebuffer() const override { return m_inner.surfaceFramebuffer(); }

private:
    GLContext& m_inner;
};

TEST_F(GLRendererTest, OddSizedTexturesDrawTheSameWithOrWithoutNonPowerOfTwoSupport) {
    std::vector<Color4B> texels;
    // Red climbs by 17 per texel while green falls, so all 15 texels differ and a shifted or
    // swapped one shows up in the comparison.
    for (int i = 0; i < 15; ++i) texels.push_back(Color4B{uint8_t(i * 17), uint8_t(255 - i * 17), 40, 255});
    Image picture = imageOf(3, 5, texels);
    auto drawPicture = [&](GLRenderer& renderer, Texture* t) {
        renderer.beginFrame({0, 0, 0, 255});
        Quad q = rect(0, 0, 30, 50, kWhite);
        renderer.drawQuads(t, BlendFunc::normal(), &q, 1);
        std::vector<uint8_t> rgba;
        int w, h;
        renderer.readSurfacePixels(rgba, &w, &h);
        return rgba;
    };
    std::vector<uint8_t> native = drawPicture(*m_renderer, nearest(texture(picture)));
    // The first renderer goes before another is made on the same underlying context.
    m_renderer.reset();

    PowerOfTwoOnlyContext padded(*m_context);
    GLRenderer renderer(padded);
    renderer.setProjection(windowProjection({kSurfaceWidth, kSurfaceHeight}, ORIENTATION_PORTRAIT));
    // A second texture from the same picture, so this renderer has to upload it itself and takes
    // the padded way.
    std::vector<uint8_t> viaPadding = drawPicture(renderer, nearest(texture(picture)));
    EXPECT_EQ(native, viaPadding);
    // Row 0, texel 1 sits at the top of the picture, second column.
    size_t topRow = kSurfaceHeight - 50 + 5;
    size_t at = (topRow * kSurfaceWidth + 15) * 4;
    // The picture fills the lowest 50 rows, so it starts at row 804 from the top, and a texel is
    // 10 pixels. Row 809 and column 15 hit row 0, texel 1, whose red is 1 * 17. This keeps two
    // equally wrong pictures from passing.
    EXPECT_EQ(viaPadding[at], 17);
    m_keep.clear();
    // Gives the fixture a renderer again in place of the one dropped above.
    m_renderer = std::make_unique<GLRenderer>(*m_context);
}

TEST_F(GLRendererTest, ChangedPixelsAreUploadedAgainUnderTheSameName) {
    Texture* t = texture(solidImage(4, 4, kRed));
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 10, 10, kWhite));
    unsigned name = t->getName();
    EXPECT_TRUE(near(at(5, 5), kRed, 0));

    // The new picture also has another size, so replacing the old texels in place would not be
    // enough. setImage only marks the texture; the pixels travel at the next draw.
    ASSERT_TRUE(t->setImage(solidImage(8, 8, kGreen)));
    EXPECT_TRUE(t->needsUpload());
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 10, 10, kWhite));
    EXPECT_TRUE(near(at(5, 5), kGreen, 0));
    EXPECT_EQ(t->getName(), name);
}

TEST_F(GLRendererTest, TexturesOutliveTheRendererThatUploadedThem) {
    Texture* t = texture(solidImage(4, 4, kGreen));
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 10, 10, kWhite));
    // Dropped on its own line because assigning from make_unique alone would build the new
    // renderer while the old one still lived.
    m_renderer.reset();
    // A fresh renderer on the same context does not trust the old name and uploads again.
    m_renderer = std::make_unique<GLRenderer>(*m_context);
    m_renderer->setProjection(windowProjection({kSurfaceWidth, kSurfaceHeight}, ORIENTATION_PORTRAIT));
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 10, 10, kWhite));
    EXPECT_TRUE(near(at(5, 5), kGreen, 0));
    EXPECT_TRUE(glIsTexture(t->getName()));
}

TEST_F(GLRendererTest, ADestroyedTextureFreesItsName) {
    // Made without the texture helper, whose m_keep would hold it until TearDown and keep the name
    // in use.
    Texture* t = Texture::createWithImage(solidImage(2, 2, kRed));
    t->retain();
    frame();
    draw(t, BlendFunc::normal(), rect(0, 0, 10, 10, kWhite));
    GLuint name = t->getName();
    ASSERT_TRUE(glIsTexture(name));
    // Gives back the retain above; the pool may still hold the texture, so it has to be drained
    // before the name is checked.
    t->release();
    AutoreleasePool::drain();
    EXPECT_FALSE(glIsTexture(name));
}

// A custom draw that checks what it was promised and then leaves a mess behind, like a flash
// that switches texturing off and sets its own blend.
class MessyDraw : public DrawNode {
public:
    // The new node's first reference is handed to the pool, so a caller that does not retain it
    // can use it only until the next drain.
    static MessyDraw* create() {
        auto* n = new MessyDraw();
        n->autorelease();
        return n;
    }
    void draw() override {
        // Recorded before anything is changed, since this is the state that the renderer promises
        // a custom draw.
        texturing = glIsEnabled(GL_TEXTURE_2D);
        blending = glIsEnabled(GL_BLEND);
        arrays = glIsEnabled(GL_VERTEX_ARRAY) && glIsEnabled(GL_COLOR_ARRAY) &&
                 glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        glGetIntegerv(GL_BLEND_SRC, &blendSrc);
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        ++draws;

        // From here on, state that the next textured quad depends on is spoiled: texturing, colour
        // and coordinate arrays, blending and the bound texture.
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glBlendFunc(GL_ONE, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Its own strip: a white square in the node's space.
        const GLfloat strip[] = {0, 0, 10, 0, 0, 10, 10, 10};
        glColor4f(1, 1, 1, 1);
        // The array is local, which suffices because glDrawArrays reads it before returning.
        // Afterwards the pointer is stale, so the renderer must set its own before drawing again.
        glVertexPointer(2, GL_FLOAT, 0, strip);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Leaves both the matrix mode and the projection changed. Unless both are restored, later
        // quads would not land at their surface pixels.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
    }
    bool texturing = false, blending = false, arrays = false;
    GLint blendSrc = 0, blendDst = 0;
    GLfloat modelView[16] = {};
    int draws = 0;
};

TEST_F(GLRendererTest, CustomDrawGetsItsStateAndCannotLeakItIntoTheNext) {
    Texture* t = texture(solidImage(2, 2, {0, 0, 200, 255}));
    MessyDraw* node = MessyDraw::create();
    // No turning or scaling, just a move by (200, 300).
    AffineTransform world{1, 0, 0, 1, 200, 300};
    frame();
    // The previous call left additive blending and another texture bound.
    draw(t, BlendFunc::additive(), rect(0, 0, 5, 5, kWhite));
    m_renderer->drawCustom(*node, world);
    ASSERT_EQ(node->draws, 1);
    EXPECT_TRUE(node->texturing);
    EXPECT_TRUE(node->blending);
    EXPECT_TRUE(node->arrays);
    EXPECT_EQ(node->blendSrc, GL_SRC_ALPHA);
    EXPECT_EQ(node->blendDst, GL_ONE_MINUS_SRC_ALPHA);
    // GL stores matrices by column, so entries 12 and 13 are the x and y of the translation.
    EXPECT_FLOAT_EQ(node->modelView[12], 200);
    EXPECT_FLOAT_EQ(node->modelView[13], 300);
    EXPECT_FLOAT_EQ(node->modelView[0], 1);

    // A half-transparent textured quad next: blended, textured and coloured as asked.
    draw(nullptr, {1, 0}, rect(100, 100, 20, 20, {255, 255, 255, 255}));
    draw(t, BlendFunc::normal(), rect(100, 100, 20, 20, {255, 255, 255, 128}));
    // Alpha 128 over white: red and green keep 255 * 0.498 = 127, and blue gets 200 * 0.502 more,
    // 227. Lost texturing, blending or vertex colour would each give another result.
    EXPECT_TRUE(near(at(110, 110), {127, 127, 227, 255}));
    // The custom strip itself went through the projection and the world transform.
    EXPECT_TRUE(near(at(205, 305), kWhite, 0));
}

TEST_F(GLRendererTest, OffscreenPictureIsCompositedWithItsOpacity) {
    frame({0, 0, 255, 255});
    ASSERT_TRUE(m_renderer->beginOffscreen(1));
    // Refused while slot 1 is still open, and the refusal must not disturb the drawing into slot 1
    // that follows.
    EXPECT_FALSE(m_renderer->beginOffscreen(0)) << "one picture at a time";
    // The slot starts from the frame's clear colour; draw red into half of it.
    draw(nullptr, BlendFunc::normal(), rect(0, 0, 240, 854, kRed));
    m_renderer->endOffscreen();
    EXPECT_TRUE(near(at(100, 100), kBlue, 0)) << "drawing into the slot leaves the surface alone";
    m_renderer->compositeOffscreen(1, 128);
    // Opacity 128 mixes the red half over the blue surface: 255 * 0.502 = 128 red and 127 blue
    // remain. In the other half blue meets blue, so it stays as it was.
    EXPECT_TRUE(near(at(100, 100), {128, 0, 127, 255}));
    EXPECT_TRUE(near(at(400, 100), kBlue, 1));
    // No picture is open any more, so this refusal is about the slot number 2 itself.
    EXPECT_FALSE(m_renderer->beginOffscreen(2));
}

TEST_F(GLRendererTest, ScreenshotWritesThePngOfTheSurface) {
    frame({0, 0, 0, 255});
    // Covers the lower 427 of 854 rows, exactly half, so an upside-down file would swap the two
    // colours checked below.
    draw(nullptr, {1, 0}, rect(0, 0, 480, 427, {0, 255, 0, 255}));
    std::string path = std::string(MORVALIND_BINARY_DIR) + "/test-output/gl-screenshot.png";
    // Removes the file of an earlier run, which could otherwise pass for a new one.
    std::remove(path.c_str());
    ASSERT_TRUE(m_renderer->screenshot(path));
    Image image;
    ASSERT_TRUE(image.initWithFile(path));
    ASSERT_EQ(image.getWidth(), 480u);
    ASSERT_EQ(image.getHeight(), 854u);
    // Row 0 is the top of the surface: black there, green at the bottom.
    EXPECT_EQ(image.getData()[1], 0);
    // First pixel of the last row, 853; the 1 added picks its green channel out of four bytes.
    EXPECT_EQ(image.getData()[(853 * 480) * 4 + 1], 255);
}

}  // namespace
}  // namespace platform::test
