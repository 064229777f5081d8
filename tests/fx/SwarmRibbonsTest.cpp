#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Image.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "tests/fx/FxFixture.h"

namespace {

using platform::RecordingRenderer;
using platform::Rect;

platform::Texture* makeTexture(unsigned w, unsigned h) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    return platform::Texture::createWithImage(platform::Image(w, h, std::move(px)));
}

std::vector<b2Vec2> line(int n, float step = 10) {
    std::vector<b2Vec2> p;
    for (int i = 0; i < n; ++i) p.emplace_back(step * float(i), 0);
    return p;
}

class SwarmRibbonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_texture = makeTexture(64, 128);
        m_texture->retain();
        m_ribbons = SwarmRibbons::create(m_texture);
        m_ribbons->retain();
    }
    void TearDown() override {
        m_ribbons->release();
        m_texture->release();
        platform::Director::instance().end();
        platform::AutoreleasePool::drain();
        ZoruGlobal::reset();
    }
    void draw(RecordingRenderer& r) {
        r.beginFrame({0, 0, 0, 255});
        m_ribbons->visit(r, platform::AffineTransform::identity());
        r.endFrame();
    }

    platform::Texture* m_texture = nullptr;
    SwarmRibbons* m_ribbons = nullptr;
};

float dist(b2Vec2 a, b2Vec2 b) {
    return (a - b).Length();
}

TEST_F(SwarmRibbonsTest, BandKeepsItsWidthAlongStraightLinesAndAcrossBends) {
    struct t_case {
        const char* name;
        std::vector<b2Vec2> points;
    };
    const std::vector<t_case> cases = {
        {"straight", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
        {"right angle", {{0, 0}, {10, 0}, {10, 10}}},
        {"zigzag", {{0, 0}, {10, 5}, {20, -5}, {30, 5}, {40, 0}}},
    };
    const float h = 4;
    for (const t_case& c : cases) {
        m_ribbons->calculatePoints(c.points.data(), int(c.points.size()), h);
        for (size_t i = 0; i < c.points.size(); ++i) {
            const b2Vec2 l = m_ribbons->leftPoint(int(i)), r = m_ribbons->rightPoint(int(i));
            EXPECT_NEAR(dist(l, c.points[i]), h, 1e-4) << c.name << " point " << i;
            EXPECT_NEAR(dist(r, c.points[i]), h, 1e-4) << c.name << " point " << i;
            // Left and right lie on opposite sides, through the point.
            EXPECT_NEAR(dist(l, r), 2 * h, 1e-4) << c.name << " point " << i;
        }
    }
    // At the right-angle bend the side points lie on the bisector of the two segments.
    m_ribbons->calculatePoints(cases[1].points.data(), 3, h);
    const b2Vec2 across = m_ribbons->leftPoint(1) - cases[1].points[1];
    EXPECT_NEAR(std::fabs(across.x), std::fabs(across.y), 1e-4);
}

// Tails at rest repeat points and bolts may double back; a direction of zero length must not turn
// into NaN corners, which would draw slivers across the screen or nothing at all.
TEST_F(SwarmRibbonsTest, RepeatedPointsAndUTurnsGiveFiniteCorners) {
    const std::vector<std::vector<b2Vec2>> cases = {
        {{5, 5}, {5, 5}},
        {{0, 0}, {0, 0}, {10, 0}, {10, 0}},
        {{0, 0}, {10, 0}, {0, 0}},
    };
    for (const auto& p : cases) {
        m_ribbons->add(Rect(0, 0, 8, 0), p.data(), int(p.size()), 255, 255, 255, 255);
    }
    ASSERT_EQ(m_ribbons->getStripCount(), 3);
    for (int i = 0; i < m_ribbons->getVertexTotal(); ++i) {
        EXPECT_TRUE(std::isfinite(m_ribbons->vertices()[i].x)) << i;
        EXPECT_TRUE(std::isfinite(m_ribbons->vertices()[i].y)) << i;
        EXPECT_TRUE(std::isfinite(m_ribbons->vertices()[i].v)) << i;
    }
}

TEST_F(SwarmRibbonsTest, TextureRunsAcrossFromTheRectAndAlongByDistance) {
    // rect: 16 px wide starting at u = 8 / 64; v starts at 32 / 128.
    const std::vector<b2Vec2> p = {{0, 0}, {30, 0}, {30, 40}};
    m_ribbons->add(Rect(8, 32, 16, 0), p.data(), 3, 10, 20, 30, 200);
    ASSERT_EQ(m_ribbons->getVertexTotal(), 6);
    const platform::Vertex* v = m_ribbons->vertices();
    const float expectedV[] = {32.0f / 128, (32.0f + 30) / 128, (32.0f + 70) / 128};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[2 * i].u, 8.0f / 64);
        EXPECT_FLOAT_EQ(v[2 * i + 1].u, 24.0f / 64);
        EXPECT_FLOAT_EQ(v[2 * i].v, expectedV[i]);
        EXPECT_FLOAT_EQ(v[2 * i + 1].v, expectedV[i]);
        EXPECT_EQ(v[2 * i].color, (platform::Color4B{10, 20, 30, 200}));
    }
    // The full strip width is the rect width.
    EXPECT_NEAR(std::hypot(v[0].x - v[1].x, v[0].y - v[1].y), 16, 1e-4);
}

