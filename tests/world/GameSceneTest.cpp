// The game scene: which kind of run it starts, what it builds, the game-over panel, what its
// teardown leaves behind, twenty runs in a row, and a lost GL context in the middle of a run.
#include <box2d/b2_world.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <vector>

#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/SceneFactory.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "tests/world/GameLayerDriving.h"

namespace {

using world_test::GameLayerDriving;

class GameSceneRun : public GameLayerDriving {
protected:
    void saveCheckpoint() {
        t_runState run;
        run.zone = 2;
        run.life = 4;
        ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, 10000, 50000));
    }
};

struct t_modeCase {
    const char* name;
    bool tutorialDone;
    bool replayTutorial;
    bool fromCheckpoint;
    bool tutorialMode;
    bool checkpointKept;
};

const t_modeCase kModes[] = {
    {"FirstRunIsTheTutorialAndKeepsTheCheckpoint", false, false, false, true, true},
    {"NewRunAfterTheTutorialDropsTheCheckpoint", true, false, false, false, false},
    {"ReplayRequestForcesTheTutorialOnce", true, true, false, true, true},
    {"ContinuingKeepsTheCheckpointAndPlaysNormally", true, false, true, false, true},
};

class RunKind : public GameSceneRun, public ::testing::WithParamInterface<t_modeCase> {};

TEST_P(RunKind, TheSceneStartsTheRightKindOfRun) {
    const t_modeCase& c = GetParam();
    if (c.tutorialDone) markTutorialDone();
    saveCheckpoint();
    ZoruGlobal::m_isReplayTutorialZone = c.replayTutorial;
    ASSERT_TRUE(startRun(c.fromCheckpoint, false));
    EXPECT_EQ(ZoruGlobal::m_isTutorialZoneMode, c.tutorialMode);
    EXPECT_FALSE(ZoruGlobal::m_isReplayTutorialZone) << "the request is used once";
    EXPECT_EQ(UserPref::Instance()->getCheckpoint().zone != 0, c.checkpointKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunKind, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// On both devices the run's sheets are made from the pictures the resident frame lists name, so
// the rift gate, the jump light, the flick arrow and the avatar's head are drawn.
struct t_deviceCase {
    const char* name;
    bool tablet;
};
const t_deviceCase kDevices[] = {{"Phone", false}, {"Tablet", true}};

class RunSheets : public GameLayerDriving, public ::testing::WithParamInterface<t_deviceCase> {
protected:
    bool tablet() const override { return GetParam().tablet; }
};

TEST_P(RunSheets, TheJourneysPicturesSitOnTheRunsSheets) {
    ASSERT_TRUE(startRun());
    ASSERT_NE(ZoruGlobal::m_batchNode01, nullptr);
    ASSERT_NE(ZoruGlobal::m_batchNode02, nullptr);
    const struct {
        const char* frame;
        platform::SpriteSheet* sheet;
    } onSheets[] = {{"main_head.png", ZoruGlobal::m_batchNode01},
                    {"gate_01.png", ZoruGlobal::m_batchNode02},
                    {"jump_light.png", ZoruGlobal::m_batchNode02},
                    {"jumping_indicator.png", ZoruGlobal::m_batchNode02}};
    for (const auto& f : onSheets) {
        const platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(f.frame);
        ASSERT_NE(frame, nullptr) << f.frame;
        EXPECT_EQ(frame->getTexture(), f.sheet->getTexture()) << f.frame << " is not on its sheet's picture";
    }
    ASSERT_NE(player(), nullptr);
    const platform::Sprite* journey[] = {player()->m_riftGate, player()->m_jumpLight, player()->m_flickArrow};
    for (const platform::Sprite* sprite : journey) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), ZoruGlobal::m_batchNode02);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RunSheets, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneRun, ARunHasTwoWorldsAndLeavingFreesEverything) {
    ASSERT_TRUE(startRun());
    ASSERT_NE(ZoruGlobal::m_physicsWorld, nullptr);
    ASSERT_NE(ZoruGlobal::m_physicsWorldLowPrec, nullptr);
    EXPECT_NE(ZoruGlobal::m_physicsWorld, ZoruGlobal::m_physicsWorldLowPrec);
    // The avatar's chain lives in the precise world.
    EXPECT_GT(ZoruGlobal::m_physicsWorld->GetBodyCount(), 0);
    ASSERT_NE(scene()->getGameOverMenuUI(), nullptr);
    EXPECT_FALSE(scene()->getGameOverMenuUI()->m_isOpen);
    EXPECT_EQ(scene()->getScoreUI(), ScoreUI::m_instance);
    frames(30);

    leaveRun();
    EXPECT_EQ(ZoruGlobal::m_physicsWorld, nullptr);
    EXPECT_EQ(ZoruGlobal::m_physicsWorldLowPrec, nullptr);
    EXPECT_EQ(Player::m_instance, nullptr);
    EXPECT_EQ(ScoreUI::m_instance, nullptr);
    EXPECT_EQ(ScoreKeeper::m_instance, nullptr);
    EXPECT_EQ(ZoruGlobal::m_batchNode01, nullptr);
    EXPECT_EQ(ZoruGlobal::m_ribbons, nullptr);
    EXPECT_EQ(ZoruGlobal::m_torpedoTrail, nullptr);
    EXPECT_EQ(ZoruGlobal::m_uiAdd001, nullptr);
}

