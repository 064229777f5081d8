// A stage line whose opacity lies outside 0..1: the backdrop still shows, fully opaque above the
// range and hidden below it, rather than an opacity byte that does not exist.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/world/InnerSphere.h"
#include "src/world/InnerSphereContainer.h"

namespace {

struct t_opacityCase {
    const char* text;
    float opacity;
    // The opacity scaled to a byte: 0.4 x 255 = 102, 1.0 gives 255 and 0.0 gives 0.
    int shown;  // the sprites' opacity byte
};

// GoogleTest finds this by argument lookup and names a failing row by its text, not its raw bytes.
void PrintTo(const t_opacityCase& c, std::ostream* os) {
    *os << c.text;
}

class InnerSphereContainerOpacity : public ::testing::TestWithParam<t_opacityCase> {
protected:
    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
        ZoruGlobal::m_batchNode01 = platform::SpriteSheet::create("normalBlend01.png", 300);
        // The global keeps a bare pointer, so the fixture holds its own reference until TearDown;
        // a failed load leaves null and takes none.
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->retain();
    }
    void TearDown() override {
        if (m_sphere != nullptr) m_sphere->release();
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->release();
        // Each case adds two layers to stage 59997 and expects exactly two back, so the container
        // must not outlive its case.
        delete InnerSphereContainer::m_instance;
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        ZoruGlobal::reset();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }

    std::string m_oldRoot;
    InnerSphere* m_sphere = nullptr;
};

TEST_P(InnerSphereContainerOpacity, AnOpacityOutsideTheRangeIsHeldToItsNearestEnd) {
    const t_opacityCase& c = GetParam();
    InnerSphereContainer* data = InnerSphereContainer::Instance();
    // The columns that matter here are the stage number first, then the picture, and the opacity
    // last. The floor line goes in before the ring line.
    std::vector<std::string> floor{"59997", "inner_floor_blue.pvr", "0", "1", "2.64", c.text};
    std::vector<std::string> ring{"59997", "ring_coral_01.png", "0", "1", "2.16", c.text};
    data->extrapolateData(floor);
    data->extrapolateData(ring);
    const std::vector<InnerDataDef>* layers = data->getLayers(59997);
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->size(), 2u);
    // The parsed value is already limited here, before a sprite exists, so a failure tells bad
    // reading from bad drawing.
    for (const InnerDataDef& layer : *layers) EXPECT_FLOAT_EQ(layer.m_opacity, c.opacity);

    m_sphere = InnerSphere::create();
    m_sphere->retain();
    m_sphere->init(59997, false);
    // One floor sprite plus twelve places for the single ring layer; both layers carry the same
    // opacity, so the loop expects one byte throughout.
    ASSERT_EQ(m_sphere->getSpriteList().size(), 13u) << "the floor and twelve rings";
    for (const t_spriteListing& l : m_sphere->getSpriteList())
        EXPECT_EQ(int(l.sprite->getOpacity()), c.shown) << "place " << l.index;
}

INSTANTIATE_TEST_SUITE_P(Opacities, InnerSphereContainerOpacity,
                         ::testing::Values(t_opacityCase{"0.4", 0.4f, 102}, t_opacityCase{"1.6", 1.0f, 255},
                                           t_opacityCase{"300", 1.0f, 255}, t_opacityCase{"-0.5", 0.0f, 0}));

}  // namespace