TEST_F(SwarmRibbonsTest, EachPointKeepsItsOwnColour) {
    const std::vector<b2Vec2> p = line(3);
    const platform::Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
    m_ribbons->add(Rect(0, 0, 8, 0), p.data(), colours, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_ribbons->vertices()[2 * i].color, colours[i]);
        EXPECT_EQ(m_ribbons->vertices()[2 * i + 1].color, colours[i]);
    }
}

// What a frame accepts: strips beyond the strip count or the vertex room are refused with one
// line, strips of fewer than two points are skipped, and what fits is kept.
TEST_F(SwarmRibbonsTest, FrameLimitsRefuseWhatDoesNotFitAndKeepTheRest) {
    struct t_case {
        const char* name;
        std::vector<int> strips;  // point counts, in submission order
        int kept;
        int vertices;
        int loggedLines;
    };
    const int room = SwarmRibbons::kMaxVertices;
    const int most = SwarmRibbons::kMaxStrips;
    const std::vector<t_case> cases = {
        {"one point", {1}, 0, 0, 0},
        {"no points", {0}, 0, 0, 0},
        {"two points", {2}, 1, 4, 0},
        {"exactly full vertex room", {room / 2}, 1, room, 0},
        {"one point too many for the room", {room / 2 + 1}, 0, 0, 1},
        {"overflow refused, a later small strip still fits", {room / 2 - 2, 4, 2}, 2, room, 1},
        {"strip count", std::vector<int>(size_t(most) + 1, 2), most, 4 * most, 1},
    };
    for (const t_case& c : cases) {
        const std::string out = fx_test::printed([&] {
            for (int n : c.strips) {
                const std::vector<b2Vec2> p = line(std::max(n, 1));
                m_ribbons->add(Rect(0, 0, 8, 0), p.data(), n, 255, 255, 255, 255);
            }
        });
        EXPECT_EQ(m_ribbons->getStripCount(), c.kept) << c.name;
        EXPECT_EQ(m_ribbons->getVertexTotal(), c.vertices) << c.name;
        int lines = 0;
        for (char ch : out) lines += ch == '\n';
        EXPECT_EQ(lines, c.loggedLines) << c.name << ": " << out;
        RecordingRenderer r;
        draw(r);
    }
}

TEST_F(SwarmRibbonsTest, TooManyStripsLogsTheGameLine) {
    const std::vector<b2Vec2> p = line(2);
    for (int i = 0; i < SwarmRibbons::kMaxStrips; ++i)
        m_ribbons->add(Rect(0, 0, 8, 0), p.data(), 2, 1, 1, 1, 1);
    const std::string out =
        fx_test::printed([&] { m_ribbons->add(Rect(0, 0, 8, 0), p.data(), 2, 1, 1, 1, 1); });
    EXPECT_EQ(out.rfind("too many ribbons!: ", 0), 0u) << out;
}

// A stage at its busiest: the avatar's three tails (11 smoothed points grow to about 40) and
// 88 monster tails of five points smoothed to about 20, all in one frame.
TEST_F(SwarmRibbonsTest, AvatarAndEveryMonsterTailFitOneFrame) {
    const std::vector<b2Vec2> avatarTail = line(40, 3), monsterTail = line(20, 3);
    const std::string out = fx_test::printed([&] {
        for (int i = 0; i < 3; ++i)
            m_ribbons->add(Rect(0, 0, 16, 0), avatarTail.data(), 40, 255, 255, 255, 255);
        for (int i = 0; i < 88; ++i)
            m_ribbons->add(Rect(0, 0, 8, 0), monsterTail.data(), 20, 255, 255, 255, 255);
    });
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_EQ(m_ribbons->getStripCount(), 91);
}

