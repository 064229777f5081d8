// A bundle without the planet field's picture: the field says so once, stands on an empty
// picture of its own that lives as long as the field, and the flight through it goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/world/PlanetDataContainer.h"
#include "tests/files/TempFolder.h"
#include "tests/world/PlanetMgrFixture.h"

namespace {

using planet_test::PlanetMgrFixture;

class MissingPlanetSheet : public PlanetMgrFixture {
protected:
    std::string assetRoot() const override { return m_scratch; }
    void SetUp() override {
        m_scratch = makeScratchFolder("planetsheet");
        ASSERT_FALSE(m_scratch.empty());
        for (const char* f : {PlanetDataContainer::kFileName, "fire.png"})
            std::filesystem::copy_file(std::string(MORVALIND_ASSET_DIR "/") + f, m_scratch + f);
        ::testing::internal::CaptureStdout();
        PlanetMgrFixture::SetUp();
        m_log = ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        PlanetMgrFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
    std::string m_scratch, m_log;
};

TEST_F(MissingPlanetSheet, TheFieldKeepsItsEmptyPictureAcrossFramesAndTheFlightGoesOn) {
    EXPECT_NE(m_log.find("planet : no sheet outerplanets.pvr"), std::string::npos) << m_log;
    auto* sheet = dynamic_cast<platform::SpriteSheet*>(m_root);
    ASSERT_NE(sheet, nullptr);
    // A frame ends: everything handed to the pool is let go. The sheet's picture must stay.
    platform::AutoreleasePool::drain();
    platform::Texture* picture = sheet->getTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->getReferenceCount(), 1u);
    EXPECT_EQ(picture->getPixelsWide(), 1u);
    EXPECT_EQ(picture->getPixelsHigh(), 1u);

    // Fly by a small planet of the layout and draw the field a few frames: it still pulls,
    // and whatever the field draws is bound to its own picture.
    const t_planetPlacement small = m_mgr->m_layout.back();
    platform::RecordingRenderer recorder;
    for (int f = 0; f < 3; ++f) {
        fly({small.x - 100 + 10.0f * f, small.y});
        recorder.beginFrame({0, 0, 0, 255});
        m_parent->visit(recorder, platform::AffineTransform::identity());
        recorder.endFrame();
        platform::AutoreleasePool::drain();
    }
    EXPECT_GT(m_mgr->getGravity().x, 0.0f);
    for (const platform::RecordingRenderer::t_call* call : recorder.drawCalls()) {
        if (call->kind == platform::RecordingRenderer::CALL_KIND::QUADS) {
            EXPECT_EQ(call->texture, picture);
        }
    }
    EXPECT_EQ(sheet->getTexture(), picture);
}

}  // namespace
