/*
 * Drives the scripted effects through AnimatedQuadManager's static list, one update per frame, and
 * checks how long they live and what their sprites show. A test news an effect and hands it to
 * add; from then on the manager deletes it, so a raw pointer kept by the test is good only until
 * the update after the effect's life reaches zero. Two small quads defined here, one that ends
 * itself and one that adds another, probe how the manager walks its list. The list and the sheet
 * globals outlive a test, so TearDown has to empty them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/fx/AnimatedQuad.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/EggBreaking.h"
#include "src/fx/JumpReadyUIEffect.h"
#include "src/fx/PowerNetWave.h"
#include "src/fx/PowerWave.h"
#include "src/fx/StarSparkling.h"
#include "src/fx/TailPowerBounce.h"
#include "tests/fx/FxFixture.h"

namespace {

class AnimatedQuadTest : public fx_test::FxFixture {
protected:
    // The quads go first: deleting one takes its sprites out of their sheet, and the base TearDown
    // releases the sheets and resets the globals that point at them.
    void TearDown() override {
        AnimatedQuadManager::denit();
        delete SoundMgr::m_instance;
        platform::AudioPlayer::instance().shutdown();
        FxFixture::TearDown();
    }
    // Manager updates until the list is empty (at most limit); answers how many it took.
    static int updatesUntilGone(int limit = 500) {
        int n = 0;
        // The limit turns an effect that never ends into a wrong count instead of a hang. It must
        // stay above the longest life in use, the net's 100 updates plus the one that deletes it.
        while (!AnimatedQuadManager::m_quadList.empty() && n < limit) {
            AnimatedQuadManager::update();
            ++n;
        }
        return n;
    }
};

// Every scripted effect runs its course and is deleted on the manager update after its last,
// taking its sprites out of their sheet.
TEST_F(AnimatedQuadTest, EachEffectLastsItsFramesThenLeavesItsSheet) {
    struct t_case {
        const char* name;
        // A factory rather than a finished quad, because most cases share m_batchNode02: built up
        // front, their sprites would be in the sheet together and spoil the per-effect counts.
        std::function<AnimatedQuad*()> make;
        platform::SpriteSheet** sheet;
        size_t sprites;
        int updates;
    };
    const std::vector<t_case> cases = {
        {"shell", [] { return new EggBreaking(10, 10); }, &ZoruGlobal::m_batchNode02, 1, 8},
        {"shock wave", [] { return new PowerWave(10, 10); }, &ZoruGlobal::m_batchNode02, 1, 76},
        {"net", [] { return new PowerNetWave(10, 10); }, &ZoruGlobal::m_batchNode02, 12, 100},
        {"star",
         [] {
             return new StarSparkling(10, 10, {255, 200, 0});
         },
         &ZoruGlobal::m_batchNode02, 1, 40},
        {"tail bounce", [] { return new TailPowerBounce(10, 10); }, &ZoruGlobal::m_batchNode02, 1, 20},
        {"mace bounce", [] { return new TailPowerBounce2(10, 10); }, &ZoruGlobal::m_batchNode02, 1, 20},
        {"jump ready", [] { return new JumpReadyUIEffect(0, 160); }, &ZoruGlobal::m_uiAdd001, 1, 63},
    };
    for (const t_case& c : cases) {
        AnimatedQuadManager::add(c.make());
        EXPECT_EQ((*c.sheet)->getChildrenCount(), c.sprites) << c.name << ": its sprites are in its sheet";
        // One more than the effect's own updates, since the manager deletes a quad on the pass
        // after its life runs out: the shell's 8 updates give 9.
        EXPECT_EQ(updatesUntilGone(), c.updates + 1) << c.name;
        EXPECT_EQ((*c.sheet)->getChildrenCount(), 0u) << c.name << ": sprites left behind";
    }
}

TEST_F(AnimatedQuadTest, ShellIsFullForFourUpdatesThenFadesOverFourAndGrowsTo194) {
    auto* shell = new EggBreaking(5, 6);
    AnimatedQuadManager::add(shell);
    platform::Sprite* sprite = shell->getSprite();
    ASSERT_NE(sprite, nullptr);
    // Full for four updates, then 50 less each time: 205, 155, 105, 55. The shell goes while still
    // faintly visible; it never reaches 0.
    const int expected[] = {255, 255, 255, 255, 205, 155, 105, 55};
    for (int i = 0; i < 8; ++i) {
        AnimatedQuadManager::update();
        EXPECT_EQ(sprite->getOpacity(), expected[i]) << "update " << i + 1;
    }
    // After the eighth update the life is used up but the quad is still listed, so its sprite can
    // still be read. A ninth update would leave this pointer dangling.
    EXPECT_NEAR(sprite->getScale(), 1.94f, 1e-4);
    EXPECT_EQ(sprite->getPosition().x, 5);
}

TEST_F(AnimatedQuadTest, ShockWaveGrowsToAboutSixTimesAndFadesOut) {
    auto* wave = new PowerWave(0, 0);
    AnimatedQuadManager::add(wave);
    platform::Sprite* sprite = wave->getSprite();
    float last = 0;
    for (int i = 0; i < 76; ++i) {
        AnimatedQuadManager::update();
        EXPECT_GT(sprite->getScale(), last);
        last = sprite->getScale();
    }
    // Sum of a geometric series: the first update adds 0.25 and each later one 0.96 times the step
    // before. 0.96^76 is about 0.045, so 6.25 * 0.955 gives 5.97; the scale could never pass 6.25.
    EXPECT_NEAR(last, 0.25f * (1 - std::pow(0.96f, 76.0f)) / 0.04f, 0.01);
    EXPECT_NEAR(last, 5.97f, 0.01);
    EXPECT_LT(sprite->getOpacity(), 10);
}

TEST_F(AnimatedQuadTest, NetStrandsFormARingThatOpensOutward) {
    auto* net = new PowerNetWave(100, 50);
    AnimatedQuadManager::add(net);
    float lastRadius = 0;
    for (int step = 0; step < 30; ++step) {
        AnimatedQuadManager::update();
        const float radius = PowerNetWave::kRadius * net->getSize();
        for (int i = 0; i < PowerNetWave::kStrands; ++i) {
            const platform::Vec2 p = net->getStrand(i)->getPosition();
            // The distance from the centre says nothing about the order of the strands round the
            // ring. The rotation, 30 degrees a strand, and the look at strand 3 after the loop
            // settle that.
            EXPECT_NEAR(std::hypot(p.x - 100, p.y - 50), radius, 1e-3) << "strand " << i;
            EXPECT_EQ(net->getStrand(i)->getRotation(), 30.0f * float(i));
        }
        EXPECT_GT(radius, lastRadius);
        lastRadius = radius;
    }
    // Strand 3 (90 degrees) sits to the right of the centre.
    EXPECT_GT(net->getStrand(3)->getPosition().x, 100);
    EXPECT_NEAR(net->getStrand(3)->getPosition().y, 50, 1e-3);
}

TEST_F(AnimatedQuadTest, JumpReadyFlashBrightensAndFadesOnceAtItsPixelPosition) {
    auto* flash = new JumpReadyUIEffect(0, 160);
    AnimatedQuadManager::add(flash);
    platform::Sprite* sprite = flash->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition().y, 160);
    int peak = 0, peakAt = 0;
    for (int i = 1; i <= 63; ++i) {
        AnimatedQuadManager::update();
        // Strictly greater, so peakAt keeps the first update that reached the peak. Counting from
        // 1 makes it a number of updates, and the middle of 63 is 31 or 32.
        if (sprite->getOpacity() > peak) {
            peak = sprite->getOpacity();
            peakAt = i;
        }
        EXPECT_EQ(sprite->getScale(), 5.5f);
    }
    EXPECT_GE(peak, 254);
    EXPECT_NEAR(peakAt, 31, 1);
    EXPECT_LT(sprite->getOpacity(), 15);
}

TEST_F(AnimatedQuadTest, StarSwellsToItsRandomPeakAndShrinksBack) {
    auto* star = new StarSparkling(0, 0, {10, 20, 30});
    AnimatedQuadManager::add(star);
    // The peak is drawn at random, so the test checks its range here and later measures the
    // swelling against getPeak() instead of a fixed number.
    ASSERT_GE(star->getPeak(), 0.4f);
    ASSERT_LT(star->getPeak(), 1.1f);
    EXPECT_EQ(star->getSprite()->getColor(), (platform::Color3B{10, 20, 30}));
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        AnimatedQuadManager::update();
        top = std::max(top, star->getSprite()->getScale());
    }
    EXPECT_NEAR(top, star->getPeak(), 0.01);
    // The last step need not land exactly on zero, and fabs accepts a scale slightly to either
    // side of it.
    EXPECT_LT(std::fabs(star->getSprite()->getScale()), 0.1f);
}

TEST_F(AnimatedQuadTest, TailStrikesPlayTheirSounds) {
    struct t_case {
        std::function<AnimatedQuad*()> make;
        const char* file;
    };
    const t_case cases[] = {
        {[] { return new TailPowerBounce(0, 0); }, "28904__quibbet__btn094.wav"},
        {[] { return new TailPowerBounce2(0, 0); }, "powertail_hit.wav"},
    };
    for (const t_case& c : cases) {
        // Shows that the file was not loaded by an earlier step, so its being loaded after add is
        // owed to this effect. No update runs in between: the sound comes with making or adding
        // the quad.
        ASSERT_FALSE(platform::AudioPlayer::instance().isEffectLoaded(c.file));
        AnimatedQuadManager::add(c.make());
        EXPECT_TRUE(platform::AudioPlayer::instance().isEffectLoaded(c.file)) << c.file;
    }
}

// Ends inside its own update: still listed after that update, deleted on the next.
class EndsAtOnce : public AnimatedQuad {
public:
    // Starts with life to spare, so that only the zero set in update() can end it. The destructor
    // writes through the pointer, so the counter has to outlive the quad.
    explicit EndsAtOnce(int* deleted) : AnimatedQuad("", nullptr), m_deleted(deleted) { m_life = 5; }
    ~EndsAtOnce() override { ++*m_deleted; }
    void update() override { m_life = 0; }
    int* m_deleted;
};

// Adds a follower from its first update.
class Spawner : public AnimatedQuad {
public:
    // The counter is touched in update() alone, so the manager may delete this quad in TearDown,
    // when the test's local is already gone.
    explicit Spawner(int* updates) : AnimatedQuad("", nullptr), m_updates(updates) { m_life = 1; }
    void update() override {
        m_life = 0;
        AnimatedQuadManager::add(new EggBreaking(0, 0));
        ++*m_updates;
    }
    int* m_updates;
};

TEST_F(AnimatedQuadTest, QuadThatEndsInItsUpdateIsDeletedOnTheNextOne) {
    int deleted = 0;
    AnimatedQuadManager::add(new EndsAtOnce(&deleted));
    AnimatedQuadManager::update();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(AnimatedQuadManager::m_quadList.size(), 1u);
    // The first pass saw the life drop to zero only after it had called update(), so the deletion
    // falls to this one.
    AnimatedQuadManager::update();
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(AnimatedQuadManager::m_quadList.empty());
}

TEST_F(AnimatedQuadTest, QuadAddedDuringTheWalkIsUpdatedInTheSamePass) {
    int updates = 0;
    AnimatedQuadManager::add(new Spawner(&updates));
    AnimatedQuadManager::update();
    ASSERT_EQ(AnimatedQuadManager::m_quadList.size(), 2u);
    auto* shell = dynamic_cast<EggBreaking*>(AnimatedQuadManager::m_quadList[1]);
    ASSERT_NE(shell, nullptr);
    // A shell starts with 8 updates to live. A walk that fixed its end before starting would leave
    // it at 8.
    EXPECT_EQ(shell->getLife(), 7) << "the new shell was updated once";
}

TEST_F(AnimatedQuadTest, DenitDeletesEveryQuadAndItsSprites) {
    for (int i = 0; i < 5; ++i) AnimatedQuadManager::add(new PowerWave(float(i), 0));
    AnimatedQuadManager::add(new PowerNetWave(0, 0));
    // Five waves of one sprite each and the net's twelve strands.
    EXPECT_EQ(m_sheet->getChildrenCount(), 17u);
    AnimatedQuadManager::denit();
    EXPECT_TRUE(AnimatedQuadManager::m_quadList.empty());
    EXPECT_EQ(m_sheet->getChildrenCount(), 0u);
}

TEST_F(AnimatedQuadTest, EffectWithoutItsSheetStillRunsItsCourse) {
    // Only the global is cleared; the fixture still holds the sheet in m_sheet and releases it
    // from there.
    ZoruGlobal::m_batchNode02 = nullptr;
    AnimatedQuadManager::add(new EggBreaking(0, 0));
    AnimatedQuadManager::add(new PowerNetWave(0, 0));
    // The net is the longer of the two: 100 updates and the one that deletes it. The shell has
    // gone after 9.
    EXPECT_EQ(updatesUntilGone(), 101);
}

}  // namespace
