// The planet field and the inner stages drawn headless as a player holding the phone upright
// sees them, on a phone and on a tablet: the first zone's stage, the flight through the field
// after the jump, and the bonus planet's stage. Leaves the pictures in the build tree
// (planet-shots/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/app/DeviceUtil.h"
#include "src/world/InnerSphere.h"
#include "src/world/OuterSphereObj.h"
#include "src/world/PlanetMgr.h"
#include "tests/world/GameLayerDriving.h"

namespace {

using world_test::GameLayerDriving;

std::string shotPath(const std::string& name) {
    const std::string dir = MORVALIND_BINARY_DIR "/planet-shots/";
    std::filesystem::create_directories(dir);
    return dir + name;
}

// Share of the surface's pixels brighter than a dark sea.
double litShare(const std::vector<uint8_t>& rgba) {
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 180) ++lit;
    return rgba.empty() ? 0 : double(lit) / double(rgba.size() / 4);
}

class PlanetRender : public GameLayerDriving {
protected:
    // Flies on until a zone is in view (or the flight dives).
    void flyUntilAZoneIsInView(int limit) {
        for (int i = 0; i < limit && state() == PS_OUTER_FLIGHT && visiblePlanets(true) == 0; ++i) frames(1);
        frames(10);
    }
    // Out of the first stage and into the flight, through touches.
    bool jumpOut() {
        if (!waitForInnerPlay()) {
            ADD_FAILURE() << "no inner play";
            return false;
        }
        // The finger is read against the camera, which stands at k times the world on a tablet.
        const float k = tablet() ? 2.0f : 1.0f;
        // Out to the nearest point of the rim.
        b2Vec2 out = head();
        out.Normalize();
        if (!steerUntil((1200 * k) * out, [] { return state() == PS_INNER_RIM && head().Length() > 1100; })) {
            ADD_FAILURE() << "the avatar did not reach the rim: state " << state() << " at "
                          << head().Length();
            return false;
        }
        allowJump();
        for (int attempt = 0; attempt < 5 && state() != PS_JUMP_OUT; ++attempt) {
            flickOut(3, 160);
            frames(2);
        }
        if (state() != PS_JUMP_OUT) ADD_FAILURE() << "no flick was taken: state " << state();
        return framesUntilState(PS_OUTER_FLIGHT, 1200);
    }
    // Planets of the field the player sees now (their spheres shown near the flight); large
    // ones only when asked.
    static int visiblePlanets(bool largeOnly = false) {
        PlanetMgr* mgr = layer()->getPlanetMgr();
        const platform::Size win = platform::Director::instance().getWinSize();
        int n = 0;
        for (const t_planetDef* def : mgr->m_planets) {
            const b2Vec2 d(def->x - player()->m_position.x, def->y - player()->m_position.y);
            const float k = isiPad() ? 2.0f : 1.0f;
            if (largeOnly && def->kind != 0) continue;
            if (def->sphere->isVisible() && std::abs(k * d.x) < win.width / 2 &&
                std::abs(k * d.y) < win.height / 2)
                ++n;
        }
        return n;
    }
};

TEST_F(PlanetRender, TheFirstZoneAndTheFieldAfterTheJump) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(40);
    ASSERT_NE(layer()->getInnerSphere(), nullptr);
    EXPECT_EQ(layer()->getInnerSphere()->getStageId(), 50000);
    ASSERT_TRUE(screenshot(shotPath("inner-zone1-phone.png")));
    std::vector<uint8_t> px;
    ASSERT_TRUE(surfacePixels(px));
    EXPECT_GT(litShare(px), 0.01) << "the stage floor and rings are drawn";

    ASSERT_TRUE(jumpOut());
    frames(30);
    ASSERT_TRUE(screenshot(shotPath("outer-field-start-phone.png")));
    flyUntilAZoneIsInView(1500);
    ASSERT_EQ(state(), PS_OUTER_FLIGHT);
    ASSERT_TRUE(screenshot(shotPath("outer-field-phone.png")));
    EXPECT_GT(layer()->getPlanetMgr()->m_planets.size(), 0u);
    EXPECT_GT(visiblePlanets(), 0) << "the field around the flight is shown";
}

TEST_F(PlanetRender, TheBonusPlanetPullsTheFlightInAndShowsItsStage) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    // Eight stars of every colour: the bonus planet is out there.
    for (int32_t planet : {10000, 10002, 10003, 10004}) UserPref::Instance()->addStarCount(planet, 8);
    ASSERT_TRUE(UserPref::Instance()->checkIsShowBonusPlanet());
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(jumpOut());
    ASSERT_TRUE(layer()->getPlanetMgr()->m_bonusShown);
    frames(200);
    ASSERT_TRUE(screenshot(shotPath("outer-field-bonus-phone.png")));
    // Steered round every zone towards the bonus planet, the flight dives into it.
    ASSERT_TRUE(framesUntilState(PS_NEW_STAGE, 60 * 120)) << "the flight never reached a planet";
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, PT_BONUS);
    EXPECT_TRUE(ZoruGlobal::m_bonusPlanetMode);
    ASSERT_TRUE(waitForInnerPlay());
    frames(40);
    ASSERT_NE(layer()->getInnerSphere(), nullptr);
    EXPECT_EQ(layer()->getInnerSphere()->getStageId(), 50001);
    EXPECT_NE(layer()->getInnerSphere()->getBonusSheet(), nullptr);
    ASSERT_TRUE(screenshot(shotPath("inner-bonus-phone.png")));
}

class PlanetRenderTablet : public PlanetRender {
protected:
    bool tablet() const override { return true; }
};

TEST_F(PlanetRenderTablet, TheFirstZoneAndTheFieldAfterTheJump) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(40);
    ASSERT_TRUE(screenshot(shotPath("inner-zone1-tablet.png")));
    ASSERT_TRUE(jumpOut());
    flyUntilAZoneIsInView(1500);
    ASSERT_TRUE(screenshot(shotPath("outer-field-tablet.png")));
    EXPECT_GT(visiblePlanets(), 0);
}

}  // namespace
