// Entering a planet: which approaches dive in, and that the next zone is the planet touched,
// still known after the layout has been re-centred on it.
#include <cmath>
#include <ostream>

#include "src/app/Util.h"
#include "tests/world/PlanetMgrFixture.h"

namespace {

using planet_test::placement;
using planet_test::PlanetMgrFixture;

struct t_approach {
    float distance;
    float angle;  // degrees from the heading to the planet
    bool enters;
};

void PrintTo(const t_approach& a, std::ostream* os) {
    *os << a.distance << " at " << a.angle << " degrees";
}

class PlanetApproach : public PlanetMgrFixture, public ::testing::WithParamInterface<t_approach> {};

TEST_P(PlanetApproach, EntersOnlyWhenCloseAndFacingIt) {
    const t_approach& a = GetParam();
    useLayout({placement(a.distance, 0, PT_PLANET_3)});
    arriveAt({0, 0}, Util::rotate({1, 0}, -a.angle));
    EXPECT_EQ(m_mgr->hasTarget(), a.enters) << a.distance << " at " << a.angle << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Approaches, PlanetApproach,
                         ::testing::Values(t_approach{90, 0, true}, t_approach{96, 0, true},
                                           t_approach{97, 0, false}, t_approach{90, 50, true},
                                           t_approach{90, 51, false}, t_approach{90, -51, false},
                                           t_approach{60, 80, true}, t_approach{70, -89, true},
                                           t_approach{60, 90, false}, t_approach{30, 150, false}));

TEST_F(PlanetMgrFixture, TheNextZoneIsThePlanetTouchedInWhateverCellItIsShown) {
    // Far more placements than the shown list has room for, so a layout index is never a
    // position in the shown list by accident.
    std::vector<t_planetPlacement> layout;
    for (int i = 0; i < 60; ++i) layout.push_back(placement(-900 + 30 * float(i), 900, PT_SMALL));
    layout.push_back(placement(-600, -600, PT_PLANET_4));
    layout.push_back(placement(500, 400, PT_PLANET_5));  // index 61, the one touched
    layout.push_back(placement(300, -300, PT_PLANET_3));
    useLayout(layout);
    // The copy of placement 61 one cell right and one cell down.
    const b2Vec2 copy(500 + 2000, 400 - 2000);
    arriveAt(copy - b2Vec2(80, 0), {1, 0});
    ASSERT_TRUE(m_mgr->hasTarget());
    EXPECT_EQ(m_mgr->getTargetIndex(), 61);
    EXPECT_EQ(m_mgr->getTargetPlanetType(), PT_PLANET_5);
    EXPECT_EQ(m_mgr->getTargetStageId(), PlanetDataContainer::Instance()->getStageId(PT_PLANET_5));
    EXPECT_NE(m_mgr->getTargetStageId(), 0);
    EXPECT_FLOAT_EQ(m_mgr->getTargetPosition().x, copy.x);
    EXPECT_FLOAT_EQ(m_mgr->getTargetPosition().y, copy.y);
}

TEST_F(PlanetMgrFixture, ATouchedPlanetFreezesTheFieldUntilTheNextStage) {
    useLayout({placement(90, 0, PT_PLANET_3), placement(-200, 0, PT_SMALL)});
    arriveAt({0, 0});
    ASSERT_TRUE(m_mgr->hasTarget());
    const size_t shown = m_mgr->m_planets.size();
    const b2Vec2 gravity = m_mgr->getGravity();
    m_mgr->setFlightTime(1);
    fly({-190, 0});
    m_mgr->updateSmallPlanetMovement(0.5f);
    EXPECT_EQ(m_mgr->m_planets.size(), shown);
    EXPECT_EQ(m_mgr->getGravity().x, gravity.x);
    EXPECT_EQ(m_mgr->m_flightTime, 1.0f);
    m_mgr->clearTarget();
    EXPECT_FALSE(m_mgr->hasTarget());
    EXPECT_EQ(m_mgr->getTargetPlanetType(), -1);
}

TEST_F(PlanetMgrFixture, ReCentringKeepsWhatTheNextStageNeedsAndMovesTheZoneAway) {
    // The real random layout of a run; fly into one of its large planets.
    const std::vector<t_planetPlacement> layout = m_mgr->m_layout;
    int32_t index = -1;
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i].type == PT_PLANET_4) {
            index = int32_t(i);
            break;
        }
    ASSERT_GE(index, 0);
    const t_planetPlacement entered = layout[size_t(index)];
    m_mgr->m_zoneType = PT_PLANET_1;
    arriveAt({entered.x - 60, entered.y}, {1, 0});
    ASSERT_EQ(m_mgr->getTargetIndex(), index);
    const t_diveTarget touched = m_mgr->getDiveTarget();

    m_mgr->reorderAndCleanUpPlanetarySystem();

    // What the zone change and the new stage read is still the planet touched.
    EXPECT_EQ(m_mgr->getTargetPlanetType(), PT_PLANET_4);
    EXPECT_EQ(m_mgr->getTargetStageId(), touched.stageId);
    EXPECT_FLOAT_EQ(m_mgr->getTargetPosition().x, entered.x);
    EXPECT_FLOAT_EQ(m_mgr->getTargetPosition().y, entered.y);
    EXPECT_EQ(m_mgr->getCurrentPlanetType(), PT_PLANET_4);
    EXPECT_EQ(m_mgr->m_zoneType, PT_PLANET_4);
    EXPECT_EQ(m_mgr->m_prevZoneType, PT_PLANET_1);
    EXPECT_TRUE(m_mgr->m_planets.empty());
    EXPECT_EQ(m_mgr->m_leftPlanet, nullptr);
    EXPECT_FLOAT_EQ(m_mgr->m_currentPos.x, 0);
    EXPECT_FLOAT_EQ(m_mgr->m_currentPos.y, 0);

    // The field around the new zone: large planets apart, none waiting where the next flight
    // begins, the zone's own placement moved elsewhere; small planets kept where they were
    // relative to it.
    const auto& now = m_mgr->m_layout;
    ASSERT_EQ(now.size(), layout.size());
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_LE(std::fabs(now[i].x), 1000.0f);
        EXPECT_LE(std::fabs(now[i].y), 1000.0f);
        if (now[i].kind != 0) continue;
        if (int32_t(i) != index) {
            EXPECT_LE(std::fabs(now[i].x), 744.0f);
            EXPECT_LE(std::fabs(now[i].y), 744.0f);
            EXPECT_GE(b2Vec2(now[i].x, now[i].y).Length(), 256.0f) << "a zone waits at the exit";
        }
        for (size_t j = i + 1; j < now.size(); ++j) {
            if (now[j].kind != 0) continue;
            EXPECT_GT(b2Vec2(now[i].x - now[j].x, now[i].y - now[j].y).Length(), 255.9f) << i << " " << j;
        }
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].kind != 1) continue;
        auto wrap = [](float v) { return v > 1000 ? v - 2000 : v < -1000 ? v + 2000 : v; };
        EXPECT_NEAR(now[i].x, wrap(layout[i].x - entered.x), 1e-3f);
        EXPECT_NEAR(now[i].y, wrap(layout[i].y - entered.y), 1e-3f);
    }
}

TEST_F(PlanetMgrFixture, TheZoneJustLeftIsNotEnteredAgainOnTheNextFlight) {
    // After the zone change its type deflects: flying at one of its planets the flight is
    // pushed aside, while an unvisited zone at the same place pulls.
    useLayout({placement(250, 0, PT_PLANET_3)});
    m_mgr->m_zoneType = PT_PLANET_3;
    m_mgr->m_flightTime = 20;
    fly({0, 0}, Util::normalize({1, 0.05f}));
    EXPECT_LT(m_mgr->getGravity().x, 1.0f);
    useLayout({placement(250, 0, PT_PLANET_5)});
    m_mgr->m_zoneType = PT_PLANET_3;
    m_mgr->m_flightTime = 20;
    fly({0, 0}, Util::normalize({1, 0.05f}));
    EXPECT_GT(m_mgr->getGravity().x, 9.0f);
}

}  // namespace
