// Stand-alone sprites: the quad each one submits (corners under the full transform, texture
// coordinates, colour), construction paths and frames.
#include <cmath>
#include <functional>

#include "platform/render/RecordingRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "tests/render/RenderTestSupport.h"

using namespace platform;
using rendertest::gradient;
using rendertest::loggedLines;

namespace {

// Draws sprites and small sprite trees into a recording renderer and compares the recorded quads
// with corners, texture coordinates and colours worked out by hand. A test arranges a sprite,
// often the shared 16 x 8 cut, passes it to drawnQuad or draw, and gives the result to the expect
// helpers. Other tests build sprites from textures, files, frames and a subclass. Corners are
// compared within a small tolerance, since rotation and skew leave rounding errors.
constexpr float kTol = 1e-4f;

struct t_corners {
    Vec2 bl, br, tl, tr;
};

// The names follow the same order as the pairs, or a failure would be blamed on the wrong corner.
// EXPECT lets the remaining corners report after one fails.
void expectCorners(const Quad& q, const t_corners& want) {
    const std::pair<const Vertex*, Vec2> pairs[] = {
        {&q.bl, want.bl}, {&q.br, want.br}, {&q.tl, want.tl}, {&q.tr, want.tr}};
    const char* names[] = {"bl", "br", "tl", "tr"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pairs[i].first->x, pairs[i].second.x, kTol) << names[i];
        EXPECT_NEAR(pairs[i].first->y, pairs[i].second.y, kTol) << names[i];
    }
}

// Sides are those of the drawn quad, not of the picture, so a flip in x makes left greater than
// right. Unflipped, top is smaller than bottom, because v grows downwards.
struct t_uv {
    float left, right, top, bottom;  // as the bl/br/tl/tr corners must carry them
};

void expectUv(const Quad& q, const t_uv& w) {
    EXPECT_FLOAT_EQ(q.bl.u, w.left);
    EXPECT_FLOAT_EQ(q.tl.u, w.left);
    EXPECT_FLOAT_EQ(q.br.u, w.right);
    EXPECT_FLOAT_EQ(q.tr.u, w.right);
    EXPECT_FLOAT_EQ(q.tl.v, w.top);
    EXPECT_FLOAT_EQ(q.tr.v, w.top);
    EXPECT_FLOAT_EQ(q.bl.v, w.bottom);
    EXPECT_FLOAT_EQ(q.br.v, w.bottom);
}

}  // namespace

class SpriteTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        texture = TextureCache::instance().addImage(gradient(64, 32), "t64x32");
        ASSERT_NE(texture, nullptr);
    }

    // Draws a node tree once and answers the recorded frame.
    RecordingRenderer& draw(Node* root) {
        renderer.beginFrame({});
        root->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer;
    }

    // The one quad a lone sprite drew.
    Quad drawnQuad(Sprite* sprite) {
        draw(sprite);
        auto calls = renderer.drawCalls();
        EXPECT_EQ(calls.size(), 1u);
        // An ASSERT macro cannot be used in a function that returns a Quad, so this line is what
        // keeps calls[0] from being read when nothing was drawn.
        if (calls.size() != 1) return {};
        EXPECT_EQ(calls[0]->quadCount, 1u);
        return renderer.quadsOf(*calls[0])[0];
    }

    // A 16 x 8 cut at (16, 8), centred at (100, 50).
    Sprite* cut() {
        // The rect is in texture pixels counted from the top left: u runs from 16 / 64 = 0.25 to
        // 32 / 64 = 0.5, and v from 8 / 32 = 0.25 to 16 / 32 = 0.5.
        Sprite* s = Sprite::createWithTexture(texture, Rect(16, 8, 16, 8));
        s->setPosition(100, 50);
        return s;
    }

    Texture* texture = nullptr;
    RecordingRenderer renderer;
};

