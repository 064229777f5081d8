// The avatar in a real run: it flies in from outside the rim at the fly-in's speed, takes a
// touch, and is drawn with its three tails (a picture is written for a person to look at).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/swarm/SwarmPool.h"
#include "src/ui/ScoreUI.h"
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

namespace {

class JellyFishRunTablet : public world_test::GameFixture {
protected:
    bool tablet() const override { return true; }
};

}  // namespace

TEST_F(JellyFishRunTablet, FliesInAndIsDrawnAtDoubleScale) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 60)) << "state " << state();
    frames(60);
    JellyFish* jelly = player()->m_jelly;
    ASSERT_NE(jelly, nullptr);
    // World positions are doubled on their way to sprites and strips. They were written in the
    // frame's update, before its physics step moved the bodies on by one step of velocity.
    auto drawnAt = [](const b2Vec2& now, const b2Vec2& velocity) {
        return 2.0f * (now - (1.0f / 60.0f) * velocity);
    };
    const b2Vec2 head = drawnAt(jelly->getPosition(), jelly->getVelocity());
    EXPECT_NEAR(jelly->getHeadSprite()->getPosition().x, head.x, 0.05f);
    EXPECT_NEAR(jelly->getHeadSprite()->getPosition().y, head.y, 0.05f);
    const b2Body* root = jelly->getTailBody(1, 0);
    const PhysicsScale& s = jelly->getPhysicsScale();
    const b2Vec2 tail = drawnAt(s.toGame(root->GetPosition()), s.toGame(root->GetLinearVelocity()));
    EXPECT_NEAR(jelly->getTailStrip(2)[0].x, tail.x, 0.05f);
    EXPECT_NEAR(jelly->getTailStrip(2)[0].y, tail.y, 0.05f);
    EXPECT_TRUE(screenshot(std::string(MORVALIND_BINARY_DIR) + "/jellyfish_run_tablet.png"));
}

TEST_F(JellyFishRun, JumpSignRisesInTheRimBandOnceAJumpIsAllowed) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 60)) << "state " << state();
    JellyFish* jelly = player()->m_jelly;
    ASSERT_NE(jelly, nullptr);
    const platform::Sprite* a = jelly->getJumpSign(0);
    const platform::Sprite* b = jelly->getJumpSign(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // In the rim band without the swarm the HUD asks for, the sign stays down.
    jelly->localInit(player()->m_avatarRoot, b2Vec2(1200, 0), 3.14159265f, jelly->getCurrentLife());
    frames(20);
    EXPECT_FALSE(a->isVisible());

    ScoreUI* hud = ScoreUI::m_instance;
    ASSERT_NE(hud, nullptr);
    hud->addBabiesToBar(LevelDataMgr::Instance()->getRequiredBabies(0) + 100);
    ASSERT_TRUE(hud->isOKToJump());
    jelly->localInit(player()->m_avatarRoot, b2Vec2(1200, 0), 3.14159265f, jelly->getCurrentLife());
    frames(40);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_GT(a->getOpacity(), 200);
    EXPECT_LT(b->getScaleX(), 0.0f) << "the second wing is mirrored";
    EXPECT_GT(a->getRotation() - b->getRotation(), 1.0f) << "the wings spread apart";

    // Back inside the rim the sign folds away.
    jelly->localInit(player()->m_avatarRoot, b2Vec2(300, 0), 3.14159265f, jelly->getCurrentLife());
    frames(60);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
}
