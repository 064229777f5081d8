// Culling in a real run: effects far from the avatar are not played during inner play and the
// zoom-out, and are played anywhere once the journey is past them.
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "src/fx/ParticleMgr.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class ParticleMgrCulling : public world_test::GameFixture {
protected:
    bool wantsGL() const override { return false; }
};

TEST_F(ParticleMgrCulling, FarEffectsWaitTillTheJourneyLeavesTheStage) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 1200)) << "the avatar never arrived; state " << state();
    ASSERT_NE(player()->m_jelly, nullptr);
    ParticleMgr& mgr = *ParticleMgr::Instance();
    // The ring is built up front because the requests below pass false and would play nothing
    // without it.
    mgr.initEmitter(2);
    t_particleSystemObj* ring = mgr.getParticleSystem(2);
    ASSERT_NE(ring, nullptr);
    const b2Vec2 avatar = player()->m_jelly->getPosition();
    const float r = mgr.getCullRadius();

    struct t_case {
        const char* name;
        PLAYER_STATE state;
        b2Vec2 offset;
        bool plays;
    };
    // The offsets lie 5 points to either side of the radius, so a wrong radius or a missing state
    // check changes a result. The same distance is refused at the rim and accepted in outer
    // flight.
    const t_case cases[] = {
        {"at the avatar", PS_INNER, {0, 0}, true},
        {"just inside the radius", PS_INNER, {r - 5, 0}, true},
        {"beyond the radius", PS_INNER, {r + 5, 0}, false},
        {"beyond, at the rim", PS_INNER_RIM, {0, -r - 5}, false},
        {"beyond, zooming out", PS_ZOOM_OUT, {r + 5, r + 5}, false},
        {"beyond, in outer flight", PS_OUTER_FLIGHT, {r + 5, 0}, true},
        {"beyond, flying in", PS_ENTER, {-r - 5, 0}, true},
    };
    const PLAYER_STATE real = player()->m_state;
    for (const t_case& c : cases) {
        // The state is written straight into the player and no frame runs in between, so the
        // avatar stays where it was measured.
        player()->m_state = c.state;
        // A played request takes the system at next and moves next on. With four systems in this
        // ring the index changes even when it wraps, so an unchanged index means the request was
        // culled.
        const int before = ring->next;
        const b2Vec2 at = avatar + c.offset;
        mgr.triggerParticle(2, at, false);
        EXPECT_EQ(ring->next != before, c.plays) << c.name;
        if (c.plays) {
            platform::ParticleSystem* played = ring->systems[0][size_t(before)];
            EXPECT_EQ(played->getPosition().x, at.x) << c.name;
            EXPECT_TRUE(played->isActive()) << c.name;
        }
    }
    // The real state goes back before the fixture takes the run down.
    player()->m_state = real;
}

}  // namespace