// Corners keep their names through the transform: bl is where the sprite's own lower left lands,
// even if that is no longer lowest or leftmost. Rotated 90 clockwise, its offset (-8, -4) becomes
// (-4, 8), hence (96, 58). Skewed by 45, x gains the y offset, giving (-12, -4) and so (88, 46).
TEST_F(SpriteTest, QuadCornersFollowTheFullTransform) {
    struct t_case {
        const char* name;
        std::function<void(Sprite*)> arrange;
        t_corners want;
    } cases[] = {
        {"plain, anchor at the centre", [](Sprite*) {}, {{92, 46}, {108, 46}, {92, 54}, {108, 54}}},
        {"rotated 90 clockwise",
         [](Sprite* s) { s->setRotation(90); },
         {{96, 58}, {96, 42}, {104, 58}, {104, 42}}},
        {"negative scaleX mirrors",
         [](Sprite* s) { s->setScaleX(-1); },
         {{108, 46}, {92, 46}, {108, 54}, {92, 54}}},
        {"negative scaleY mirrors",
         [](Sprite* s) { s->setScaleY(-1); },
         {{92, 54}, {108, 54}, {92, 46}, {108, 46}}},
        {"scale 2", [](Sprite* s) { s->setScale(2); }, {{84, 42}, {116, 42}, {84, 58}, {116, 58}}},
        {"skewX 45", [](Sprite* s) { s->setSkewX(45); }, {{88, 46}, {104, 46}, {96, 54}, {112, 54}}},
        {"anchor at the lower left",
         [](Sprite* s) {
             s->setAnchorPoint({0, 0});
         },
         {{100, 50}, {116, 50}, {100, 58}, {116, 58}}},
        {"anchor outside the box",
         [](Sprite* s) {
             // This anchor lies 1.5 * 8 = 12 above the bottom edge, so the box runs from 50 - 12 =
             // 38 up to 46, wholly below the sprite's position.
             s->setAnchorPoint({0.5f, 1.5f});
         },
         {{92, 38}, {108, 38}, {92, 46}, {108, 46}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = cut();
        c.arrange(s);
        expectCorners(drawnQuad(s), c.want);
    }
}

// A flip swaps u or v between opposite corners and leaves the positions alone, unlike the negative
// scales above, which move the corners.
TEST_F(SpriteTest, FlipsSwapTextureCoordinatesNotCorners) {
    struct t_case {
        bool flipX, flipY;
        t_uv want;
    } cases[] = {
        {false, false, {0.25f, 0.5f, 0.25f, 0.5f}},
        {true, false, {0.5f, 0.25f, 0.25f, 0.5f}},
        {false, true, {0.25f, 0.5f, 0.5f, 0.25f}},
        {true, true, {0.5f, 0.25f, 0.5f, 0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        Sprite* s = cut();
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        EXPECT_EQ(s->isFlipX(), c.flipX);
        Quad q = drawnQuad(s);
        expectUv(q, c.want);
        expectCorners(q, {{92, 46}, {108, 46}, {92, 54}, {108, 54}});
    }
}

// Coordinates are not clamped to the picture: 128 / 64 and 64 / 32 both give 2, and a rect
// starting at y -16 gives v = -16 / 32 = -0.5.
TEST_F(SpriteTest, RectsBeyondTheTextureGiveCoordinatesBeyondOne) {
    struct t_case {
        const char* name;
        Rect rect;
        t_uv want;
    } cases[] = {
        {"overlay larger than the picture", {0, 0, 128, 64}, {0, 2, 0, 2}},
        {"scrolled backdrop", {32, -16, 64, 32}, {0.5f, 1.5f, -0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithTexture(texture, c.rect);
        EXPECT_EQ(s->getContentSize(), c.rect.size);
        expectUv(drawnQuad(s), c.want);
    }
}

TEST_F(SpriteTest, SettingTheRectMovesContentSizeAndCoordinates) {
    Sprite* s = Sprite::createWithTexture(texture);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A gauge keeps the top strip of its picture when its height shrinks.
    s->setTextureRect(Rect(0, 0, 64, 8));
    EXPECT_EQ(s->getContentSize(), Size(64, 8));
    // Only the bottom coordinate changes, to 8 / 32 = 0.25, so the picture is cropped and not
    // squashed.
    expectUv(drawnQuad(s), {0, 1, 0, 0.25f});
}

TEST_F(SpriteTest, VertexColourIsTintAndOpacityStraight) {
    Sprite* s = cut();
    s->setColor({100, 150, 200});
    s->setOpacity(77);
    Quad q = drawnQuad(s);
    // The channels stay as set and are not multiplied by the opacity; premultiplied, the red would
    // be about 100 * 77 / 255 = 30.
    for (const Vertex& v : {q.bl, q.br, q.tl, q.tr}) EXPECT_EQ(v.color, (Color4B{100, 150, 200, 77}));
    EXPECT_EQ(s->getOpacity(), 77);
}

TEST_F(SpriteTest, DrawsWithItsOwnTextureAndBlend) {
    Sprite* s = cut();
    s->setBlendFunc(BlendFunc::additive());
    draw(s);
    auto calls = renderer.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->texture, texture);
    EXPECT_EQ(calls[0]->blend, (BlendFunc{770, 1}));
}

TEST_F(SpriteTest, ChildSpritesDrawInTreeOrderWithTheParentsTransform) {
    Sprite* parent = cut();
    Sprite* below = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    Sprite* above = Sprite::createWithTexture(texture, Rect(0, 0, 2, 2));
    below->setPosition(0, 0);   // the parent's lower-left corner
    above->setPosition(16, 8);  // its upper-right corner
    // Children are added in the reverse of their drawing order, so the test fails if insertion
    // order wins over z. The one at -1 draws before the parent's own quad, the one at 10 after it.
    parent->addChild(above, 10);
    parent->addChild(below, -1);
    parent->setScale(2);
    draw(parent);
    auto calls = renderer.drawCalls();
    ASSERT_EQ(calls.size(), 3u);
    Quad first = renderer.quadsOf(*calls[0])[0], second = renderer.quadsOf(*calls[1])[0],
         third = renderer.quadsOf(*calls[2])[0];
    // Parent content box is (84, 42)..(116, 58) in the world.
    expectCorners(first, {{80, 38}, {88, 38}, {80, 46}, {88, 46}});
    expectCorners(second, {{84, 42}, {116, 42}, {84, 58}, {116, 58}});
    // The parent's scale doubles offsets and sizes alike: (16, 8) lands at 84 + 32 = 116 and 42 +
    // 16 = 58, and the 2 x 2 child reaches 2 each way from there.
    expectCorners(third, {{114, 56}, {118, 56}, {114, 60}, {118, 60}});
}

TEST_F(SpriteTest, HiddenAndEmptySpritesDrawNothing) {
    Sprite* hidden = cut();
    hidden->setVisible(false);
    draw(hidden);
    EXPECT_TRUE(renderer.drawCalls().empty());

    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    draw(empty);
    EXPECT_TRUE(renderer.drawCalls().empty());
}

TEST_F(SpriteTest, ConstructionFailuresAnswerNull) {
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr); }), 1);
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr); }), 1);
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(Sprite::create("no-such.png"), nullptr); }), 1);
}

