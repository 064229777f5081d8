// Sheets: one draw call for every sprite below them, in tree order, with the sheet's blend;
// membership rules and the reused quad buffer.
#include <functional>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "tests/render/RenderTestSupport.h"

using namespace platform;
using rendertest::gradient;
using rendertest::loggedLines;

// Builds small sprite trees in a sheet, draws them into a recording renderer and reads back the
// calls and quads. Most tests follow one path: tagged() puts an id in a sprite's red channel,
// draw() runs one whole frame, and drawnIds() turns the recorded quads back into ids grouped by
// call. That makes both the drawing order and the number of calls visible in one comparison. The
// fixture holds its own reference to the sheet, so a test may drain the autorelease pool or detach
// the sheet without losing it.
class SpriteSheetTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        texture = TextureCache::instance().addImage(gradient(64, 64), "sheet");
        otherTexture = TextureCache::instance().addImage(gradient(8, 8), "other");
        sheet = SpriteSheet::createWithTexture(texture);
        ASSERT_NE(sheet, nullptr);
        sheet->retain();
    }

    void TearDown() override {
        // The pointer is null when a test has already given up the sheet, or when SetUp failed to
        // create it. The release comes before the base TearDown, which empties the texture cache.
        if (sheet) sheet->release();
        RenderFixture::TearDown();
    }

    // A sprite whose red tint is its id, so drawn quads can be told apart.
    Sprite* tagged(uint8_t id) {
        Sprite* s = Sprite::createWithTexture(texture, Rect(0, 0, 8, 8));
        s->setColor({id, 0, 0});
        return s;
    }

    // Each call begins a new frame, so what the renderer reports afterwards belongs to this draw
    // alone.
    void draw(Node* root) {
        renderer.beginFrame({});
        root->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }

    // Ids of the quads of each draw call, in order.
    std::vector<std::vector<int>> drawnIds() {
        // One inner list per call: {{1, 2}} means a single call with two quads, {{1}, {2}} means
        // two calls.
        std::vector<std::vector<int>> out;
        for (const auto* call : renderer.drawCalls()) {
            out.emplace_back();
            for (const Quad& q : renderer.quadsOf(*call)) out.back().push_back(q.bl.color.r);
        }
        return out;
    }

    Texture* texture = nullptr;
    Texture* otherTexture = nullptr;
    SpriteSheet* sheet = nullptr;
    RecordingRenderer renderer;
};

// Children with negative z are drawn before their parent, the others after it. The sheet's own
// children go 5, 2, 3, 4, 1 by z. Sprite 3 expands to 6, 3, 7, 9, 8, because 9 sits under 8 but
// still inside 8's place above 3. Together that gives 5, 2, 6, 3, 7, 9, 8, 4, 1.
TEST_F(SpriteSheetTest, OneCallForAllSpritesIncludingNestedOnesInTreeOrder) {
    Sprite* s1 = tagged(1);
    Sprite* s2 = tagged(2);
    Sprite* s3 = tagged(3);
    Sprite* s4 = tagged(4);
    Sprite* s5 = tagged(5);
    sheet->addChild(s1, 3);
    sheet->addChild(s2, -1);
    sheet->addChild(s3, 0);
    sheet->addChild(s4, 0);  // equal z: later on top
    sheet->addChild(s5, -100);
    // Nested below s3: one under it, two over it (equal z in insertion order), one deeper.
    Sprite* n6 = tagged(6);
    Sprite* n7 = tagged(7);
    Sprite* n8 = tagged(8);
    Sprite* n9 = tagged(9);
    s3->addChild(n7, 10);
    s3->addChild(n6, -1);
    s3->addChild(n8, 10);
    n8->addChild(n9, -5);  // under n8, still over s3
    sheet->setBlendFunc(BlendFunc::additive());
    s1->setBlendFunc(BlendFunc::normal());  // a sprite's own blend does not matter in a sheet

    draw(sheet);
    auto calls = renderer.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->texture, texture);
    EXPECT_EQ(calls[0]->blend, BlendFunc::additive());
    EXPECT_EQ(drawnIds(), (std::vector<std::vector<int>>{{5, 2, 6, 3, 7, 9, 8, 4, 1}}));
    // Membership reaches sprites added two levels below a member, not only the sheet's direct
    // children.
    EXPECT_EQ(n9->getSpriteSheet(), sheet);

    // Reordering is seen on the next frame.
    sheet->reorderChild(s1, -200);
    // The new z of -200 is below sprite 5's -100, so sprite 1 moves from last to first and the
    // rest keep their order.
    draw(sheet);
    EXPECT_EQ(drawnIds(), (std::vector<std::vector<int>>{{1, 5, 2, 6, 3, 7, 9, 8, 4}}));
}

