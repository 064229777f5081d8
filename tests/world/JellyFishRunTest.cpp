// The avatar in a real run: it flies in from outside the rim at the fly-in's speed, takes a
// touch, and is drawn with its three tails (a picture is written for a person to look at).
#include <gtest/gtest.h>

#include <string>

#include "src/app/ZoruGlobal.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class JellyFishRun : public world_test::GameFixture {};

}  // namespace

TEST_F(JellyFishRun, FliesInQuicklyAndFollowsATouch) {
    ASSERT_TRUE(startRun());
    // The run starts at radius 1584 outside the stage edge; the fly-in must bring the avatar in
    // within a few frames, not the hundred that 2 units a step would take.
    ASSERT_TRUE(framesUntilState(PS_INNER, 60)) << "state " << state();
    JellyFish* jelly = player()->m_jelly;
    ASSERT_NE(jelly, nullptr);
    EXPECT_LT(jelly->getPosition().Length(), 1320.0f);
    frames(90);

    const b2Vec2 goal = jelly->getPosition() + b2Vec2(-160, 90);
    touchDown(1, viewForWorld(goal));
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        if (i % 10 == 0) touchMove(1, viewForWorld(goal));
        frames(1);
        nearest = std::min(nearest, (jelly->getPosition() - goal).Length());
    }
    touchUp(1, viewForWorld(goal));
    EXPECT_LT(nearest, 25.0f);
    EXPECT_EQ(jelly->getTailStripCount(0), 21);
    EXPECT_EQ(jelly->getTailStripCount(1), 21);
    EXPECT_EQ(jelly->getTailStripCount(2), 7);
    frames(20);
    EXPECT_TRUE(screenshot(std::string(MORVALIND_BINARY_DIR) + "/jellyfish_run.png"));
    // A straight swim, tails streaming behind.
    const b2Vec2 far = jelly->getPosition() + b2Vec2(0, 400);
    touchDown(1, viewForWorld(far));
    frames(50);
    touchUp(1, viewForWorld(far));
    EXPECT_TRUE(screenshot(std::string(MORVALIND_BINARY_DIR) + "/jellyfish_swim.png"));
}