TEST_F(SpriteTest, FromFileUsesTheCachedTexture) {
    ASSERT_TRUE(gradient(8, 4).writePng(path("pic.png")));
    Sprite* whole = Sprite::create("pic.png");
    // The rect is far larger than the 8 x 4 picture and is taken as given, so the content size
    // follows the rect and not the file.
    Sprite* part = Sprite::create("pic.png", Rect(0, 0, 320, 480));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(whole->getTexture(), TextureCache::instance().textureForKey("pic.png"));
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    EXPECT_EQ(whole->getContentSize(), Size(8, 4));
    EXPECT_EQ(part->getContentSize(), Size(320, 480));
}

TEST_F(SpriteTest, DisplayFrameSwitchesTextureAndRect) {
    Texture* other = TextureCache::instance().addImage(gradient(8, 8), "other");
    SpriteFrame* a = SpriteFrame::create(texture, Rect(0, 0, 16, 16));
    SpriteFrame* b = SpriteFrame::create(other, Rect(4, 4, 4, 4));
    Sprite* s = Sprite::createWithSpriteFrame(a);
    EXPECT_TRUE(s->isFrameDisplayed(a));
    s->setDisplayFrame(b);
    EXPECT_EQ(s->getDisplayFrame(), b);
    EXPECT_EQ(s->getTexture(), other);
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    EXPECT_TRUE(s->isFrameDisplayed(b));
    EXPECT_FALSE(s->isFrameDisplayed(a));
    // Frame b covers pixels 4 to 8 of an 8 x 8 texture, which is 0.5 to 1 both ways.
    expectUv(drawnQuad(s), {0.5f, 1, 0.5f, 1});
}

// A sprite subclass as the game writes them: its own constructor, an initialiser, update().
class Gem : public Sprite {
public:
    static Gem* create(Texture* t) {
        Gem* g = new Gem();
        // When initialising fails the object is not in the autorelease pool yet, so it has to be
        // deleted here. After autorelease a caller must retain it to keep it.
        if (!g->initWithTexture(t, Rect(0, 0, 4, 4))) {
            delete g;
            return nullptr;
        }
        g->autorelease();
        return g;
    }
    void update(float) override { setOpacity(getOpacity() / 2); }
};

TEST_F(SpriteTest, SubclassesInitialiseLikeSprites) {
    Gem* g = Gem::create(texture);
    ASSERT_NE(g, nullptr);
    g->update(0);
    // Opacity halves in whole numbers, 255 / 2 = 127, and the change must reach the drawn vertex.
    EXPECT_EQ(drawnQuad(g).tl.color.a, 127);
}