TEST_F(SpriteSheetTest, QuadsCarryTheWorldTransformOfEachSprite) {
    Node* root = Node::create();
    root->addChild(sheet);
    sheet->setPosition(100, 50);
    sheet->setScale(2);
    Sprite* outer = tagged(1);
    Sprite* inner = tagged(2);
    outer->setPosition(10, 0);
    outer->setRotation(90);
    outer->setFlipX(true);
    inner->setPosition(8, 8);
    inner->setScaleX(-1);
    sheet->addChild(outer);
    outer->addChild(inner);
    draw(root);
    const auto& quads = renderer.quads();
    ASSERT_EQ(quads.size(), 2u);
    for (auto [sprite, quad] : {std::pair{outer, quads[0]}, std::pair{inner, quads[1]}}) {
        // The expected quad comes from the sprite's own node-to-world transform, not from the
        // sheet's packing, so the two paths check each other.
        Quad want = sprite->quadWithTransform(sprite->nodeToWorldTransform());
        for (auto [got, exp] :
             {std::pair{quad.bl, want.bl}, {quad.br, want.br}, {quad.tl, want.tl}, {quad.tr, want.tr}}) {
            // Corners get a tolerance because the transforms may be multiplied in a different
            // order. Texture coordinates do not pass through a transform and must match exactly.
            EXPECT_NEAR(got.x, exp.x, 1e-4);
            EXPECT_NEAR(got.y, exp.y, 1e-4);
            EXPECT_EQ(got.u, exp.u);
            EXPECT_EQ(got.v, exp.v);
        }
    }
    // Spot check: outer's centre at sheet (10, 0) is world (120, 50).
    EXPECT_NEAR((quads[0].bl.x + quads[0].tr.x) / 2, 120, 1e-4);
    // The sheet's scale applies to the child's position: 50 + 2 * 0 here, as 100 + 2 * 10 gave 120
    // for x. The quarter turn is around the centre and leaves it in place.
    EXPECT_NEAR((quads[0].bl.y + quads[0].tr.y) / 2, 50, 1e-4);
    // The rect is 8 texels wide in a 64 texel picture, and 8 / 64 = 0.125. Without the flip the
    // left edge would be at 0.
    EXPECT_EQ(quads[0].bl.u, 0.125f);  // flipped: left edge shows the rect's right texels
}

// Sprite 3 is never hidden itself; it disappears because its parent is. The last part shows a
// visible sprite again but hides the sheet, so the empty result can only come from the sheet's own
// flag.
TEST_F(SpriteSheetTest, HiddenSpritesHideTheirSubtreeAndHiddenSheetsDrawNothing) {
    Sprite* a = tagged(1);
    Sprite* b = tagged(2);
    Sprite* c = tagged(3);
    sheet->addChild(a);
    sheet->addChild(b);
    b->addChild(c);
    b->setVisible(false);
    draw(sheet);
    EXPECT_EQ(drawnIds(), (std::vector<std::vector<int>>{{1}}));
    a->setVisible(false);
    draw(sheet);
    EXPECT_TRUE(renderer.drawCalls().empty());  // nothing to draw: no call at all
    a->setVisible(true);
    sheet->setVisible(false);
    draw(sheet);
    EXPECT_TRUE(renderer.drawCalls().empty());
}

