// Ambient bubbles of an inner stage: never more than 21, never beyond the stage disc, sliding
// against the camera in two depths, still until the stage is played.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/world/EnvironmentalEffect.h"
#include "src/world/Player.h"

namespace {

// Drives the effect by hand, with its own camera and sheet instead of a running game scene. SetUp
// only creates the effect; each test calls init with its own camera, player and planet number.
class EnvironmentalEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is process-wide, so the old one is kept and put back at the end of
        // TearDown.
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
        ZoruGlobal::m_batchNode03 = platform::SpriteSheet::create("normalBlend01.png", 300);
        // create hands out an autoreleased object; this retain keeps the sheet alive until
        // TearDown releases it.
        ZoruGlobal::m_batchNode03->retain();
        Util::setFixedSeed(3);
        m_camera = platform::Camera::create();
        m_camera->retain();
        m_player = Player::Instance();
        m_effect = EnvironmentalEffect::create();
        m_effect->retain();
    }
    void TearDown() override {
        // onExit comes first because it takes the bubbles off the sheet, which must still exist
        // then.
        m_effect->onExit();
        m_effect->release();
        delete Player::m_instance;
        m_camera->release();
        // The sheet is released through the global pointer, so this has to come before
        // ZoruGlobal::reset.
        ZoruGlobal::m_batchNode03->release();
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        Util::clearFixedSeed();
        ZoruGlobal::reset();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }
    void lookAt(float x, float y) { m_camera->setCenterXYZ(x, y, 0); }

    std::string m_oldRoot;
    platform::Camera* m_camera = nullptr;
    Player* m_player = nullptr;
    EnvironmentalEffect* m_effect = nullptr;
};

TEST_F(EnvironmentalEffectTest, NothingHappensWithoutACameraAndAPlayer) {
    // Each init leaves out one of the two, so each missing argument is checked separately.
    m_effect->init(nullptr, m_player, 10000);
    EXPECT_TRUE(m_effect->getSlots().empty());
    m_effect->init(m_camera, nullptr, 10000);
    EXPECT_TRUE(m_effect->getSlots().empty());
}

TEST_F(EnvironmentalEffectTest, BubblesStayInsideTheStageAndNeverExceedTwentyOne) {
    m_effect->init(m_camera, m_player, 10002);
    ASSERT_EQ(m_effect->getSlots().size(), 10u);
    m_effect->setActive(true);
    const platform::Size win = platform::Director::instance().getWinSize();
    // Sweep the camera over the whole stage and beyond its edge.
    for (float y = -1500; y <= 1500; y += 90)
        for (float x = -1500; x <= 1500; x += 130) {
            lookAt(x, y);
            m_effect->updateSystem(1.0f / 60);
            ASSERT_LE(m_effect->getBubbles().size(), 21u);
        }
    // The sweep ends at (1490, 1470), about 2093 from the centre and well outside the disc, yet
    // the list must still be full. The exact count also shows that the limit was really reached
    // during the sweep.
    ASSERT_EQ(m_effect->getBubbles().size(), 21u);
    for (const t_enviroBubbleData* b : m_effect->getBubbles()) {
        EXPECT_LT(b->position.Length(), 1056.0f) << "a bubble outside the stage";
        const int slot = int(b->slotIndex);
        const t_enviroBubbleDataExtra& s = m_effect->getSlots()[size_t(slot)];
        // A slot's pattern repeats once per screen, and the tile numbers say which repeat this is.
        // In a window 480 wide, slot x 100 in tile -1 gives 100 - 480 = -380.
        EXPECT_FLOAT_EQ(b->position.x, s.x + b->tileX * win.width);
        EXPECT_FLOAT_EQ(b->position.y, s.y + b->tileY * win.height);
        EXPECT_EQ(b->sprite->getDisplayFrame(),
                  platform::FrameCache::instance().spriteFrameByName(s.layer == 0 ? "jelly_green_bg.png"
                                                                                  : "jelly_green_fg.png"));
    }
}

TEST_F(EnvironmentalEffectTest, TheTwoDepthsSlideAgainstTheCameraAndAgreeAtTheCentre) {
    EXPECT_EQ(EnvironmentalEffect::parallaxOffset(0, 0, 0).Length(), 0.0f);
    EXPECT_EQ(EnvironmentalEffect::parallaxOffset(1, 0, 0).Length(), 0.0f);
    // Layer 0 shifts by the camera centre divided by 6.6 (660 gives 100), layer 1 by a quarter of
    // that (25).
    const b2Vec2 back = EnvironmentalEffect::parallaxOffset(0, 660, -330);
    const b2Vec2 front = EnvironmentalEffect::parallaxOffset(1, 660, -330);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, -50);
    EXPECT_FLOAT_EQ(front.x, 25);
    EXPECT_FLOAT_EQ(front.y, -12.5f);
    m_effect->init(m_camera, m_player, 10000);
    m_effect->setActive(true);
    lookAt(660, -330);
    m_effect->updateSystem(1.0f / 60);
    // The second step, with the camera still, takes bubbles that appeared in the first through an
    // update too.
    m_effect->updateSystem(1.0f / 60);
    ASSERT_FALSE(m_effect->getBubbles().empty());
    for (const t_enviroBubbleData* b : m_effect->getBubbles()) {
        const b2Vec2 shift = b->layer == 0 ? back : front;
        // The stored position stays unshifted and only the sprite moves: at x 700 it is drawn at
        // 600 in layer 0 and at 675 in layer 1.
        EXPECT_NEAR(b->sprite->getPosition().x, b->position.x - shift.x, 1e-3f);
        EXPECT_NEAR(b->sprite->getPosition().y, b->position.y - shift.y, 1e-3f);
    }
}

TEST_F(EnvironmentalEffectTest, OutsideInnerPlayNothingMovesOrAppears) {
    m_effect->init(m_camera, m_player, 10003);
    m_effect->setActive(true);
    m_effect->updateSystem(1.0f / 60);
    const size_t shown = m_effect->getBubbles().size();
    // Without a bubble, front() below would be undefined.
    ASSERT_GT(shown, 0u);
    const platform::Vec2 p = m_effect->getBubbles().front()->sprite->getPosition();
    const float scale = m_effect->getBubbles().front()->sprite->getScale();
    m_effect->setActive(false);
    // While active, this x of 400 would mean a shift of about 60.6 in layer 0 or 15.2 in layer 1,
    // so a sprite that still followed the camera would show it.
    lookAt(400, 300);
    for (int i = 0; i < 30; ++i) m_effect->updateSystem(1.0f / 60);
    EXPECT_EQ(m_effect->getBubbles().size(), shown);
    EXPECT_EQ(m_effect->getBubbles().front()->sprite->getPosition().x, p.x);
    EXPECT_EQ(m_effect->getBubbles().front()->sprite->getScale(), scale);
}

TEST_F(EnvironmentalEffectTest, LeavingTheStageTakesTheBubblesOffTheSheet) {
    m_effect->init(m_camera, m_player, 10004);
    m_effect->setActive(true);
    m_effect->updateSystem(1.0f / 60);
    ASSERT_GT(ZoruGlobal::m_batchNode03->getChildrenCount(), 0u);
    // TearDown calls onExit again after this, so a second call must do no harm.
    m_effect->onExit();
    EXPECT_EQ(ZoruGlobal::m_batchNode03->getChildrenCount(), 0u);
}

}  // namespace
