/*
 * Tests the pool of sprites that play a short animation once and then hide. init builds 64 records
 * with hidden sprites in a batch node and loads the frames of all effects into one table. Starting
 * an effect moves a record from the inactive list to the active one, update advances the active
 * records, and a finished record goes back. The lists are static, so they carry over between tests
 * unless denit empties them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "tests/fx/FxFixture.h"

namespace {

using M = PlayOnceSpriteManager;

class PlayOnceSpriteManagerTest : public fx_test::FxFixture {
protected:
    void TearDown() override {
        // The pool goes before the base fixture takes down the sheet that its sprites are children
        // of.
        M::denit();
        FxFixture::TearDown();
    }
    static platform::SpriteFrame* frame(const char* name) {
        return platform::FrameCache::instance().spriteFrameByName(name);
    }
    // Counts through the batch node and not the manager's lists, so a sprite left showing by an
    // idle record is found too.
    static int visibleSprites() {
        int n = 0;
        for (platform::Node* child : ZoruGlobal::m_batchNode02->getChildren()) n += child->isVisible();
        return n;
    }
};

TEST_F(PlayOnceSpriteManagerTest, InitBuildsTheHiddenPoolOnceAndDenitWithoutInitDoesNothing) {
    M::denit();
    EXPECT_FALSE(M::initialized);
    M::init();
    // A second init must change nothing; building again would leave 128 sprites in the sheet.
    M::init();
    EXPECT_EQ(m_sheet->getChildrenCount(), 64u);
    EXPECT_EQ(M::m_inactivePOS.size(), 64u);
    // The eight effects have 6, 10, 6, 8, 6, 8, 8 and 8 frames, 60 together. They lie end to end
    // in one table, so checking the entries at 0 and 59 catches a missing or misplaced frame.
    EXPECT_EQ(M::m_totalFrame, 60);
    EXPECT_EQ(visibleSprites(), 0);
    EXPECT_EQ(M::m_animFrameAddictive[0], frame("hit_01.png"));
    EXPECT_EQ(M::m_animFrameAddictive[59], frame("darts_xpld_08.png"));
}

// Each effect: its first and last frames and how many updates it shows, by its speed.
TEST_F(PlayOnceSpriteManagerTest, EveryEffectPlaysItsFramesForItsLength) {
    struct t_case {
        const char* name;
        std::function<void()> start;
        const char* first;
        const char* last;
        int updates;
    };
    const b2Vec2 p(10, 20);
    // The update count is the number of frames times the updates per frame. The normal hit shows 6
    // frames for 3 updates each, 18 in all; the lightning hit shows 10 frames for 2 each, 20.
    const std::vector<t_case> cases = {
        {"normal hit", [&] { M::babyHitEffectNormal(p, 30); }, "hit_01.png", "hit_06.png", 18},
        {"lightning hit", [&] { M::babyHitEffectLighting(p, 30); }, "hit_light_01.png", "hit_light_10.png",
         20},
        {"baby dies", [&] { M::babyDies(p, 30); }, "baby_die_01.png", "baby_die_06.png", 18},
        {"ice hit", [&] { M::babyHitEffectIce(p, 30); }, "hit_ice_01.png", "hit_ice_08.png", 16},
        {"explosion", [&] { M::babyHitEffectExplosion(p); }, "hit_xpld_01.png", "hit_xpld_06.png", 12},
        {"shield", [&] { M::jellyShieldBreaking(p); }, "shield_pop_01.png", "shield_pop_08.png", 16},
        {"queen bullet", [&] { M::queenProjectileExplosion(p); }, "q_bullet_pop_01.png",
         "q_bullet_pop_08.png", 16},
        {"dart", [&] { M::dartsExplosion(p); }, "darts_xpld_01.png", "darts_xpld_08.png", 16},
    };
    M::init();
    for (const t_case& c : cases) {
        c.start();
        ASSERT_EQ(M::m_activePOS.size(), 1u) << c.name;
        // The sprite is kept by pointer because its record has left the active list by the time
        // the last checks run.
        platform::Sprite* sprite = M::m_activePOS[0]->m_sprite;
        EXPECT_TRUE(sprite->isVisible()) << c.name;
        EXPECT_EQ(sprite->getDisplayFrame(), frame(c.first)) << c.name;
        int shown = 0;
        platform::SpriteFrame* lastShown = nullptr;
        // The limit of 100 ends the loop if an effect never finishes, and the count check then
        // fails.
        while (!M::m_activePOS.empty() && shown < 100) {
            // The frame is read before the update, so the last value is what was on show when the
            // effect ended.
            lastShown = sprite->getDisplayFrame();
            M::update();
            ++shown;
        }
        EXPECT_EQ(shown, c.updates) << c.name;
        EXPECT_EQ(lastShown, frame(c.last)) << c.name;
        EXPECT_FALSE(sprite->isVisible()) << c.name;
    }
}

TEST_F(PlayOnceSpriteManagerTest, HalfSpeedShowsEachFrameForTwoUpdates) {
    M::init();
    M::dartsExplosion({0, 0});
    platform::Sprite* sprite = M::m_activePOS[0]->m_sprite;
    // At half a frame per update the first update reaches 0.5, which still shows frame 01, and the
    // second reaches 1, which shows 02.
    M::update();
    EXPECT_EQ(sprite->getDisplayFrame(), frame("darts_xpld_01.png"));
    M::update();
    EXPECT_EQ(sprite->getDisplayFrame(), frame("darts_xpld_02.png"));
}

TEST_F(PlayOnceSpriteManagerTest, EffectsStandAtTheirPositionTurnedAsAsked) {
    struct t_case {
        bool tablet;
        platform::Vec2 expected;
    };
    for (const t_case& c : {t_case{false, {30, -40}}, t_case{true, {60, -80}}}) {
        DeviceUtil_reset();
        if (c.tablet) DeviceUtil_setDeviceType(0);
        // The device type is set before the pool is built and the effect placed. On a tablet {30,
        // -40} becomes {60, -80}, while the angle is not scaled.
        M::init();
        M::babyDies({30, -40}, 75);
        platform::Sprite* sprite = M::m_activePOS.back()->m_sprite;
        EXPECT_EQ(sprite->getPosition().x, c.expected.x);
        EXPECT_EQ(sprite->getPosition().y, c.expected.y);
        EXPECT_EQ(sprite->getRotation(), 75);
        // The dying baby's picture turns about a point off its middle, while the shield uses the
        // centre. The anchor is therefore set per effect and cannot be left from an earlier one.
        EXPECT_EQ(sprite->getAnchorPoint().x, 0.7f);
        M::jellyShieldBreaking({0, 0});
        EXPECT_EQ(M::m_activePOS.back()->m_sprite->getAnchorPoint().x, 0.5f);
        // The pool is dropped so that the tablet pass builds its own.
        M::denit();
    }
}

TEST_F(PlayOnceSpriteManagerTest, NewEffectTakesTheRecordThatEndedLast) {
    M::init();
    M::babyHitEffectExplosion({0, 0});  // 12 updates
    M::dartsExplosion({0, 0});          // 16 updates
    PlayOnceSprite* longer = M::m_activePOS[1];
    // The explosion ends after 12 updates and the dart after 16, so the dart's record is the last
    // one returned. The inactive list works as a stack, and the next effect takes that record.
    for (int i = 0; i < 16; ++i) M::update();
    ASSERT_TRUE(M::m_activePOS.empty());
    M::babyDies({0, 0}, 0);
    EXPECT_EQ(M::m_activePOS[0], longer);
}

// More hits than the pool holds: the oldest effect is cut short for the newest, the pool is
// never overrun and the new effect starts at its first frame.
TEST_F(PlayOnceSpriteManagerTest, FullPoolHandsTheOldestEffectToTheNewOne) {
    M::init();
    // One effect per record uses up the whole pool, and the first one started stays at the front
    // of the active list.
    for (int i = 0; i < 64; ++i) M::babyHitEffectNormal({float(i), 0}, 0);
    ASSERT_TRUE(M::m_inactivePOS.empty());
    PlayOnceSprite* oldest = M::m_activePOS.front();
    // This update moves the oldest effect on a little, so the check for the dart's first frame
    // also shows that its progress was set back.
    M::update();
    M::dartsExplosion({500, 500});
    EXPECT_EQ(M::m_activePOS.size(), 64u);
    // A record that is taken over moves to the back of the list, which keeps the front the oldest
    // for the next request.
    EXPECT_EQ(M::m_activePOS.back(), oldest);
    EXPECT_EQ(oldest->m_sprite->getPosition().x, 500);
    EXPECT_EQ(oldest->m_sprite->getDisplayFrame(), frame("darts_xpld_01.png"));
    // Ten more requests on a full pool each take over a running record, so neither the lists nor
    // the sheet grow.
    for (int i = 0; i < 10; ++i) M::babyDies({0, 0}, 0);
    EXPECT_EQ(M::m_activePOS.size(), 64u);
    EXPECT_EQ(m_sheet->getChildrenCount(), 64u);
    EXPECT_EQ(visibleSprites(), 64);
}

// The end of a run releases every sprite of the pool, idle ones too, and a new run builds a
// fresh pool.
TEST_F(PlayOnceSpriteManagerTest, DenitReleasesRunningAndIdleSprites) {
    M::init();
    // Draining first drops the references left by creating the sprites, so the counts below show
    // just what the pool and the test hold.
    platform::AutoreleasePool::drain();
    M::dartsExplosion({0, 0});
    std::vector<platform::Sprite*> held;
    for (PlayOnceSprite* r : M::m_activePOS) held.push_back(r->m_sprite);
    for (PlayOnceSprite* r : M::m_inactivePOS) held.push_back(r->m_sprite);
    // The test's own reference keeps the sprites readable after denit. If pool and sheet both let
    // go, exactly this one is left.
    for (platform::Sprite* s : held) s->retain();
    M::denit();
    EXPECT_FALSE(M::initialized);
    EXPECT_TRUE(M::m_activePOS.empty());
    EXPECT_TRUE(M::m_inactivePOS.empty());
    EXPECT_EQ(M::m_totalFrame, 0);
    EXPECT_EQ(m_sheet->getChildrenCount(), 0u);
    for (platform::Sprite* s : held) {
        EXPECT_EQ(s->getParent(), nullptr);
        EXPECT_EQ(s->getReferenceCount(), 1u) << "the pool still holds a sprite";
        s->release();
    }
    // A new init after denit must build again, which it would skip if the initialized flag had
    // stayed set.
    M::init();
    EXPECT_EQ(m_sheet->getChildrenCount(), 64u);
}

TEST_F(PlayOnceSpriteManagerTest, EffectsBeforeInitAreIgnored) {
    M::denit();
    M::dartsExplosion({0, 0});
    // Without a pool, neither starting an effect nor updating may touch a record.
    M::update();
    EXPECT_TRUE(M::m_activePOS.empty());
}

}  // namespace
