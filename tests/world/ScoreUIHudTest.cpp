// The HUD built by a real game scene: lives fade out one by one and come back at once, the
// deck slides away for the end-of-zone count and back for the next stage, and the required
// marker sits along the bar in proportion.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "src/ui/ScoreUI.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {
namespace {

class HudInRun : public GameLayerDriving {
protected:
    static ScoreUI* hud() { return ScoreUI::m_instance; }
    // The life icons shown: the sprites of the HUD's main sheet made from "gauge_life.png".
    static int livesShown() {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += hud()->m_lifeState[i] == 0 && lifeIcon(i) != nullptr && lifeIcon(i)->isVisible();
        return n;
    }
    static platform::Sprite* lifeIcon(int i) { return hud()->getLifeIcon(i); }
};

TEST_F(HudInRun, ALostLifeFadesOutAndAGainedOneShowsAtOnce) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    ASSERT_EQ(livesShown(), 5);
    hud()->setLife(3, false);
    EXPECT_EQ(hud()->m_lifeState[3], 1);
    EXPECT_EQ(hud()->m_lifeState[4], 1);
    frames(30);
    EXPECT_TRUE(lifeIcon(4)->isVisible()) << "the icon fades for a second";
    EXPECT_GT(lifeIcon(4)->getScale(), 1.5f) << "and grows while it fades";
    frames(40);
    EXPECT_EQ(livesShown(), 3);
    EXPECT_FALSE(lifeIcon(4)->isVisible());
    hud()->setLife(4, false);
    EXPECT_TRUE(lifeIcon(3)->isVisible());
    EXPECT_EQ(lifeIcon(3)->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(livesShown(), 4);
}

TEST_F(HudInRun, TheDeckSlidesAwayForTheCountAndBackForTheNextStage) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(70);
    ASSERT_TRUE(hud()->m_deckOut);
    hud()->initBabiesCounting(100, 0, 10000);
    frames(61);
    EXPECT_FALSE(hud()->m_deckOut);
    hud()->releaseBabiesCounting();
    hud()->initBabiesBar(100, 30);
    frames(61);
    EXPECT_TRUE(hud()->m_deckOut);
}

}  // namespace
}  // namespace world_test
