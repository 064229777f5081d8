// The off-screen arrows in a real run: with no monster in the stage nothing shows; on the bonus
// planet the key arrow points to the stage centre while the key waits there off screen, keeps
// its margin from the screen's edge, and goes once the key is taken.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class EnemyIndicatorRun : public world_test::GameFixture {
protected:
    void TearDown() override {
        ZoruGlobal::m_bonusPlanetMode = false;
        GameFixture::TearDown();
    }
};

}  // namespace

TEST_F(EnemyIndicatorRun, KeyArrowShowsOnlyWhileTheKeyWaitsOffScreen) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 120)) << "state " << state();
    EnemyIndicator* indicator = player()->m_enemyIndicator;
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(EnemyManager::getEnemyList().empty());
    frames(2);
    for (int i = 0; i < EnemyIndicator::kEnemySlots; ++i) EXPECT_EQ(indicator->getSlot(i).enemy, nullptr);

    // The key phase of the bonus planet, the avatar (and the camera) far from the centre.
    ScoreKeeper* keeper = ScoreKeeper::m_instance;
    ASSERT_NE(keeper, nullptr);
    ZoruGlobal::m_bonusPlanetMode = true;
    keeper->m_bonusState = 1;
    keeper->m_bonusKeyTaken = false;
    frames(1);
    const platform::Sprite* key = indicator->getSlot(EnemyIndicator::kKeySlot).sprite;
    ASSERT_NE(key, nullptr);
    const b2Vec2 offset = indicator->getBonusIndicatorPos();
    ASSERT_TRUE(key->isVisible()) << "the avatar is at " << player()->m_jelly->getPosition().x << ", "
                                  << player()->m_jelly->getPosition().y;
    const platform::Size win = platform::Director::instance().getWinSize();
    EXPECT_LT(std::abs(offset.x), win.width / 2);
    EXPECT_LT(std::abs(offset.y), win.height / 2);
    EXPECT_GE(offset.x, -win.width / 2 + 40 - 0.01f) << "closer than 40 to the left edge";
    // It points from the screen's centre towards the stage centre.
    float cx = 0, cy = 0, cz = 0;
    layer()->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    EXPECT_GT(offset.x * -cx + offset.y * -cy, 0.0f);

    keeper->m_bonusKeyTaken = true;
    frames(1);
    EXPECT_FALSE(key->isVisible());
    EXPECT_EQ(indicator->getBonusIndicatorPos().x, 100000.0f);
}
