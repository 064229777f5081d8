// A sheet's quads, whichever way it builds them (a translated copy of each member's cached quad,
// the last frame's quads with only the moved members' corners rewritten, or the full transform of
// every sprite), are those the same sprites submit when drawn on their own: each test keeps twin
// trees, one in a sheet and one under a plain node, changes both alike and compares every frame.
// Texture coordinates and colours match exactly; corners to within rounding, since a sheet that
// only translates adds its translation last (the backend does) where a lone sprite adds it first.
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

namespace {

// A thousandth of a point: far below a pixel, far above the rounding of a few float sums of
// coordinates in the hundreds.
constexpr float kCornerTolerance = 1e-3f;

void expectSameQuads(const std::vector<Quad>& sheet, const std::vector<Quad>& alone) {
    ASSERT_EQ(sheet.size(), alone.size());
    for (size_t i = 0; i < sheet.size(); ++i) {
        const Vertex* a[] = {&sheet[i].bl, &sheet[i].br, &sheet[i].tl, &sheet[i].tr};
        const Vertex* b[] = {&alone[i].bl, &alone[i].br, &alone[i].tl, &alone[i].tr};
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a[c]->x, b[c]->x, kCornerTolerance) << "quad " << i << " corner " << c;
            EXPECT_NEAR(a[c]->y, b[c]->y, kCornerTolerance) << "quad " << i << " corner " << c;
            EXPECT_EQ(a[c]->u, b[c]->u) << "quad " << i << " corner " << c;
            EXPECT_EQ(a[c]->v, b[c]->v) << "quad " << i << " corner " << c;
            EXPECT_EQ(a[c]->color, b[c]->color) << "quad " << i << " corner " << c;
        }
    }
}

}  // namespace

class SheetPackingTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        texture = TextureCache::instance().addImage(gradient(64, 64), "pack");
        sheet = SpriteSheet::createWithTexture(texture);
        alone = Node::create();
        sheet->retain();
        alone->retain();
        sides[0] = sheet;
        sides[1] = alone;
    }

    void TearDown() override {
        sheet->release();
        alone->release();
        RenderFixture::TearDown();
    }

    // One sprite of each kind the sheet must get right, picked by `kind`.
    Sprite* make(int kind) {
        Sprite* s = Sprite::createWithTexture(texture, Rect(8, 4, 16, 8));
        s->setPosition(100.3f + 7 * float(kind), 50.7f - 3 * float(kind));
        const std::function<void(Sprite*)> kinds[] = {
            [](Sprite*) {},
            [](Sprite* s) {
                s->setRotation(30);
                s->setScale(1.5f);
            },
            [](Sprite* s) {
                s->setScaleX(-1);
                s->setFlipY(true);
            },
            [](Sprite* s) {
                s->setSkewX(20);
                s->setSkewY(-10);
            },
            [](Sprite* s) {
                s->setAnchorPoint({0, 1});
                s->setScaleY(-2);
            },
            [this](Sprite* s) {  // a trimmed frame: offset rect inside a larger box
                s->setDisplayFrame(
                    SpriteFrame::create(texture, Rect(32, 32, 10, 6), false, {1.5f, -2}, {14, 12}));
            },
            [](Sprite* s) {
                s->setColor({200, 10, 30});
                s->setOpacity(77);
                s->setFlipX(true);
            },
            [](Sprite* s) {
                s->setIgnoreAnchorPointForPosition(true);
                s->setRotation(-45);
            },
            [](Sprite* s) { s->setTextureRect(Rect(56, 60, 20, 9)); },  // beyond the picture
        };
        kinds[kind % 9](s);
        return s;
    }

    // Adds the same sprite to both sides; answers the twins (sheet's first).
    std::pair<Sprite*, Sprite*> addTwins(int kind, int z) {
        Sprite* a = make(kind);
        Sprite* b = make(kind);
        sheet->addChild(a, z);
        alone->addChild(b, z);
        return {a, b};
    }

    void fill(int count) {
        for (int k = 0; k < count; ++k) twins.push_back(addTwins(k, (k * 5) % 3 - 1));
        AutoreleasePool::drain();
    }

    std::vector<Quad> drawn(Node* root) {
        renderer.beginFrame({});
        root->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.quads();
    }

    void expectSameFrame() {
        std::vector<Quad> batched = drawn(sheet);
        EXPECT_LE(renderer.drawCalls().size(), 1u);
        expectSameQuads(batched, drawn(alone));
    }

    // Every member (on both sides) moved by a frame's step.
    void moveAll(int frame) {
        for (auto [a, b] : twins)
            for (Sprite* s : {a, b}) s->setPosition(s->getPosition() + Vec2(0.37f * float(frame), -1.1f));
    }

    Texture* texture = nullptr;
    SpriteSheet* sheet = nullptr;
    Node* alone = nullptr;
    Node* sides[2] = {};
    std::vector<std::pair<Sprite*, Sprite*>> twins;
    RecordingRenderer renderer;
};