TEST_F(GameSceneRun, GameOverOpensThePanelOnceAndARestartClosesIt) {
    ASSERT_TRUE(startRun());
    GameOverMenuUI* panel = scene()->getGameOverMenuUI();
    scene()->setupGameOver(false);
    scene()->setupGameOver(false);
    frames(1);
    EXPECT_TRUE(panel->m_isOpen);
    scene()->setupGameOver(true);
    frames(1);
    EXPECT_FALSE(panel->m_isOpen);
    // Closing a closed panel is harmless.
    scene()->setupGameOver(true);
    frames(1);
    EXPECT_FALSE(panel->m_isOpen);
}

TEST_F(GameSceneRun, TheGameOverPanelNeverOpensOverThePauseMenu) {
    ASSERT_TRUE(startRun());
    ScoreUI::m_instance->setPaused(true);
    scene()->setupGameOver(false);
    frames(1);
    EXPECT_FALSE(scene()->getGameOverMenuUI()->m_isOpen);
    ScoreUI::m_instance->setPaused(false);
}

class TwentyRuns : public GameLayerDriving {
protected:
    bool wantsGL() const override { return false; }
    static size_t heapInUse() { return mallinfo2().uordblks; }
};

// Start a run from the main menu, go back to the main menu, twenty times, with the fades in
// between; every run is a fresh one and nothing of an earlier one is left.
TEST_F(TwentyRuns, StartLeaveAndStartAgain) {
    markTutorialDone();
    // Heap in use once the caches have filled (after the third run) and after the last run:
    // a run that leaves anything behind grows it by a whole stage's worth each time.
    size_t settled = 0;
    for (int run = 0; run < 20; ++run) {
        if (run == 3) settled = heapInUse();
        SceneFactory::fadeTo(SceneFactory::gameScene(false));
        frames(70);
        ASSERT_NE(layer(), nullptr) << "run " << run;
        ASSERT_NE(Player::m_instance, nullptr);
        ASSERT_NE(ZoruGlobal::m_physicsWorld, nullptr);
        frames(60);
        SceneFactory::fadeTo(SceneFactory::mainMenuScene(false));
        frames(70);
        ASSERT_EQ(layer(), nullptr) << "run " << run;
        EXPECT_EQ(Player::m_instance, nullptr);
        EXPECT_EQ(ScoreUI::m_instance, nullptr);
        EXPECT_EQ(ZoruGlobal::m_physicsWorld, nullptr);
        EXPECT_EQ(ZoruGlobal::m_physicsWorldLowPrec, nullptr);
        EXPECT_NE(ZoruGlobal::m_mainMenuScene, nullptr);
    }
    const size_t last = heapInUse();
    std::printf("heap in use after run 3: %zu bytes, after run 20: %zu bytes\n", settled, last);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(last, settled + (1u << 20)) << "seventeen runs left their memory behind";
#endif
}

class LostContext : public GameLayerDriving {};

TEST_F(LostContext, TheNextFrameDrawsTheSamePixelsWithTexturedTails) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(60);
    ASSERT_NE(ZoruGlobal::m_ribbons, nullptr);

    // The same moment drawn before and after the loss (drawing does not step the game).
    std::vector<uint8_t> before, after;
    ASSERT_TRUE(drawOnly());
    ASSERT_TRUE(surfacePixels(before));
    SwarmRibbons* const strips[] = {ZoruGlobal::m_ribbons, ZoruGlobal::m_lighting, ZoruGlobal::m_lighting2,
                                    ZoruGlobal::m_torpedoTrail};
    // A strip texture that comes back from the loss with default sampling draws its tail once
    // and then clamps: the game must put repeat wrapping back on every one of them.
    for (SwarmRibbons* strip : strips) {
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(strip->getTexture(), nullptr);
        strip->getTexture()->setTexParameters(platform::TexParams{});
    }
    ASSERT_TRUE(loseContext());
    for (SwarmRibbons* strip : strips) {
        ASSERT_NE(strip->getTexture(), nullptr);
        EXPECT_EQ(strip->getTexture()->getTexParameters().wrapS, platform::TexParams::kRepeat);
        EXPECT_EQ(strip->getTexture()->getTexParameters().wrapT, platform::TexParams::kRepeat);
    }
    ASSERT_TRUE(drawOnly());
    ASSERT_TRUE(surfacePixels(after));
    ASSERT_EQ(before.size(), after.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u) << "the frame after the loss differs";
    EXPECT_NE(ZoruGlobal::m_ribbons->getTexture()->getName(), 0u)
        << "the tails' texture was not uploaded again";
    // The game goes on drawing on the new context.
    frames(5);
}

}  // namespace

namespace {

class ServicesFirst : public world_test::GameLayerDriving {};

// The application object can go (its services with it) while a run is still on stage; the run's
// teardown afterwards must not reach the services that are gone.
TEST_F(ServicesFirst, TheRunEndsAfterTheApplicationObject) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(30);
    nativeShutdown();
    leaveRun();
    EXPECT_EQ(Player::m_instance, nullptr);
    EXPECT_EQ(ZoruGlobal::m_physicsWorld, nullptr);
}

}  // namespace
