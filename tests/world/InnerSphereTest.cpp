// The inner stage's backdrop: each zone's floor and tinted rings, the turning rings, the bonus
// planet's decorations and shells, and a stage that goes on without its data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/swarm/ConsumableManager.h"
#include "src/world/InnerSphere.h"
#include "src/world/InnerSphereContainer.h"
#include "tests/files/TempFolder.h"

namespace {

// Loads the sprite sheet the rings are drawn in, sets the device and asset folder, and puts the
// globals back afterwards. Derived fixtures steer it through the two virtual functions; both are
// read inside SetUp, so their answers must be ready before it runs.
class InnerSphereFixture : public ::testing::Test {
protected:
    virtual bool tablet() const { return false; }
    virtual std::string assetRoot() const { return MORVALIND_ASSET_DIR "/"; }

    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(assetRoot());
        // The device type has to be set before the sheet is loaded and before a sphere is built,
        // since both differ on a tablet.
        if (tablet()) DeviceUtil_setDeviceType(0);
        const std::string sheet = tablet() ? "normalBlend01-hd" : "normalBlend01";
        platform::FrameCache::instance().addSpriteFramesWithFile(sheet + ".plist");
        ZoruGlobal::m_batchNode01 = platform::SpriteSheet::create(sheet + ".png", 300);
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->retain();
    }
    void TearDown() override {
        // The sphere goes first, while the sheet that holds its rings is still retained; the pool
        // is drained before the caches are emptied, so pending releases happen while frames and
        // textures are still cached.
        if (m_sphere != nullptr) m_sphere->release();
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->release();
        delete InnerSphereContainer::m_instance;
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        ZoruGlobal::reset();
        DeviceUtil_reset();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }

    // Takes its own reference, which TearDown or the test gives back. Call it once per sphere: a
    // second call would overwrite m_sphere without releasing the first. Layers put in by hand must
    // be in the container before this call, as init builds the sprites from them.
    InnerSphere* build(int32_t stage, bool bonus) {
        m_sphere = InnerSphere::create();
        m_sphere->retain();
        m_sphere->init(stage, bonus);
        return m_sphere;
    }
    // Ring sprites carry their place, from 0 up, as index, while the floor has a negative one. The
    // pointers lead into the sphere's own list, so use them only while that sphere lives and its
    // list is unchanged.
    std::vector<const t_spriteListing*> rings() const {
        std::vector<const t_spriteListing*> out;
        for (const t_spriteListing& l : m_sphere->getSpriteList())
            if (l.index >= 0) out.push_back(&l);
        return out;
    }
    const t_spriteListing* floor() const {
        for (const t_spriteListing& l : m_sphere->getSpriteList())
            if (l.index < 0) return &l;
        return nullptr;
    }

    std::string m_oldRoot;
    InnerSphere* m_sphere = nullptr;
};

struct t_zone {
    int32_t stage;
    const char* floorPicture;
    platform::Color3B tint;
};

void PrintTo(const t_zone& z, std::ostream* os) {
    *os << z.stage;
}

// Uses WithParamInterface because the fixture already derives from Test, and TestWithParam would
// bring in a second Test base.
class InnerSphereZones : public InnerSphereFixture, public ::testing::WithParamInterface<t_zone> {};

