// Strips drawn headless through the real GL backend: textured pixels from a texture that had no
// GL name when its renderer was built, the same picture after the context is lost, and a frame
// of the game's own strip textures written to a PNG to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/FlashEffect.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/SwarmRibbons.h"
#include "tests/gl/GLFixture.h"

namespace {

using platform::Color4B;
using platform::Rect;
using platform::Vec2;
using platform::test::near;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// 16 x 16: the left eight columns red, the right eight blue, repeating both ways.
platform::Image halves() {
    std::vector<Color4B> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px.push_back(x < 8 ? kRed : kBlue);
    return platform::test::imageOf(16, 16, px);
}

class SwarmRibbonsRender : public platform::test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        m_root = platform::Node::create();
        m_root->retain();
    }
    void TearDown() override {
        if (m_root) m_root->release();
        m_root = nullptr;
        ZoruGlobal::reset();
        GLFixture::TearDown();
    }
    void drawRoot() {
        frame();
        m_root->visit(*m_renderer, platform::AffineTransform::identity());
    }
    // A horizontal strip 16 points wide along y = 160 from x = 100 to x = 460.
    void submitBand(SwarmRibbons* ribbons) {
        const b2Vec2 points[] = {{100, 160}, {220, 160}, {340, 160}, {460, 160}};
        ribbons->add(Rect(0, 0, 16, 0), points, 4, 255, 255, 255, 255);
    }
    // Red on the band's left (below a line running to +x), blue on its right.
    void expectTexturedBand(const char* when) {
        for (float x : {130.0f, 280.0f, 430.0f}) {
            EXPECT_TRUE(near(pixelAtScenePoint(Vec2(x, 156)), kRed, 8)) << when << " x " << x;
            EXPECT_TRUE(near(pixelAtScenePoint(Vec2(x, 164)), kBlue, 8)) << when << " x " << x;
        }
        EXPECT_TRUE(near(pixelAtScenePoint(Vec2(280, 200)), {0, 0, 0, 255})) << when << ": off the band";
    }

    platform::Node* m_root = nullptr;
};

TEST_F(SwarmRibbonsRender, StripFromANeverUploadedTextureDrawsTextured) {
    platform::Texture* texture = this->texture(halves());
    texture->setTexParameters({platform::TexParams::kNearest, platform::TexParams::kNearest,
                               platform::TexParams::kRepeat, platform::TexParams::kRepeat});
    ASSERT_EQ(texture->getName(), 0u) << "the texture must not have a GL name yet";
    SwarmRibbons* ribbons = SwarmRibbons::create(texture);
    m_root->addChild(ribbons);
    submitBand(ribbons);
    drawRoot();
    expectTexturedBand("first frame");
    EXPECT_EQ(m_renderer->stats().drawCalls, 1u) << "all strips in one call";
}

