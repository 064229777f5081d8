// Gravity of the outer flight: which planets pull, which push the flight aside, and how hard.
#include <cmath>
#include <ostream>

#include "tests/world/PlanetMgrFixture.h"

namespace {

using planet_test::placement;
using planet_test::PlanetMgrFixture;

struct t_gravityCase {
    const char* what;
    t_planetPlacement planet;
    float flightTime;
    int32_t zoneType;  // the zone entered last
    bool bonusShown;
    b2Vec2 expected;  // the player at the origin, heading +x
};

void PrintTo(const t_gravityCase& c, std::ostream* os) {
    *os << c.what;
}

class PlanetGravity : public PlanetMgrFixture, public ::testing::WithParamInterface<t_gravityCase> {};

TEST_P(PlanetGravity, PullsOrDeflectsAsTheFlightWouldFeelIt) {
    const t_gravityCase& c = GetParam();
    useLayout({c.planet});
    m_mgr->m_flightTime = c.flightTime;
    m_mgr->m_zoneType = c.zoneType;
    m_mgr->m_bonusShown = c.bonusShown;
    fly({0, 0});
    const bool there = c.planet.type != PT_BONUS || c.bonusShown;
    ASSERT_EQ(m_mgr->m_planets.size(), there ? 1u : 0u) << c.what;
    const b2Vec2 g = m_mgr->getGravity();
    const float tolerance = 0.005f * std::max(1.0f, c.expected.Length());
    EXPECT_NEAR(g.x, c.expected.x, tolerance) << c.what;
    EXPECT_NEAR(g.y, c.expected.y, tolerance) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    OnePlanet, PlanetGravity,
    ::testing::Values(
        // Small planets pull from the first second on; closer than 192 the pull is stronger,
        // and nothing is stronger than at 76.8.
        t_gravityCase{"small, 100 ahead", placement(100, 0, PT_SMALL), 0, -1, false, {83.1895f, 0}},
        t_gravityCase{"small, 50 aside", placement(0, 50, PT_SMALL), 0, -1, false, {0, 139.683f}},
        // An unvisited zone pulls once the first 5 s are over, 30 times harder within 400 after 15 s.
        t_gravityCase{"zone after 6 s", placement(250, 0, PT_PLANET_3), 6, -1, false, {9.6204f, 0}},
        t_gravityCase{"zone after 14 s", placement(350, 0, PT_PLANET_3), 14, -1, false, {4.9138f, 0}},
        t_gravityCase{"zone after 16 s", placement(350, 0, PT_PLANET_3), 16, -1, false, {147.41f, 0}},
        // In the first 5 s every zone pushes the flight aside, away from its side of the heading.
        t_gravityCase{
            "zone in the first 5 s", placement(250, 20, PT_PLANET_3), 2, -1, false, {9.5289f, -119.111f}},
        t_gravityCase{
            "zone far in the first 5 s", placement(400, 0, PT_PLANET_3), 2, -1, false, {-3.7631f, 0}},
        // The zone just left keeps pushing the flight aside for the whole flight.
        t_gravityCase{
            "zone just left", placement(250, 20, PT_PLANET_3), 30, PT_PLANET_3, false, {9.5289f, -119.111f}},
        // With the bonus planet present it pulls a hundred times harder and every zone steers aside.
        t_gravityCase{"bonus planet", placement(250, 0, PT_BONUS), 6, -1, true, {962.04f, 0}},
        t_gravityCase{
            "bonus planet, first 5 s", placement(250, 20, PT_BONUS), 3, -1, true, {9.5289f, -119.111f}},
        t_gravityCase{"zone near the bonus planet's flight",
                      placement(120, 20, PT_PLANET_4),
                      6,
                      -1,
                      true,
                      {464.141f, -2784.85f}},
        // Without enough stars the bonus planet is not there at all.
        t_gravityCase{"hidden bonus planet", placement(100, 0, PT_BONUS), 6, -1, false, {0, 0}}));

TEST_F(PlanetMgrFixture, AFirstFlightCountsNoZoneAsJustLeft) {
    // Zone types start at -1, so even the start zone's type pulls once 5 s are over.
    useLayout({placement(250, 0, PT_PLANET_1)});
    m_mgr->m_flightTime = 6;
    fly({0, 0});
    EXPECT_GT(m_mgr->getGravity().x, 9.0f);
}

TEST_F(PlanetMgrFixture, ASmallPlanetPassedOverPullsATenthAsHard) {
    useLayout({placement(100, 0, PT_SMALL)});
    fly({0, 0});
    const float before = m_mgr->getGravity().x;
    fly({97, 0});  // over it: captured
    fly({0, 0.5f});
    EXPECT_NEAR(m_mgr->getGravity().x, 0.1f * before, 0.02f * before);
}

TEST_F(PlanetMgrFixture, EveryMoveOfTheFlightRecomputesGravity) {
    // A flight that moves along one axis only must still feel the planets.
    useLayout({placement(100, 0, PT_SMALL), placement(-300, 200, PT_SMALL)});
    fly({0, 0});
    const b2Vec2 first = m_mgr->getGravity();
    fly({10, 0});
    const b2Vec2 second = m_mgr->getGravity();
    EXPECT_GT(first.Length(), 0.0f);
    EXPECT_GT(second.x, first.x) << "closer to the planet ahead, pulled harder";
    fly({10, 0});
    EXPECT_EQ(m_mgr->getGravity().x, second.x) << "unchanged position, unchanged gravity";
}

TEST_F(PlanetMgrFixture, TheZoomOutShowsPlanetsWithoutGravity) {
    useLayout({placement(100, 0, PT_SMALL)});
    m_mgr->setPlayerPos({1, 1}, false);
    EXPECT_EQ(m_mgr->m_planets.size(), 1u);
    EXPECT_EQ(m_mgr->getGravity().Length(), 0.0f);
}

}  // namespace