TEST_P(InnerSphereZones, EachZoneShowsItsFloorAndRingsInItsColourOnTheRim) {
    const t_zone& z = GetParam();
    build(z.stage, false);
    const t_spriteListing* f = floor();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sprite->getTexture(), platform::TextureCache::instance().textureForKey(z.floorPicture));
    EXPECT_EQ(f->sprite->getParent(), m_sphere);
    const auto r = rings();
    ASSERT_GE(r.size(), 12u);
    // A zone may have several ring layers, and each fills the whole circle with twelve sprites, so
    // the count is checked as a multiple of 12.
    EXPECT_EQ(r.size() % 12, 0u);
    for (const t_spriteListing* l : r) {
        EXPECT_EQ(l->sprite->getParent(), ZoruGlobal::m_batchNode01);
        EXPECT_TRUE(l->sprite->isVisible());
        const platform::Color3B c = l->sprite->getColor();
        EXPECT_EQ(int(c.r), int(z.tint.r));
        EXPECT_EQ(int(c.g), int(z.tint.g));
        EXPECT_EQ(int(c.b), int(z.tint.b));
        // The rings stand on the rim of the stage (1056 = 400 x the floor's 2.64).
        const platform::Vec2 p = l->sprite->getPosition();
        EXPECT_NEAR(std::hypot(p.x, p.y), 1056.0f, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, InnerSphereZones,
                         ::testing::Values(t_zone{50000, "inner_floor_blue.pvr", {18, 192, 203}},
                                           t_zone{50002, "inner_floor_green.pvr", {18, 203, 90}},
                                           t_zone{50003, "inner_floor_orange.pvr", {203, 135, 18}},
                                           t_zone{50004, "inner_floor_purple.pvr", {221, 60, 184}}));

TEST_F(InnerSphereFixture, AStageWithoutLayersIsAnEmptyBackdrop) {
    build(59999, false);
    EXPECT_TRUE(m_sphere->getSpriteList().empty());
    EXPECT_EQ(InnerSphere::ringTint(59999).r, 255);
}

TEST_F(InnerSphereFixture, RingFramesCycleAroundTheRingInTheirOrder) {
    InnerDataDef base;
    base.m_name = "inner_floor_blue.pvr";
    base.m_scale = 2.64f;
    InnerDataDef ring;
    ring.m_name = "ring_coral_01.png";
    ring.m_extraFrames = {"ring_coral_02.png", "ring_coral_03.png"};
    ring.m_scale = 2.16f;
    InnerSphereContainer::Instance()->m_stages[59998] = {base, ring};
    build(59998, false);
    const auto r = rings();
    ASSERT_EQ(r.size(), 12u);
    const char* names[3] = {"ring_coral_01.png", "ring_coral_02.png", "ring_coral_03.png"};
    // Twelve places share three frames, so the order repeats four times: place 4 shows names[4 %
    // 3], the second frame, and place 11 the third.
    for (const t_spriteListing* l : r)
        EXPECT_EQ(l->sprite->getDisplayFrame(),
                  platform::FrameCache::instance().spriteFrameByName(names[l->index % 3]))
            << "place " << l->index;
}

TEST_F(InnerSphereFixture, TurningRingsMoveAlongTheRimAndRestartWhenTheClockWraps) {
    InnerDataDef base;
    base.m_name = "inner_floor_blue.pvr";
    base.m_scale = 2.64f;
    InnerDataDef turning;
    turning.m_name = "ring_bead_01.png";
    turning.m_rotationSpeed = 1;
    turning.m_rotationFactor = 2;
    turning.m_scale = 2.16f;
    InnerDataDef still = turning;
    still.m_rotationSpeed = 0;
    InnerSphereContainer::Instance()->m_stages[59997] = {base, turning, still};
    build(59997, false);
    m_sphere->updateAnimation(10);  // 20 degrees on
    for (const t_spriteListing* l : rings()) {
        const platform::Vec2 p = l->sprite->getPosition();
        // Rotation is negative and grows by 30 degrees a place. Ten seconds at speed 1 and factor
        // 2 add 20, so place 3 stands at -110 when turning and at -90 when still.
        const float expected = l->layer->m_rotationSpeed != 0 ? -(30.0f * l->index + 20) : -30.0f * l->index;
        EXPECT_NEAR(l->sprite->getRotation(), expected, 1e-3f);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1056.0f, 0.5f);
    }
    // The clock stands at 10 + 349.99 = 359.99 s, so the next 0.02 s carries it to 360.01. Only
    // the 0.01 s left over counts, which at factor 2 is 0.02 degrees; without the wrap place 0
    // would read about -720.02.
    m_sphere->updateAnimation(349.99f);
    m_sphere->updateAnimation(0.02f);  // past 360 s: the turn starts again from 0
    for (const t_spriteListing* l : rings()) {
        if (l->layer->m_rotationSpeed == 0) continue;
        EXPECT_NEAR(l->sprite->getRotation(), -(30.0f * l->index + 0.02f), 0.01f);
    }
}

