#include <gtest/gtest.h>

#include "tests/world/GameFixture.h"

namespace {

class GameSceneRun : public world_test::GameFixture {};

TEST_F(GameSceneRun, ARunStartsAndLeavesWithoutDanglingWorlds) {
    ASSERT_TRUE(startRun());
    ASSERT_NE(layer(), nullptr);
    frames(5);
    leaveRun();
    EXPECT_EQ(ZoruGlobal::m_physicsWorld, nullptr);
    EXPECT_EQ(ZoruGlobal::m_physicsWorldLowPrec, nullptr);
}

}  // namespace