TEST_F(SheetPackingTest, MovingSpritesMatchUnderEveryKindOfSheetPlacement) {
    struct t_case {
        const char* name;
        std::function<void(Node*, int frame)> place;
    } cases[] = {
        {"at the origin", [](Node*, int) {}},
        {"moved once", [](Node* n, int) { n->setPosition(30.25f, -12.5f); }},
        {"moving every frame", [](Node* n, int f) { n->setPosition(3.3f * float(f), 1.7f * float(f)); }},
        {"through a moved camera", [](Node* n, int) { n->getCamera()->setCenterXYZ(4.5f, -2.25f, 0); }},
        {"turned and scaled",
         [](Node* n, int) {
             n->setRotation(17);
             n->setScale(0.75f);
         }},
        {"mirrored", [](Node* n, int) { n->setScaleX(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->removeAllChildrenWithCleanup(true);
        alone->removeAllChildrenWithCleanup(true);
        twins.clear();
        for (Node* side : sides) {
            side->setPosition(0, 0);
            side->setRotation(0);
            side->setScale(1);
            if (side->hasCamera()) side->getCamera()->restore();
        }
        fill(18);
        for (int frame = 0; frame < 4; ++frame) {
            for (Node* side : sides) c.place(side, frame);
            expectSameFrame();
            moveAll(frame);
        }
    }
}

TEST_F(SheetPackingTest, AnyChangeToAMemberShowsOnTheNextFrame) {
    // (the parent, the member changed, another member)
    using Change = std::function<void(Node*, Sprite*, Sprite*)>;
    struct t_case {
        const char* name;
        Change change;
        bool gone = false;  // the member no longer exists afterwards
    } cases[] = {
        {"turned", [](Node*, Sprite* s, Sprite*) { s->setRotation(12); }},
        {"scaled", [](Node*, Sprite* s, Sprite*) { s->setScaleY(0.5f); }},
        {"skewed", [](Node*, Sprite* s, Sprite*) { s->setSkewY(8); }},
        {"anchored elsewhere",
         [](Node*, Sprite* s, Sprite*) {
             s->setAnchorPoint({1, 0.25f});
         }},
        {"another rect", [](Node*, Sprite* s, Sprite*) { s->setTextureRect(Rect(0, 0, 5, 30)); }},
        {"flipped", [](Node*, Sprite* s, Sprite*) { s->setFlipX(!s->isFlipX()); }},
        {"tinted",
         [](Node*, Sprite* s, Sprite*) {
             s->setColor({1, 2, 3});
         }},
        {"faded", [](Node*, Sprite* s, Sprite*) { s->setOpacity(9); }},
        {"hidden", [](Node*, Sprite* s, Sprite*) { s->setVisible(false); }},
        {"emptied", [](Node*, Sprite* s, Sprite*) { s->setTextureRect(Rect(0, 0, 0, 0)); }},
        {"given a child",
         [this](Node*, Sprite* s, Sprite*) {
             // Below a member that only translates, a turned child with a plain one of its own.
             Sprite* child = make(1);
             child->setPosition(3, 4);
             child->addChild(make(0), 2);
             s->addChild(child, -1);
         }},
        {"given a moved camera", [](Node*, Sprite* s, Sprite*) { s->getCamera()->setCenterXYZ(2, 1, 0); }},
        {"given an untouched camera", [](Node*, Sprite* s, Sprite*) { s->getCamera(); }},
        {"reordered", [](Node* p, Sprite* s, Sprite*) { p->reorderChild(s, 7); }},
        {"removed", [](Node* p, Sprite* s, Sprite*) { p->removeChild(s, true); }, true},
        {"deleted in the tree", [](Node*, Sprite* s, Sprite*) { delete s; }, true},
        {"joined by another", [this](Node* p, Sprite*, Sprite*) { p->addChild(make(6), 0); }},
        {"swapped with another by z",
         [](Node* p, Sprite* s, Sprite* o) {
             int z = s->getZOrder();
             p->reorderChild(s, o->getZOrder());
             p->reorderChild(o, z);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->removeAllChildrenWithCleanup(true);
        alone->removeAllChildrenWithCleanup(true);
        twins.clear();
        fill(6);
        expectSameFrame();
        moveAll(1);
        expectSameFrame();  // moves alone
        for (int side = 0; side < 2; ++side) {
            auto pick = [&](size_t i) { return side == 0 ? twins[i].first : twins[i].second; };
            c.change(sides[side], pick(5), pick(2));
        }
        if (c.gone) twins.erase(twins.begin() + 5);
        AutoreleasePool::drain();
        expectSameFrame();
        moveAll(2);
        expectSameFrame();
    }
}

TEST_F(SheetPackingTest, MembersThatDrawNothingCanMoveAndComeBack) {
    fill(5);
    auto [hiddenA, hiddenB] = twins[1];
    auto [blankA, blankB] = twins[3];
    for (Sprite* s : {hiddenA, hiddenB}) s->setVisible(false);
    for (Sprite* s : {blankA, blankB}) s->setTextureRect(Rect(0, 0, 0, 0));
    expectSameFrame();
    for (int frame = 0; frame < 3; ++frame) {
        moveAll(frame);
        expectSameFrame();
    }
    for (Sprite* s : {hiddenA, hiddenB}) s->setVisible(true);
    for (Sprite* s : {blankA, blankB}) s->setTextureRect(Rect(40, 40, 4, 4));
    moveAll(3);
    expectSameFrame();
    moveAll(4);
    expectSameFrame();
}

TEST_F(SheetPackingTest, ASpriteLeavingTheSheetNoLongerWritesIntoIt) {
    fill(4);
    expectSameFrame();
    Sprite* leaver = twins[0].first;
    leaver->retain();
    sheet->removeChild(leaver, true);
    alone->removeChild(twins[0].second, true);
    twins.erase(twins.begin());
    expectSameFrame();
    // Moving it after it left, then drawing it on its own, leaves the sheet's quads alone.
    std::vector<Quad> before(sheet->getQuads().begin(), sheet->getQuads().end());
    leaver->setPosition(-500, -500);
    expectSameFrame();
    expectSameQuads(std::vector<Quad>(sheet->getQuads().begin(), sheet->getQuads().end()), before);
    leaver->release();
}

TEST_F(SheetPackingTest, LongRunsOfMovesStayWithinRounding) {
    // Every move shifts a packed quad by the difference; a minute of steady motion in one
    // direction is where the rounding of those sums would pile up.
    fill(18);
    for (int frame = 0; frame < 3600; ++frame) {
        for (auto [a, b] : twins)
            for (Sprite* s : {a, b}) s->setPosition(s->getPosition() + Vec2(0.0731f, -0.0517f));
        if (frame % 97 == 0)
            expectSameFrame();
        else
            drawn(sheet);
    }
    expectSameFrame();
}

TEST_F(SheetPackingTest, AMovingCameraLeavesThePackedQuadsAlone) {
    fill(9);
    drawn(sheet);
    std::vector<Quad> before(sheet->getQuads().begin(), sheet->getQuads().end());
    for (int frame = 1; frame <= 5; ++frame) {
        for (Node* side : sides)
            side->getCamera()->setCenterXYZ(-6.5f * float(frame), 2.25f * float(frame), 0);
        expectSameFrame();
        // The sheet handed the backend the camera's translation; its own quads did not move.
        drawn(sheet);
        const RecordingRenderer::t_call& call = *renderer.drawCalls().front();
        EXPECT_EQ(call.offset.x, 6.5f * float(frame));
        EXPECT_EQ(call.offset.y, -2.25f * float(frame));
        expectSameQuads(std::vector<Quad>(sheet->getQuads().begin(), sheet->getQuads().end()), before);
    }
}

TEST_F(SheetPackingTest, AMemberThatOutgrowsTheQuadBufferLetsTheOthersGo) {
    // A sheet sized for two quads, packed with three plain members: their moves shift quads in
    // its buffer. When the last one gains children the buffer moves; the first two must no
    // longer write into the old one (the sanitizer build catches it if they do).
    sheet->release();
    sheet = SpriteSheet::createWithTexture(texture, 2);
    sheet->retain();
    sides[0] = sheet;
    for (int k = 0; k < 3; ++k) twins.push_back(addTwins(0, 0));
    AutoreleasePool::drain();
    expectSameFrame();
    for (Sprite* parent : {twins[2].first, twins[2].second})
        for (int c = 0; c < 40; ++c) {
            Sprite* child = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
            child->setPosition(float(c), 2);
            parent->addChild(child, c % 2 ? 1 : -1);
        }
    AutoreleasePool::drain();
    expectSameFrame();
    moveAll(1);
    expectSameFrame();
}