TEST_F(InnerSphereFixture, TheBonusPlanetShowsItsRingsOnlyOnceTheJumpIsAllowed) {
    ZoruGlobal::m_bonusPlanetMode = true;
    InnerDataDef base;
    base.m_name = "inner_floor_bonus.pvr";
    base.m_scale = 2.64f;
    InnerDataDef turning;
    turning.m_name = "ring_lace_01.png";
    turning.m_rotationSpeed = 1;
    turning.m_scale = 2.16f;
    InnerDataDef still = turning;
    still.m_rotationSpeed = 0;
    InnerSphereContainer::Instance()->m_stages[59996] = {base, turning, still};
    build(59996, true);
    m_sphere->updateAnimation(1.0f / 60);
    for (const t_spriteListing* l : rings()) EXPECT_FALSE(l->sprite->isVisible());
    m_sphere->setRingShown(true);
    m_sphere->updateAnimation(1.0f / 60);
    for (const t_spriteListing* l : rings())
        EXPECT_EQ(l->sprite->isVisible(), l->layer->m_rotationSpeed != 0) << "a still ring stays hidden";
}

TEST_F(InnerSphereFixture, AnOpenShellStaysTwoSecondsFadesOverTheThirdAndGoes) {
    ZoruGlobal::m_bonusPlanetMode = true;
    build(50001, true);
    ASSERT_NE(m_sphere->getBonusSheet(), nullptr);
    const size_t decorations = m_sphere->getBonusSheet()->getChildrenCount();
    m_sphere->breakEgg(1, {120, -40});
    ASSERT_EQ(m_sphere->getBonusSheet()->getChildrenCount(), decorations + 1);
    platform::Sprite* shell = m_sphere->getBonusObjects().back().sprite;
    EXPECT_EQ(shell->getDisplayFrame(),
              platform::FrameCache::instance().spriteFrameByName("mb_egg_np_open.png"));
    // Keeps the shell alive past its removal, so that its missing parent can still be read; the
    // release at the end matches it.
    shell->retain();
    // 120 frames make 2 s with the shell still opaque. One frame of fading takes 255 / 60 = 4.25,
    // so the limit of 250 forgives a single frame of rounding in the summed time.
    for (int i = 0; i < 120; ++i) m_sphere->updateAnimation(1.0f / 60);
    EXPECT_GE(int(shell->getOpacity()), 250);
    // Thirty more frames reach 2.5 s, halfway through the fade: 255 x 0.5 = 127.5.
    for (int i = 0; i < 30; ++i) m_sphere->updateAnimation(1.0f / 60);
    EXPECT_NEAR(int(shell->getOpacity()), 127, 6);
    // 31 rather than 30 frames, 181 in all, so that rounding cannot leave the clock just short of
    // 3 s.
    for (int i = 0; i < 31; ++i) m_sphere->updateAnimation(1.0f / 60);
    EXPECT_EQ(shell->getParent(), nullptr);
    EXPECT_EQ(m_sphere->getBonusSheet()->getChildrenCount(), decorations);
    shell->release();
}

TEST_F(InnerSphereFixture, OpeningTheBonusCentreSwapsItsDecorationsAndReleasesTheKey) {
    ZoruGlobal::m_bonusPlanetMode = true;
    build(50001, true);
    ASSERT_EQ(m_sphere->getBonusObjects().size(), 2u) << "the star and the centre";
    const size_t items = ConsumableManager::getConsumableList().size();
    m_sphere->breakBonusEgg();
    int permanent = 0;
    for (const InnerSphere::t_backgroundObject& o : m_sphere->getBonusObjects()) {
        // Entries may stay in the list without a sprite, so the test counts sprites and not the
        // list's size.
        if (o.sprite == nullptr) continue;
        ++permanent;
        EXPECT_EQ(o.sprite->getDisplayFrame(),
                  platform::FrameCache::instance().spriteFrameByName("mb_center_open.png"));
    }
    EXPECT_EQ(permanent, 1);
    EXPECT_EQ(ConsumableManager::getConsumableList().size(), items + 1) << "the key is out";
    m_sphere->breakBonusEgg();  // once more: the open centre is replaced, nothing piles up
    permanent = 0;
    for (const InnerSphere::t_backgroundObject& o : m_sphere->getBonusObjects())
        permanent += o.sprite ? 1 : 0;
    EXPECT_EQ(permanent, 1);
    // The consumables are static and outlive the sphere; the key must not reach the next test.
    ConsumableManager::removeAll();
}