TEST_F(SwarmRibbonsTest, AllStripsGoInOneRecordedCallAndShowForOneFrame) {
    const std::vector<b2Vec2> a = line(3), b = line(5);
    m_ribbons->setAddictive(true);
    m_ribbons->setPosition(100, 50);
    m_ribbons->add(Rect(0, 0, 8, 0), a.data(), 3, 255, 255, 255, 255);
    m_ribbons->add(Rect(0, 0, 8, 0), b.data(), 5, 255, 255, 255, 255);
    RecordingRenderer r;
    draw(r);
    ASSERT_EQ(r.countOf(RecordingRenderer::CALL_KIND::STRIPS), 1u);
    const auto calls = r.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->texture, m_texture);
    EXPECT_EQ(calls[0]->blend, platform::BlendFunc::additive());
    const auto lengths = r.stripLengthsOf(*calls[0]);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths[0], 6);
    EXPECT_EQ(lengths[1], 10);
    // In scene points: the node's position moves the strip.
    const auto vertices = r.stripVerticesOf(*calls[0]);
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_NEAR(vertices[0].x, 100, 1e-4);
    EXPECT_NEAR(vertices[0].y, 50 - 4, 1e-4);

    draw(r);
    EXPECT_EQ(r.countOf(RecordingRenderer::CALL_KIND::STRIPS), 0u) << "strips are submitted anew each frame";
}

TEST_F(SwarmRibbonsTest, NormalStripsBlendNormally) {
    const std::vector<b2Vec2> a = line(2);
    m_ribbons->add(Rect(0, 0, 8, 0), a.data(), 2, 255, 255, 255, 255);
    RecordingRenderer r;
    draw(r);
    ASSERT_EQ(r.drawCalls().size(), 1u);
    EXPECT_EQ(r.drawCalls()[0]->blend, platform::BlendFunc::normal());
}

// A renderer that is not drawn for a while (hidden during the flight) neither fills up with
// old strips nor shows them late: only the frame's own strips are drawn when it shows again.
TEST_F(SwarmRibbonsTest, HiddenRendererDropsStripsOfFramesItDidNotDraw) {
    const std::vector<b2Vec2> p = line(4);
    const std::string out = fx_test::printed([&] {
        for (int frame = 0; frame < 3 * SwarmRibbons::kMaxStrips; ++frame) {
            m_ribbons->add(Rect(0, 0, 8, 0), p.data(), 4, 255, 255, 255, 255);
            platform::Director::instance().mainLoop(1.0f / 60);
        }
    });
    EXPECT_TRUE(out.empty()) << out;
    m_ribbons->add(Rect(0, 0, 8, 0), p.data(), 4, 255, 255, 255, 255);
    RecordingRenderer r;
    draw(r);
    ASSERT_EQ(r.drawCalls().size(), 1u);
    EXPECT_EQ(r.stripLengthsOf(*r.drawCalls()[0]).size(), 1u);
}

// The dart-trail texture is held by nobody but its strip renderer; the zone change sweeps
// unused textures, and the strips must keep their picture.
TEST_F(SwarmRibbonsTest, StripRendererKeepsItsTextureThroughTheUnusedTextureSweep) {
    platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    platform::Texture* trail = platform::TextureCache::instance().addImage("trail1.png");
    ASSERT_NE(trail, nullptr);
    SwarmRibbons* ribbons = SwarmRibbons::create(trail);
    ribbons->retain();
    platform::TextureCache::instance().removeUnusedTextures();
    platform::AutoreleasePool::drain();
    ASSERT_EQ(platform::TextureCache::instance().textureForKey("trail1.png"), trail)
        << "the sweep freed the texture under its strip renderer";
    ASSERT_EQ(ribbons->getTexture(), trail);
    const std::vector<b2Vec2> p = line(3);
    ribbons->add(Rect(0, 0, 16, 0), p.data(), 3, 255, 255, 255, 255);
    RecordingRenderer r;
    r.beginFrame({0, 0, 0, 255});
    ribbons->visit(r, platform::AffineTransform::identity());
    ASSERT_EQ(r.drawCalls().size(), 1u);
    EXPECT_EQ(r.drawCalls()[0]->texture, trail);
    ribbons->release();
    platform::TextureCache::instance().removeAll();
}

}  // namespace
