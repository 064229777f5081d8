// The HUD of zone 1 on a phone and on a tablet as a player sees it: the swarm gauge, the score,
// the lives and the star counter lie on the screen at the same share of its size on both (the
// tablet's pictures are twice as large on a twice as large design). With MORVALIND_SHOT_DIR set the
// frames are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Director.h"
#include "platform/render/Sprite.h"
#include "src/ui/ScoreUI.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

class HudPicture : public GameLayerDriving, public ::testing::WithParamInterface<bool> {
protected:
    bool tablet() const override { return GetParam(); }
};

// The share of the screen's width and height a sprite's box covers.
struct t_share {
    float w = 0, h = 0;
};
t_share shareOf(const platform::Node* node) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Size size = node->getContentSize();
    return {size.width * node->getScale() / win.width, size.height * node->getScale() / win.height};
}

TEST_P(HudPicture, TheHudCoversTheSameShareOfTheScreen) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(150);
    if (const char* dir = std::getenv("MORVALIND_SHOT_DIR"))
        screenshot(std::string(dir) + (tablet() ? "/hud-zone1-tablet.png" : "/hud-zone1-phone.png"));
    ScoreUI* hud = ScoreUI::m_instance;
    ASSERT_NE(hud, nullptr);
    const platform::Sprite* life = hud->getLifeIcon(0);
    ASSERT_NE(life, nullptr);
    const t_share s = shareOf(life);
    // A life icon is about 21 points of the phone's 854-point long side; a tablet draws its -hd
    // pictures on a design twice as large, so the share is the same there.
    EXPECT_NEAR(s.w, 21.0f / 854, 0.004f);
    EXPECT_NEAR(s.h, 21.0f / 480, 0.006f);
}

INSTANTIATE_TEST_SUITE_P(Devices, HudPicture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "tablet" : "phone"; });

}  // namespace
}  // namespace world_test