TEST_F(InnerSphereFixture, LeavingTheStageTakesItsRingsAndFloorPictureAway) {
    build(50000, false);
    ASSERT_GT(ZoruGlobal::m_batchNode01->getChildrenCount(), 0u);
    ASSERT_NE(platform::TextureCache::instance().textureForKey("inner_floor_blue.pvr"), nullptr);
    m_sphere->release();
    m_sphere = nullptr;
    // Autoreleased references from the build can hold objects until the pool is drained, so the
    // checks come after it.
    platform::AutoreleasePool::drain();
    EXPECT_EQ(ZoruGlobal::m_batchNode01->getChildrenCount(), 0u);
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("inner_floor_blue.pvr"), nullptr);
}

class InnerSphereTablet : public InnerSphereFixture {
protected:
    bool tablet() const override { return true; }
};

TEST_F(InnerSphereTablet, ATabletDrawsTheFloorFromItsDoubleSizeTwinAndTheRingsTwiceAsFar) {
    build(50000, false);
    const t_spriteListing* f = floor();
    ASSERT_NE(f, nullptr);
    platform::Texture* texture = f->sprite->getTexture();
    EXPECT_EQ(texture, platform::TextureCache::instance().textureForKey("inner_floor_blue-hd.pvr"));
    // Drawn at 2.64 it covers the tablet's stage edge, 2 x 1320.
    ASSERT_NE(texture, nullptr);
    // 2640 is the edge's distance from the centre, so the width to cover is 5280, which takes a
    // texture at least 5280 / 2.64 = 2000 pixels wide.
    EXPECT_GE(float(texture->getPixelsWide()) * 2.64f, 2 * 2640.0f);
    for (const t_spriteListing* l : rings()) {
        const platform::Vec2 p = l->sprite->getPosition();
        EXPECT_NEAR(std::hypot(p.x, p.y), 2112.0f, 1.0f);
    }
}

class DamagedInnerData : public InnerSphereFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string assetRoot() const override { return m_scratch; }
    // The folder must exist and be filled before the base SetUp runs, because that call asks
    // assetRoot() and loads the sheet from it.
    void SetUp() override {
        m_scratch = makeScratchFolder("innerdata");
        ASSERT_FALSE(m_scratch.empty());
        for (const char* f : {"normalBlend01.png", "normalBlend01.plist"})
            std::filesystem::copy_file(std::string(MORVALIND_ASSET_DIR "/") + f, m_scratch + f);
        // Null means no data file at all, while the empty string still creates an empty one. The
        // temporary stream closes at the end of the statement, so the text is written before
        // anything reads it.
        if (GetParam() != nullptr) std::ofstream(m_scratch + InnerSphereContainer::kFileName) << GetParam();
        InnerSphereFixture::SetUp();
    }
    void TearDown() override {
        InnerSphereFixture::TearDown();
        std::error_code ignored;
        // With an error code the removal reports failure without throwing, so a leftover folder
        // cannot fail the test.
        std::filesystem::remove_all(m_scratch, ignored);
    }
    std::string m_scratch;
};

TEST_P(DamagedInnerData, SaysSoOnceAndEveryStageIsAnEmptyBackdrop) {
    ::testing::internal::CaptureStdout();
    build(50000, false);
    m_sphere->updateAnimation(1.0f / 60);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m_sphere->getSpriteList().empty());
    // First and last match being equal rules out a second message, but is also true when there is
    // none, which is why the next check is needed.
    EXPECT_EQ(log.find("inner planet data : "), log.rfind("inner planet data : ")) << log;
    EXPECT_NE(log.find("inner planet data : "), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedInnerData,
                         ::testing::Values("garbage that is no table\n", "", nullptr));

}  // namespace