TEST_F(SpriteSheetTest, OnlySpritesOnTheSheetsTextureAreAccepted) {
    Sprite* foreign = Sprite::createWithTexture(otherTexture);
    Sprite* carrier = tagged(1);
    // The carrier itself is on the right texture, so refusing it requires a look through its whole
    // subtree before it is added.
    carrier->addChild(Sprite::createWithTexture(otherTexture));  // a foreign grandchild
    Sprite* member = tagged(2);
    sheet->addChild(member);
    struct t_case {
        const char* name;
        std::function<void()> act;
        Node* parent;
        // Expected count after the refusal. The sheet keeps the 1 member added above and that
        // member keeps 0 children. The cases share both parents, so a sprite wrongly let in would
        // upset the later cases too.
        size_t children;
    } cases[] = {
        {"foreign sprite", [&] { sheet->addChild(foreign); }, sheet, 1},
        {"plain node", [&] { sheet->addChild(Node::create(), 0, 7); }, sheet, 1},
        {"foreign grandchild", [&] { sheet->addChild(carrier); }, sheet, 1},
        {"foreign child of a member", [&] { member->addChild(Sprite::createWithTexture(otherTexture)); },
         member, 0},
        {"plain node under a member", [&] { member->addChild(Node::create()); }, member, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refusal must log exactly one line, so neither silence nor a repeated message
        // passes.
        EXPECT_EQ(loggedLines(c.act), 1);
        EXPECT_EQ(c.parent->getChildrenCount(), c.children);
    }
    // A member refuses another picture, and keeps its own.
    EXPECT_EQ(loggedLines([&] { member->setTexture(otherTexture); }), 1);
    // A display frame brings its own texture, so it is a second way to change the picture and must
    // be refused as well.
    EXPECT_EQ(
        loggedLines([&] { member->setDisplayFrame(SpriteFrame::create(otherTexture, Rect(0, 0, 2, 2))); }),
        1);
    EXPECT_EQ(member->getTexture(), texture);
}

// A sprite with no texture cannot clash with the sheet's, so it may join. It adds no quad until a
// frame on the sheet's texture gives it something to draw.
TEST_F(SpriteSheetTest, ASpriteWithoutPictureJoinsAndDrawsOnceItHasOne) {
    Sprite* blank = Sprite::create();
    sheet->addChild(blank);
    ASSERT_EQ(sheet->getChildrenCount(), 1u);
    draw(sheet);
    EXPECT_TRUE(renderer.drawCalls().empty());
    blank->setDisplayFrame(SpriteFrame::create(texture, Rect(8, 8, 8, 8)));
    draw(sheet);
    EXPECT_EQ(renderer.quads().size(), 1u);
}

TEST_F(SpriteSheetTest, RemovedSpritesCanBeAddedAgainManyTimes) {
    Sprite* s = tagged(1);
    s->retain();
    Sprite* child = tagged(2);
    s->addChild(child);
    // Drops the references left over from creation. From here the test holds the only one to s,
    // and s the only one to its child, which is what the count of 1 in the loop relies on.
    AutoreleasePool::drain();
    for (int round = 0; round < 100; ++round) {
        // z cycles through -1, 0 and 1, so the sprite rejoins at different depths. The child came
        // with it, so membership must be set, and later cleared, for the whole subtree.
        sheet->addChild(s, round % 3 - 1, round);
        ASSERT_EQ(s->getSpriteSheet(), sheet);
        draw(sheet);
        ASSERT_EQ(drawnIds(), (std::vector<std::vector<int>>{{1, 2}}));
        // Odd rounds remove through the parent and even rounds through the sprite, so both ways
        // out are tested.
        if (round % 2) {
            sheet->removeChild(s, true);
        } else {
            s->removeFromParentAndCleanup(true);
        }
        ASSERT_EQ(s->getSpriteSheet(), nullptr);
        ASSERT_EQ(child->getSpriteSheet(), nullptr);
        // A reference leaked or dropped by either path shows up in the round where it happens.
        ASSERT_EQ(s->getReferenceCount(), 1u);
    }
    // Out of the sheet, it draws itself again (and its child): one call each.
    draw(s);
    EXPECT_EQ(drawnIds(), (std::vector<std::vector<int>>{{1}, {2}}));
    s->release();
}

TEST_F(SpriteSheetTest, SpritesOutlivingTheirSheetDrawOnTheirOwn) {
    Sprite* s = tagged(1);
    s->retain();
    sheet->addChild(s);
    // Without this the pool would still hold the sheet, and the release below would not destroy
    // it.
    AutoreleasePool::drain();
    sheet->release();  // the sheet goes; the sprite stays
    // Keeps TearDown from releasing the sheet a second time.
    sheet = nullptr;
    EXPECT_EQ(s->getSpriteSheet(), nullptr);
    EXPECT_EQ(s->getParent(), nullptr);
    draw(s);
    EXPECT_EQ(renderer.drawCalls().size(), 1u);
    s->release();
}

// Removing everything at once must clear membership just as removing one child does. The extra
// reference keeps the sprite alive to be asked afterwards.
TEST_F(SpriteSheetTest, RemovingAllChildrenReleasesMembership) {
    Sprite* s = tagged(1);
    s->retain();
    sheet->addChild(s);
    sheet->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(s->getSpriteSheet(), nullptr);
    EXPECT_EQ(sheet->getChildrenCount(), 0u);
    s->release();
}

TEST_F(SpriteSheetTest, TheQuadBufferIsReusedFrameAfterFrame) {
    for (int i = 0; i < 40; ++i) sheet->addChild(tagged(uint8_t(i)));
    draw(sheet);
    // Taken after the first draw, when the buffer already has room for all 40 quads. Later frames
    // only move sprites, so nothing should make it reallocate.
    const Quad* buffer = sheet->getQuads().data();
    for (int frame = 0; frame < 10; ++frame) {
        sheet->getChildren()[size_t(frame)]->setPosition(float(frame), 1);
        draw(sheet);
        EXPECT_EQ(sheet->getQuads().data(), buffer);
        EXPECT_EQ(sheet->getQuads().size(), 40u);
    }
}

// The loose sprite is added first but has z 1 against the sheet's 0, so the sheet's single call
// with two quads comes first.
TEST_F(SpriteSheetTest, SheetsAmongOtherNodesDrawInTreeOrder) {
    Node* root = Node::create();
    Sprite* loose = Sprite::createWithTexture(otherTexture);
    root->addChild(loose, 1);
    root->addChild(sheet, 0);
    sheet->addChild(tagged(1));
    sheet->addChild(tagged(2));
    draw(root);
    auto calls = renderer.drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->texture, texture);
    EXPECT_EQ(calls[0]->quadCount, 2u);
    EXPECT_EQ(calls[1]->texture, otherTexture);
}