TEST_F(SwarmRibbonsRender, StripsStayTexturedAfterTheContextIsLost) {
    platform::Texture* texture = this->texture(halves());
    texture->setTexParameters({platform::TexParams::kNearest, platform::TexParams::kNearest,
                               platform::TexParams::kRepeat, platform::TexParams::kRepeat});
    SwarmRibbons* ribbons = SwarmRibbons::create(texture);
    m_root->addChild(ribbons);
    submitBand(ribbons);
    drawRoot();
    expectTexturedBand("before");

    // The host destroys the surface and makes a new one; nothing hands the strips a new name.
    m_context.reset();
    m_context = platform::test::makeHeadless(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(m_context);
    m_renderer->contextRecreated(*m_context);
    m_renderer->reloadAll();
    submitBand(ribbons);
    drawRoot();
    expectTexturedBand("after the lost context");
}

// The game's own strip textures: a tail on "ribbon01", a bolt on "lighting1", a dart trail on
// "trail1" and the red flash over them, as one frame of the game layer draws them.
TEST_F(SwarmRibbonsRender, GameStripTexturesDrawTailsBoltsAndTrails) {
    ASSERT_TRUE(std::filesystem::exists(MORVALIND_ASSET_DIR "/ribbon01.plist")) << "build the assets target";
    platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    ASSERT_TRUE(platform::FrameCache::instance().addSpriteFramesWithFile("ribbon01.plist"));
    const platform::TexParams wrap{platform::TexParams::kLinear, platform::TexParams::kLinear,
                                   platform::TexParams::kRepeat, platform::TexParams::kRepeat};
    platform::TextureCache& cache = platform::TextureCache::instance();
    platform::Texture* ribbonTex = cache.addImage("ribbon01.png");
    platform::Texture* boltTex = cache.addImage("lighting1.png");
    platform::Texture* trailTex = cache.addImage("trail1.png");
    ASSERT_TRUE(ribbonTex && boltTex && trailTex);
    for (platform::Texture* t : {ribbonTex, boltTex, trailTex}) t->setTexParameters(wrap);

    SwarmRibbons* tails = SwarmRibbons::create(ribbonTex);
    SwarmRibbons* bolts = SwarmRibbons::create(boltTex);
    SwarmRibbons* trails = SwarmRibbons::create(trailTex);
    bolts->setAddictive(true);
    trails->setAddictive(true);
    FlashEffect* flash = FlashEffect::create();
    m_root->addChild(tails, 7);
    m_root->addChild(bolts, 11);
    m_root->addChild(trails, 11);
    m_root->addChild(flash, 12);

    // A wavy tail with the avatar's middle tail frame, a bolt and a fading dart trail.
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName("main_tail.png");
    ASSERT_NE(frame, nullptr);
    const platform::Rect tailRect = frame->getRectInPixels();
    std::vector<b2Vec2> tail;
    for (int i = 0; i < 24; ++i)
        tail.emplace_back(80.0f + 14.0f * float(i), 90.0f + 25.0f * std::sin(0.45f * float(i)));
    LightingEffectData bolt;
    LightingEffect::generateLighting({120, 250}, {480, 220}, 5, 60, &bolt);
    ASSERT_EQ(bolt.m_count, 33);
    std::vector<b2Vec2> dart;
    std::vector<Color4B> fade;
    for (int i = 0; i < 12; ++i) {
        dart.emplace_back(60.0f + 10.0f * float(i), 200.0f - 6.0f * float(i));
        fade.push_back({255, 255, 255, uint8_t(255 - 20 * i)});
    }
    const float f = ZoruGlobal::m_contentScaleFactor;
    auto submit = [&] {
        tails->add(tailRect, tail.data(), int(tail.size()), 255, 255, 255, 255);
        LightingEffect::draw(bolts, 255, &bolt);
        trails->add(Rect(0, 0, 16 * f, 8 * f), dart.data(), fade.data(), int(dart.size()));
    };

    submit();
    drawRoot();
    EXPECT_TRUE(m_renderer->screenshot(MORVALIND_ASSET_DIR "/../fx-shots/strips.png"));
    EXPECT_EQ(m_renderer->stats().drawCalls, 3u) << "one call per strip renderer";
    // Across the tail: its picture's coloured glow, which a plain white strip cannot show.
    int lit = 0, tinted = 0;
    const float half = tailRect.size.width / 2;
    for (float dy = -half; dy <= half; dy += 1) {
        const Color4B c = pixelAtScenePoint(Vec2(tail[10].x, tail[10].y + dy));
        lit += int(c.r) + c.g + c.b > 60;
        tinted += int(c.b) > int(c.r) + 40;
    }
    EXPECT_GT(lit, 3) << "tail missing";
    EXPECT_GT(tinted, 1) << "tail drawn untextured";

    submit();
    flash->trigger();
    drawRoot();
    EXPECT_TRUE(m_renderer->screenshot(MORVALIND_ASSET_DIR "/../fx-shots/strips-flash.png"));
    EXPECT_EQ(m_renderer->stats().drawCalls, 4u) << "three strip renderers and the flash";

    // The bolt outshines the flash; away from every strip only the flash's red is there.
    const Color4B onBolt = pixelAtScenePoint(Vec2(bolt.m_points[16].x, bolt.m_points[16].y));
    EXPECT_GT(int(onBolt.r) + onBolt.g + onBolt.b, 200) << "bolt missing";
    const Color4B empty = pixelAtScenePoint(Vec2(520, 40));
    EXPECT_GT(empty.r, 80);
    EXPECT_LT(empty.g, 40);
}

}  // namespace
