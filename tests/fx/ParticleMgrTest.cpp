/*
 * Tests the pool of particle effects kept by the ParticleMgr singleton. A kind's id leads to a
 * ring of ready-made systems under one root node, and triggerParticle restarts the system at the
 * ring's next index, building the ring first if the caller allows it. The manager needs
 * initWithLayer before use, and the fixture gives it a fresh layer for each test. Particles appear
 * only when a system is updated, so tests step the systems by hand before counting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Node.h"
#include "platform/files/FileUtils.h"
#include "platform/particles/ParticleSystem.h"
#include "src/app/DeviceUtil.h"
#include "src/fx/ParticleMgr.h"
#include "tests/files/TempFolder.h"
#include "tests/fx/FxFixture.h"

namespace {

using platform::ParticleSystem;

class ParticleMgrTest : public fx_test::FxFixture {
protected:
    // The base fixture goes first, then the layer, which the manager needs for its root. The
    // retain keeps the layer alive until TearDown, whatever happens to the autorelease pool.
    void SetUp() override {
        FxFixture::SetUp();
        m_layer = platform::Node::create();
        m_layer->retain();
        ParticleMgr::Instance()->initWithLayer(m_layer);
    }
    void TearDown() override {
        // The manager goes while its layer still exists, as its destructor takes the root out of
        // that layer. It also clears m_instance, so the next Instance() call makes a new manager.
        delete ParticleMgr::m_instance;
        m_layer->release();
        FxFixture::TearDown();
    }
    static ParticleMgr& mgr() { return *ParticleMgr::Instance(); }
    static ParticleSystem* system(int id, int at) {
        return mgr().getParticleSystem(id)->systems[0][size_t(at)];
    }
    // Advances the systems in the ring's first list by one 60 Hz frame without running the
    // director.
    static void step(int id) {
        for (ParticleSystem* s : mgr().getParticleSystem(id)->systems[0]) s->update(1.0f / 60);
    }

    platform::Node* m_layer = nullptr;
};

TEST_F(ParticleMgrTest, RootSitsAtTheWindowCentreAboveTheWorldAndCullsBeyondTheWindow) {
    platform::Node* root = mgr().getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), m_layer);
    EXPECT_EQ(root->getZOrder(), 12);
    const platform::Size win = platform::Director::instance().getWinSize();
    EXPECT_EQ(root->getPosition().x, win.width / 2);
    EXPECT_EQ(root->getPosition().y, win.height / 2);
    EXPECT_FLOAT_EQ(mgr().getCullRadius(), 1.1f * std::max(win.width, win.height));
}

TEST_F(ParticleMgrTest, RingOfFourRestartsItsFirstSystemForTheFifthRequest) {
    mgr().initEmitter(2);
    t_particleSystemObj* ring = mgr().getParticleSystem(2);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->ringSize, 4);
    ASSERT_EQ(ring->systems[0].size(), 4u);
    // Building a ring must not play anything: the systems wait until they are triggered.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(system(2, i)->isActive()) << "pooled systems start stopped";
    for (int i = 0; i < 4; ++i) {
        mgr().triggerParticle(2, {float(10 * i), 0}, false);
        // A trigger alone emits nothing. This step gives the system just started its first
        // particles, and the earlier ones play on.
        step(2);
    }
    for (int i = 0; i < 4; ++i) EXPECT_GT(system(2, i)->particleCount(), 0u) << i;
    // Four requests moved next through 0, 1, 2, 3 and back to 0, so the fifth takes the first
    // system again. No step follows, which is why its particle count is zero below.
    mgr().triggerParticle(2, {500, 60}, false);
    EXPECT_EQ(system(2, 0)->getPosition().x, 500);
    EXPECT_EQ(system(2, 0)->getPosition().y, 60);
    EXPECT_EQ(system(2, 0)->particleCount(), 0u) << "the oldest copy is cut off and restarted";
    EXPECT_EQ(system(2, 1)->getPosition().x, 10) << "the others play on";
}

TEST_F(ParticleMgrTest, TintedRequestThenPlainOneShowsTheFilesColoursAgain) {
    mgr().initEmitter(21);
    t_particleSystemObj* ring = mgr().getParticleSystem(21);
    // With a single system in the ring both requests must reuse it, so a tint left behind by the
    // first would show in the second.
    ASSERT_EQ(ring->ringSize, 1);
    const platform::Color4F own = ring->startColour;
    mgr().triggerParticle(21, {0, 0}, platform::Color3B{255, 0, 51}, false);
    // The byte colour is divided by 255, so 51 becomes 0.2, and alpha is set to 1.
    EXPECT_EQ(system(21, 0)->getStartColor(), (platform::Color4F{1, 0, 0.2f, 1}));
    EXPECT_EQ(system(21, 0)->getEndColor(), (platform::Color4F{1, 0, 0.2f, 1}));
    mgr().triggerParticle(21, {0, 0}, false);
    EXPECT_EQ(system(21, 0)->getStartColor(), own);
    EXPECT_EQ(system(21, 0)->getEndColor(), ring->endColour);
}

TEST_F(ParticleMgrTest, BonusEggEffectsRotateThroughSeparateRings) {
    // Passing true builds ring 13 on the first request, and the other two reuse it. Its next index
    // ends at 3, while the single request for 14 moves only that ring, to 1.
    for (int i = 0; i < 3; ++i) mgr().triggerParticle(13, {float(i), 0}, true);
    mgr().triggerParticle(14, {99, 0}, true);
    t_particleSystemObj* a = mgr().getParticleSystem(13);
    t_particleSystemObj* b = mgr().getParticleSystem(14);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->ringSize, 10);
    EXPECT_EQ(b->ringSize, 10);
    EXPECT_EQ(a->next, 3);
    EXPECT_EQ(b->next, 1);
    EXPECT_EQ(b->systems[0][0]->getPosition().x, 99);
    EXPECT_NE(a->systems[0][0], b->systems[0][0]);
}

// When a request plays nothing.
TEST_F(ParticleMgrTest, UnknownOrUnbuiltKindsPlayNothing) {
    struct t_case {
        const char* name;
        int id;
        bool build;
        bool ringAfter;
    };
    // The order matters: id 12 is first refused while unbuilt, then built by the last case.
    // Swapped, the refusal would find a ring already there.
    const t_case cases[] = {
        {"unknown id, even when building", 42, true, false},
        {"negative id", -5, true, false},
        {"known but unbuilt, not building", 12, false, false},
        {"known, built on first use", 12, true, true},
    };
    for (const t_case& c : cases) {
        // The pooled systems are children of the root, so an unchanged child count shows that a
        // refused request built nothing.
        const size_t before = mgr().getRootNode()->getChildrenCount();
        mgr().triggerParticle(c.id, {0, 0}, c.build);
        EXPECT_EQ(mgr().getParticleSystem(c.id) != nullptr, c.ringAfter) << c.name;
        if (!c.ringAfter) {
            EXPECT_EQ(mgr().getRootNode()->getChildrenCount(), before) << c.name;
        }
    }
}

TEST_F(ParticleMgrTest, EveryKindBuildsFromItsFileWithItsRingSize) {
    // An id of -1 builds the rings of all kinds at once.
    mgr().initEmitter(-1);
    size_t total = 0;
    for (const t_ParticleData& d : mgr().definitions()) {
        ASSERT_TRUE(d.initialised) << d.id;
        t_particleSystemObj* ring = mgr().getParticleSystem(d.id);
        ASSERT_NE(ring, nullptr) << d.id;
        total += size_t(d.ringSize);
    }
    // The root's children must add up to the ring sizes in the definitions, so a system that
    // failed to load or was added twice shows up here.
    EXPECT_EQ(mgr().getRootNode()->getChildrenCount(), total);
    EXPECT_EQ(total, 96u);
}

TEST_F(ParticleMgrTest, ResetStopClearsWhatTheRingShows) {
    for (int i = 0; i < 4; ++i) mgr().triggerParticle(19, {float(i), 0}, true);
    // Particles must be alive before the reset, or the zero counts after it would prove nothing.
    step(19);
    ASSERT_GT(system(19, 0)->particleCount(), 0u);
    // A position of -1 clears the whole ring; a position from 0 up clears just that system.
    mgr().resetstopEmitter(19, -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(system(19, i)->particleCount(), 0u) << i;
        EXPECT_FALSE(system(19, i)->isActive()) << i;
    }
    // One position only.
    mgr().triggerParticle(19, {0, 0}, false);
    mgr().triggerParticle(19, {0, 0}, false);
    step(19);
    mgr().resetstopEmitter(19, 1);
    EXPECT_GT(system(19, 0)->particleCount(), 0u);
    EXPECT_EQ(system(19, 1)->particleCount(), 0u);
}

TEST_F(ParticleMgrTest, DestroyingTheManagerTakesTheRootAndItsSystemsAway) {
    mgr().initEmitter(0);
    ParticleSystem* s = system(0, 0);
    // The extra reference keeps the system alive after the manager has gone, so that its missing
    // parent can be checked.
    s->retain();
    delete ParticleMgr::m_instance;
    EXPECT_EQ(ParticleMgr::m_instance, nullptr);
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    EXPECT_EQ(s->getParent(), nullptr);
    s->release();
    // Sets up a new manager on the same layer, leaving the fixture as SetUp had it.
    ParticleMgr::Instance()->initWithLayer(m_layer);
}

class ParticleMgrTabletTest : public ParticleMgrTest {
protected:
    // The device type is set before the base creates the manager, so that everything built
    // afterwards is built for a tablet.
    void SetUp() override {
        DeviceUtil_setDeviceType(0);
        ParticleMgrTest::SetUp();
    }
};

TEST_F(ParticleMgrTabletTest, PooledSystemsAreScaledTwo) {
    mgr().initEmitter(3);
    for (ParticleSystem* s : mgr().getParticleSystem(3)->systems[0]) EXPECT_EQ(s->getScale(), 2.0f);
}

// A bundle without the particle files: one line per kind, no empty slot in any ring, and
// requests play nothing instead of reaching for a system that is not there.
TEST(ParticleMgrMissingFiles, MissingFilesLeaveEmptyRingsThatPlayNothing) {
    // This test uses no fixture, so it makes and removes its own layer, manager and folder, and
    // puts back the asset root that later tests in the process load from.
    const std::string empty = makeScratchFolder("fx-empty");
    ASSERT_FALSE(empty.empty());
    const std::string oldRoot = platform::FileUtils::instance().getAssetRoot();
    platform::FileUtils::instance().setAssetRoot(empty);
    platform::Node* layer = platform::Node::create();
    layer->retain();
    ParticleMgr::Instance()->initWithLayer(layer);
    // The first pass builds all kinds and then requests ids 0 to 26, with the output captured.
    // Requests on an empty ring must return before they index a system.
    const std::string out = fx_test::printed([] {
        ParticleMgr::Instance()->initEmitter(-1);
        for (int id = 0; id < 27; ++id) ParticleMgr::Instance()->triggerParticle(id, {0, 0}, true);
    });
    EXPECT_FALSE(out.empty());
    for (const t_ParticleData& d : ParticleMgr::Instance()->definitions()) {
        t_particleSystemObj* ring = ParticleMgr::Instance()->getParticleSystem(d.id);
        // The ring object exists even though its files are missing. That is how the manager knows
        // the kind was already tried, and a size of 0 marks it as having nothing to play.
        ASSERT_NE(ring, nullptr) << d.id;
        EXPECT_EQ(ring->ringSize, 0) << d.id;
        for (const auto& systems : ring->systems) EXPECT_TRUE(systems.empty()) << d.id;
    }
    EXPECT_EQ(ParticleMgr::Instance()->getRootNode()->getChildrenCount(), 0u);
    // Built once: later requests do not try the files again.
    const std::string again = fx_test::printed([] {
        ParticleMgr::Instance()->triggerParticle(5, {0, 0}, true);
    });
    EXPECT_TRUE(again.empty()) << again;
    // The manager is deleted before its layer is released, and the pool is drained before the old
    // asset root returns.
    delete ParticleMgr::m_instance;
    layer->release();
    platform::AutoreleasePool::drain();
    platform::FileUtils::instance().setAssetRoot(oldRoot);
    std::filesystem::remove_all(empty);
}

}  // namespace