TEST_F(SpriteSheetTest, CreatingFromAFileGoesThroughTheCache) {
    ASSERT_TRUE(gradient(4, 4).writePng(path("pack.png")));
    SpriteSheet* a = SpriteSheet::create("pack.png", 300);
    SpriteSheet* b = SpriteSheet::createWithTexture(a->getTexture());
    // The cache key is the name as passed in, not the full path in the scratch folder.
    EXPECT_EQ(a->getTexture(), TextureCache::instance().textureForKey("pack.png"));
    EXPECT_EQ(b->getTexture(), a->getTexture());
    // Failure is reported by a null result and one logged line, for a missing file as for a null
    // texture.
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(SpriteSheet::create("missing.png"), nullptr); }), 1);
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(SpriteSheet::createWithTexture(nullptr), nullptr); }), 1);
}

TEST_F(SpriteSheetTest, ATreeDrawsTheSameQuadsInASheetAsOnItsOwn) {
    // Rotation, skew, mirroring, flips, a camera and nesting on both sides of the parent.
    auto build = [&] {
        Sprite* top = tagged(1);
        top->setPosition(40, 30);
        top->setRotation(30);
        top->setSkewY(10);
        top->getCamera()->setCenterXYZ(3, -2, 0);
        Sprite* under = tagged(2);
        under->setScaleX(-1.5f);
        under->setFlipY(true);
        Sprite* over = Sprite::createWithTexture(texture, Rect(8, 0, 16, 4));
        over->setColor({3, 0, 0});
        over->setPosition(5, 7);
        over->setAnchorPoint({0, 1});
        over->setFlipX(true);
        top->addChild(under, -2);
        top->addChild(over, 4);
        return top;
    };
    // build() makes a new tree on each call, so the two draws share no sprites and nothing cached
    // by the first can help the second.
    Sprite* alone = build();
    draw(alone);
    // A copy, because the next draw starts a new frame in the same renderer.
    std::vector<Quad> standalone = renderer.quads();
    ASSERT_EQ(standalone.size(), 3u);

    sheet->addChild(build());
    draw(sheet);
    ASSERT_EQ(renderer.drawCalls().size(), 1u);
    const std::vector<Quad>& batched = renderer.quads();
    ASSERT_EQ(batched.size(), 3u);
    // Quads are compared by index, so order counts too: z -2, the parent, then z 4 gives ids 2, 1,
    // 3 both times. The colour check would reveal a swap.
    for (size_t i = 0; i < 3; ++i) {
        const Vertex* a[] = {&standalone[i].bl, &standalone[i].br, &standalone[i].tl, &standalone[i].tr};
        const Vertex* b[] = {&batched[i].bl, &batched[i].br, &batched[i].tl, &batched[i].tr};
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(a[c]->x, b[c]->x) << i << "/" << c;
            EXPECT_FLOAT_EQ(a[c]->y, b[c]->y) << i << "/" << c;
            EXPECT_EQ(a[c]->u, b[c]->u);
            EXPECT_EQ(a[c]->v, b[c]->v);
            EXPECT_EQ(a[c]->color, b[c]->color);
        }
    }
}
