// The golden frames: the splash, the main menu, the first zone at frame 600 of a seeded autoplay
// run, the flight through outer space after the first jump, the bonus planet's stage and the
// game-over board, each drawn headless on the software rasteriser and compared with its stored
// picture (tests/golden/*.png) within a per-pixel tolerance. The first three come from the
// desktop program itself; the last three from a real run the world tests' fixture plays through
// the game's own paths. Regenerate with scripts/golden --update (docs/golden.md).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/world/InnerSphere.h"
#include "tests/golden/GoldenImage.h"
#include "tests/hosts/ProgramRun.h"
#include "tests/world/GameLayerDriving.h"

namespace {

namespace fs = std::filesystem;

void expectGolden(const std::string& name, const std::string& actualPng) {
    const golden_test::t_comparison result = golden_test::compareWithGolden(name, actualPng);
    EXPECT_TRUE(result.matched) << name << ": " << result.message;
    if (result.matched) std::printf("%s: %s\n", name.c_str(), result.message.c_str());
}

// --- pictures of the desktop program ------------------------------------------------------------

class GoldenProgramFrame : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(MORVALIND_BINARY_DIR) / "test-scratch" /
                ("golden-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "save");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }
    // A headless run of `frames` frames with a picture every `every`; false when it failed.
    bool runProgram(std::vector<std::string> args, int frames, int every) {
        std::vector<std::string> all = {"--headless",
                                        "--mute",
                                        "--save-dir",
                                        (m_dir / "save").string(),
                                        "--frames",
                                        std::to_string(frames),
                                        "--screenshot-every",
                                        std::to_string(every),
                                        "--out",
                                        (m_dir / "shots").string()};
        all.insert(all.end(), args.begin(), args.end());
        host_test::ProgramRun run(MORVALIND_PROGRAM, all, m_dir / "log.txt");
        const int code = run.wait();
        EXPECT_EQ(code, 0) << run.log();
        return code == 0;
    }
    std::string shot(int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        return (m_dir / "shots" / name).string();
    }
    // A profile that has played the tutorial zone, so the menu's play starts zone 1.
    bool tutorialDoneProfile() {
        const fs::path rows = m_dir / "profile.txt";
        std::ofstream(rows) << "user_pref_version,2\nuser_pref_timestamp,0\nuser_game_mode,0\n"
                               "played_tutorial_zone,1\n";
        host_test::ProgramRun codec(
            MORVALIND_TABLECODEC,
            {"encode", rows.string(), (m_dir / "save" / "dummy_user_pref.dat").string()},
            m_dir / "codec.txt");
        return codec.wait() == 0;
    }
    fs::path m_dir;
};

TEST_F(GoldenProgramFrame, TheSplashAndTheMainMenu) {
    // The splash holds for two seconds; the menu's buttons have faded and drifted in by seven.
    ASSERT_TRUE(runProgram({"--seed", "11"}, 420, 60));
    expectGolden("splash", shot(60));
    expectGolden("main-menu", shot(420));
}

TEST_F(GoldenProgramFrame, ZoneOneAtFrameSixHundredOfASeededAutoplay) {
    ASSERT_TRUE(tutorialDoneProfile());
    ASSERT_TRUE(runProgram({"--autoplay", "--seed", "5"}, 600, 600));
    expectGolden("autoplay-zone1-frame600", shot(600));
}

// --- pictures of a run played through the fixture ---------------------------------------------------

class GoldenRunFrame : public world_test::GameLayerDriving {
protected:
    void SetUp() override {
        GameLayerDriving::SetUp();
        if (!hasGL()) GTEST_SKIP() << "no EGL device";
    }
    void check(const std::string& name) {
        const std::string path = scratch() + name + ".png";
        ASSERT_TRUE(screenshot(path));
        expectGolden(name, path);
    }
    // Out of the first stage by touches: to the rim, the gauge filled, a flick outwards.
    void jumpOut() {
        ASSERT_TRUE(waitForInnerPlay());
        ASSERT_TRUE(swimToRim(b2Vec2(1, 0))) << "the avatar did not reach the rim";
        allowJump();
        for (int attempt = 0; attempt < 5 && state() != PS_JUMP_OUT; ++attempt) {
            flickOut(3, 160);
            frames(2);
        }
        ASSERT_EQ(state(), PS_JUMP_OUT) << "no flick was taken";
        ASSERT_TRUE(framesUntilState(PS_OUTER_FLIGHT, 1200));
    }
};

TEST_F(GoldenRunFrame, OuterFlightAfterTheFirstJump) {
    ASSERT_TRUE(startRun());
    jumpOut();
    // Past the star count the flight starts with, among the field's planets.
    frames(360);
    ASSERT_EQ(state(), PS_OUTER_FLIGHT);
    check("outer-flight");
}

TEST_F(GoldenRunFrame, TheBonusPlanetsStage) {
    // Eight stars of every colour in the profile: the field shows the bonus planet, and the
    // flight after the jump is drawn into it.
    for (int32_t planet : {10000, 10002, 10003, 10004}) UserPref::Instance()->addStarCount(planet, 8);
    ASSERT_TRUE(startRun());
    jumpOut();
    ASSERT_TRUE(framesUntilState(PS_NEW_STAGE, 60 * 120)) << "the flight never reached a planet";
    ASSERT_TRUE(ZoruGlobal::m_bonusPlanetMode);
    ASSERT_TRUE(waitForInnerPlay());
    frames(180);
    ASSERT_EQ(layer()->getInnerSphere()->getStageId(), 50001);
    check("bonus-planet");
}

TEST_F(GoldenRunFrame, TheGameOverBoard) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(60);
    // What breaking eggs would have scored, then the end of the last life.
    ScoreUI::m_instance->addScore(1234);
    ScoreKeeper::m_instance->triggerGameOver();
    GameOverMenuUI* board = scene()->getGameOverMenuUI();
    ASSERT_NE(board, nullptr);
    // The board waits 1.5 s, then its score counts up and its buttons fade in.
    frames(240);
    ASSERT_TRUE(board->isVisible());
    check("game-over");
}

}  // namespace
