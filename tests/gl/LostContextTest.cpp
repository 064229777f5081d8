// Losing the GL context: a new context, every texture back from its source, the same picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

// The asset root is process-wide state, so the fixture points it at a scratch directory of its own
// and puts the old one back afterwards. The test needs real files there because a texture loaded
// by name is reloaded from its file.
class LostContextTest : public GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // A skip raised inside the base SetUp returns only from that function, so it has to be
        // tested again here. Leaving now keeps m_dir empty, which tells TearDown that there is
        // nothing to restore.
        if (IsSkipped()) return;
        m_savedRoot = FileUtils::instance().getAssetRoot();
        // The process id keeps test processes that run side by side out of each other's files.
        m_dir = std::filesystem::temp_directory_path() / ("morvalind-gl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        FileUtils::instance().setAssetRoot(m_dir.string());
    }
    void TearDown() override {
        GLFixture::TearDown();
        if (!m_dir.empty()) {
            FileUtils::instance().setAssetRoot(m_savedRoot);
            std::filesystem::remove_all(m_dir);
        }
    }
    // Draws one complete frame over opaque black and returns its RGBA bytes, so two calls on an
    // unchanged tree can be compared directly.
    std::vector<uint8_t> drawAndRead(Node* root) {
        m_renderer->beginFrame({0, 0, 0, 255});
        root->visit(*m_renderer, AffineTransform::identity());
        m_renderer->endFrame();
        std::vector<uint8_t> rgba;
        int w, h;
        EXPECT_TRUE(m_renderer->readSurfacePixels(rgba, &w, &h));
        return rgba;
    }
    std::string m_savedRoot;
    std::filesystem::path m_dir;
};

TEST_F(LostContextTest, ReloadGivesTheSamePictureUnderTheSameNames) {
    std::vector<Color4B> texels;
    // Red runs 0, 2, ... 254 over the 128 texels, so no two are alike and a shifted or flipped
    // reload would show. Blue wraps modulo 256: i = 37 gives 259, stored as 3.
    for (int i = 0; i < 16 * 8; ++i) texels.push_back({uint8_t(i * 2), uint8_t(255 - i), uint8_t(i * 7), 255});
    ASSERT_TRUE(imageOf(16, 8, texels).writePng((m_dir / "sheet.png").string()));
    ASSERT_TRUE(solidImage(4, 4, {255, 128, 0, 255}).writePng((m_dir / "single.png").string()));

    Scene* scene = Scene::create();
    SpriteSheet* sheet = SpriteSheet::create("sheet.png");
    ASSERT_TRUE(sheet);
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(sheet->getTexture());
        s->setPosition(60.0f + 90 * i, 100);
        s->setScale(4);
        s->setRotation(15.0f * i);
        sheet->addChild(s);
    }
    scene->addChild(sheet);
    Sprite* single = Sprite::create("single.png");
    ASSERT_TRUE(single);
    single->setPosition(300, 250);
    single->setScale(10);
    scene->addChild(single);
    // A picture made in memory has no file: it comes back from the pixels it keeps.
    Sprite* made = Sprite::createWithTexture(texture(solidImage(2, 2, {10, 200, 90, 255})));
    made->setPosition(450, 250);
    made->setScale(12);
    scene->addChild(made);
    scene->retain();

    std::vector<uint8_t> before = drawAndRead(scene);
    unsigned sheetName = sheet->getTexture()->getName();
    unsigned singleName = single->getTexture()->getName();
    unsigned madeName = made->getTexture()->getName();
    // Zero is GL's "no texture", so comparing names later would mean little without a real one
    // here.
    ASSERT_NE(sheetName, 0u);

    int told = 0;
    unsigned seenByListener = 0;
    m_renderer->addReloadListener([&] {
        ++told;
        seenByListener = sheet->getTexture()->getName();
    });

    // The host destroys the surface and makes a new one.
    m_context.reset();
    m_context = makeHeadless(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(m_context);
    // The renderer outlives the context it was built on, so it must be handed the new one before
    // anything is reloaded or drawn.
    m_renderer->contextRecreated(*m_context);
    // Textures are counted, not sprites: the five sheet sprites share one, and the two single
    // sprites have one each.
    EXPECT_EQ(m_renderer->reloadAll(), 3u);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(seenByListener, sheet->getTexture()->getName()) << "listeners run after the upload";

    for (Texture* t : {sheet->getTexture(), single->getTexture(), made->getTexture()}) {
        EXPECT_FALSE(t->needsUpload());
        // glIsTexture asks the current context, so a name merely remembered by the Texture object
        // would not pass.
        EXPECT_TRUE(glIsTexture(t->getName()));
    }
    // Holders of the old names (strips drawing with a raw name) keep working.
    EXPECT_EQ(sheet->getTexture()->getName(), sheetName);
    EXPECT_EQ(single->getTexture()->getName(), singleName);
    EXPECT_EQ(made->getTexture()->getName(), madeName);

    std::vector<uint8_t> after = drawAndRead(scene);
    // Compared byte for byte with no tolerance. A plain == keeps a failure from printing two whole
    // surfaces of pixels.
    EXPECT_TRUE(before == after) << "the picture changed across the lost context";
    scene->release();
}

}  // namespace
}  // namespace platform::test
