// The planet field around the flight: it repeats every 2000 units, shows only what is near,
// recycles far records, lets the small planets drift and bounce, and plays a small planet's hit
// once per pass.
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <tuple>

#include "platform/particles/ParticleSystem.h"
#include "src/fx/ParticleMgr.h"
#include "tests/world/PlanetMgrFixture.h"

namespace {

using planet_test::placement;
using planet_test::PlanetMgrFixture;

// What a player sees around a point: each shown planet's type and where it stands relative to
// the point.
std::set<std::tuple<int, int, int>> viewAround(const PlanetMgr& mgr, b2Vec2 at) {
    // A set ignores the order of the records, and rounding to whole units absorbs the small float
    // differences that come with larger coordinates.
    std::set<std::tuple<int, int, int>> seen;
    for (const t_planetDef* def : mgr.m_planets)
        if (def->sphere->isVisible())
            seen.insert(
                {def->sphere->getType(), int(std::lround(def->x - at.x)), int(std::lround(def->y - at.y))});
    return seen;
}

TEST_F(PlanetMgrFixture, FlyingTwoThousandUnitsAnyWayShowsTheSamePlanetsAgain) {
    // A copy, because useLayout deletes the manager that owns the original.
    const std::vector<t_planetPlacement> layout = m_mgr->m_layout;
    ASSERT_EQ(layout.size(), 70u);
    const b2Vec2 start(130, -420);
    useLayout(layout);
    m_mgr->setPlayerPos(start, false);
    const auto seen = viewAround(*m_mgr, start);
    // Without this, two empty views would compare equal and the test would prove nothing.
    ASSERT_FALSE(seen.empty());
    // Whole multiples of 2000 along each axis, in both directions, and once several cells away on
    // both axes together.
    for (const b2Vec2 shift : {b2Vec2(2000, 0), b2Vec2(0, 2000), b2Vec2(-2000, 0), b2Vec2(-4000, 6000)}) {
        // A fresh manager for each shift, so the view is built from nothing and not from planets
        // left over from the previous position.
        useLayout(layout);
        m_mgr->setPlayerPos(start + shift, false);
        EXPECT_EQ(viewAround(*m_mgr, start + shift), seen) << shift.x << ", " << shift.y;
    }
}

TEST_F(PlanetMgrFixture, ALongFlightShowsOnlyNearPlanetsAndRecyclesTheirRecords) {
    const platform::Size win = platform::Director::instance().getWinSize();
    // The longer side of the window plus a margin of 128; a planet must be nearer than this, with
    // 2 units of slack, when it is first shown.
    const float reach = std::max(win.width, win.height) + 128;
    b2Vec2 p(0, 0);
    const b2Vec2 step(7.5f, 3.1f);
    // Collects the address of each record ever shown. If far records were freed and replaced by
    // new ones, this set could outgrow the limit of 50.
    std::set<const t_planetDef*> records;
    // The tag each record carried when last seen. A changed tag means that the same record now
    // stands for another placement.
    std::map<const t_planetDef*, t_tag> before;
    int placedOnTheWay = 0;
    // 1500 steps of (7.5, 3.1) cover 11250 by 4650 units, which is more than five cells of 2000
    // across and two up.
    for (int frame = 0; frame < 1500; ++frame) {
        p += step;
        m_mgr->setPlayerPos(p, false);
        m_mgr->updateSmallPlanetMovement(1.0f / 60);
        int large = 0;
        for (const t_planetDef* def : m_mgr->m_planets) {
            records.insert(def);
            if (def->kind == 0) ++large;
            auto it = before.find(def);
            if (it == before.end() || !(it->second == def->tag)) {
                // Newly shown this frame, so it is one the player can see.
                ++placedOnTheWay;
                EXPECT_LT(b2Vec2(def->x - p.x, def->y - p.y).Length(), reach + 2);
            }
            before[def] = def->tag;
        }
        // These limits are asserted on each frame, since a check after the loop would miss a peak
        // on the way.
        ASSERT_LE(m_mgr->m_planets.size(), 50u);
        ASSERT_LE(large, 20);
    }
    EXPECT_GT(placedOnTheWay, 100) << "the flight crossed several cells of the layout";
    EXPECT_LE(records.size(), 50u) << "far records are reused, not replaced";
    // The zone left behind faded out in the first second.
    ASSERT_NE(m_mgr->m_leftPlanet, nullptr);
    EXPECT_FALSE(m_mgr->m_leftPlanet->sphere->isVisible());
}

// Two placements that may touch, and the drift expected of each after a single step. The mover
// becomes layout entry 0 and the other entry 1.
struct t_bounce {
    const char* what;
    t_planetPlacement mover, other;
    b2Vec2 moverAfter, otherAfter;  // drift after one step
};

void PrintTo(const t_bounce& c, std::ostream* os) {
    *os << c.what;
}

class SmallPlanetBounce : public PlanetMgrFixture, public ::testing::WithParamInterface<t_bounce> {};

TEST_P(SmallPlanetBounce, BumpersTurnAwayKeepingTheirSpeed) {
    const t_bounce& c = GetParam();
    useLayout({c.mover, c.other});
    // The player never moves here, so no planet is shown: drift and bounce work on the layout
    // itself, which is why the results are read from m_layout.
    m_mgr->updateSmallPlanetMovement(1.0f / 60);
    const auto& l = m_mgr->m_layout;
    EXPECT_NEAR(l[0].vx, c.moverAfter.x, 1e-3f) << c.what;
    EXPECT_NEAR(l[0].vy, c.moverAfter.y, 1e-3f) << c.what;
    EXPECT_NEAR(l[1].vx, c.otherAfter.x, 1e-3f) << c.what;
    EXPECT_NEAR(l[1].vy, c.otherAfter.y, 1e-3f) << c.what;
}

// The pairs sit on both sides of the contact distance: small planets touch at 10 but not at 20, a
// small planet and a zone at 90 but not at 110. One step moves a planet by less than 1 unit (50 /
// 60 = 0.83), so the starting gap decides. A zone struck by a small planet stays at rest.
INSTANTIATE_TEST_SUITE_P(Contacts, SmallPlanetBounce,
                         ::testing::Values(t_bounce{"two bumpers meeting",
                                                    placement(0, 0, PT_SMALL, 50, 0),
                                                    placement(10, 0, PT_SMALL, -30, 0),
                                                    {-50, 0},
                                                    {30, 0}},
                                           t_bounce{"two bumpers passing at 20",
                                                    placement(0, 0, PT_SMALL, 50, 0),
                                                    placement(0, 20, PT_SMALL, -30, 0),
                                                    {50, 0},
                                                    {-30, 0}},
                                           t_bounce{"a bumper against a zone",
                                                    placement(0, 90, PT_SMALL, 0, -40),
                                                    placement(0, 0, PT_PLANET_3),
                                                    {0, 40},
                                                    {0, 0}},
                                           t_bounce{"a bumper clear of a zone",
                                                    placement(0, 110, PT_SMALL, 0, -40),
                                                    placement(0, 0, PT_PLANET_3),
                                                    {0, -40},
                                                    {0, 0}},
                                           t_bounce{"a hidden bonus planet is no wall",
                                                    placement(0, 90, PT_SMALL, 0, -40),
                                                    placement(0, 0, PT_BONUS),
                                                    {0, -40},
                                                    {0, 0}}));

TEST_F(PlanetMgrFixture, BumpersWrapAroundTheLayout) {
    useLayout({placement(999, 0, PT_SMALL, 100, 0)});
    // Each step adds 100 / 60 = 1.67, so six add 10: 999 becomes 1009, which wraps by 2000 to
    // -991, just below the limit checked.
    for (int i = 0; i < 6; ++i) m_mgr->updateSmallPlanetMovement(1.0f / 60);
    EXPECT_LT(m_mgr->m_layout[0].x, -990.0f);
}

TEST_F(PlanetMgrFixture, ASmallPlanetPassedTwicePlaysItsHitOnceAndAgainAfterLeaving) {
    ParticleMgr::Instance()->initWithLayer(m_parent);
    useLayout({placement(100, 0, PT_SMALL)});
    // Reads the play count from the next index of particle system 19; a system that is not there
    // yet counts as no plays.
    auto plays = [] {
        const t_particleSystemObj* ring = ParticleMgr::m_instance->getParticleSystem(19);
        return ring != nullptr ? ring->next : 0;
    };
    // The distances to the planet are 10, 5 and 3. The last two both lie within 8, so they belong
    // to one pass and must not play the hit twice.
    fly({90, 0});
    fly({95, 0});
    fly({97, 0});
    EXPECT_EQ(plays(), 1) << "one hit for one pass";
    // Now 20 away, which ends the pass; the next move comes back to a distance of 2 and starts a
    // new one.
    fly({120, 0});
    fly({98, 0});
    EXPECT_EQ(plays(), 2) << "leaving beyond 8 and coming back plays it again";
    // The fixture's TearDown does not delete this singleton, so it is done here, while the layer
    // it was given still exists.
    delete ParticleMgr::m_instance;
}

TEST_F(PlanetMgrFixture, TheBonusPlanetIsOnlyThereWithEnoughStars) {
    useLayout({placement(200, 0, PT_BONUS), placement(-200, 0, PT_PLANET_3)});
    fly({0, 0});
    int shown = 0;
    // Counts the visible spheres, not the records, because being listed in m_planets is not the
    // same as being seen.
    for (const t_planetDef* def : m_mgr->m_planets) shown += def->sphere->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    m_mgr->m_bonusShown = true;
    // Moves by one unit so that the field is worked out for a new position after the flag has
    // changed.
    fly({1, 0});
    shown = 0;
    for (const t_planetDef* def : m_mgr->m_planets) shown += def->sphere->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

}  // namespace
