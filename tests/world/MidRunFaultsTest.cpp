// Faults that strike while the game is being played: files of the bundle that go missing or are
// damaged between two runs or before a lost surface makes the game read them again, the save
// folder that stops taking writes, the surface lost a hundred times in a row, the app sent to
// the background in every state of the journey. Each is reported on one line, the game goes on,
// and the profile on disk stays whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/HostLifetime.h"
#include "platform/files/FileUtils.h"
#include "platform/render/TextureCache.h"
#include "src/data/Base64Enc.h"
#include "src/fx/ParticleMgr.h"
#include "src/progress/UserPref.h"
#include "src/scenes/MainMenuScene.h"
#include "src/ui/ScoreUI.h"
#include "src/world/Player.h"
#include "tests/world/PlayerDriving.h"

namespace world_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of the log that name `file`, but for the tables' own "loading" notes.
std::vector<std::string> complaints(const std::string& log, const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(file) != std::string::npos && line.rfind("loading encrypted", 0) != 0)
            lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

enum DAMAGE { MISSING, GARBLED };

class MidRunFaults : public PlayerDriving {
protected:
    // The bundle the program reads: links to the real files, so one can be taken away or
    // replaced without touching the build's.
    std::string assetRoot() const override { return m_bundle; }
    void SetUp() override {
        m_bundle = makeScratchFolder("bundle");
        ASSERT_FALSE(m_bundle.empty());
        for (const auto& e : fs::directory_iterator(MORVALIND_ASSET_DIR))
            fs::create_symlink(e.path(), m_bundle + e.path().filename().string());
        PlayerDriving::SetUp();
    }
    void TearDown() override {
        PlayerDriving::TearDown();
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        std::error_code ignored;
        fs::remove_all(m_bundle, ignored);
    }

    void damage(const std::string& file, DAMAGE how) {
        fs::remove(m_bundle + file);
        // Bytes no reader of any kind takes: not a picture, a property list, a sound or a table.
        if (how == GARBLED)
            std::ofstream(m_bundle + file, std::ios::binary) << std::string("\x89\x01%%\xff\xfe<<dict", 12);
    }

    fs::path profilePath() const { return fs::path(m_dir) / "dummy_user_pref.dat"; }
    // The profile on disk reads back with every one of its keys.
    ::testing::AssertionResult profileIsWhole() const {
        const std::string text = Base64Enc::decode(readAll(profilePath()));
        std::set<std::string> keys;
        std::istringstream in(text);
        // Keys are read in any case, and lower-cased once looked up.
        auto lower = [](std::string key) {
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return key;
        };
        for (std::string line; std::getline(in, line);) keys.insert(lower(line.substr(0, line.find(','))));
        for (int i = 0; i < UP_COUNT; ++i) {
            const std::string key = lower(UserPref::getDefaultKey(static_cast<userPrefDefaultENUM>(i)));
            if (!keys.count(key))
                return ::testing::AssertionFailure() << "the profile lost " << key << ":\n" << text;
        }
        return ::testing::AssertionSuccess();
    }
    static bool playing() { return state() == PS_INNER || state() == PS_INNER_RIM; }

    std::string m_bundle;
};

// A file of the bundle goes bad while a run is played; the next run (as after a game over)
// reads it again.
TEST_F(MidRunFaults, AFileDamagedDuringPlayIsReportedOnceAndTheNextRunGoesOn) {
    struct t_case {
        const char* file;
        DAMAGE how;
        // A garbled table is named twice: the reader says where it broke off, the table what
        // the run goes without.
        size_t lines;
    };
    const t_case cases[] = {
        {"innerplanet_enc.txt", GARBLED, 2}, {"block_elements_enc.txt", MISSING, 1},
        {"outerplanet_enc.txt", GARBLED, 2}, {"BabyDeath.plist", GARBLED, 1},
        {"circle.wav", GARBLED, 1},          {"bulbies_hit.wav", MISSING, 1},
    };
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.file);
        frames(30);
        damage(c.file, c.how);
        leaveRun();
        ::testing::internal::CaptureStdout();
        const bool started = startRun();
        const bool inner = started && waitForInnerPlay();
        frames(60);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(started);
        EXPECT_TRUE(inner) << "state " << state();
        EXPECT_EQ(complaints(log, c.file).size(), c.lines) << joined(complaints(log, c.file));
        EXPECT_TRUE(profileIsWhole());
    }
}

// The front end's sheets are let go while a run plays and read again when the menu comes back:
// a frame list or picture that went bad meanwhile is reported once, and the menu shows.
TEST_F(MidRunFaults, AMenuSheetDamagedDuringPlayIsReportedOnceAndTheMenuShows) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(30);
    damage("UIPack001.plist", GARBLED);
    damage("UIPack001.png", MISSING);
    ::testing::internal::CaptureStdout();
    platform::Scene* menu = MainMenuScene::scene(false);
    ASSERT_NE(menu, nullptr);
    platform::Director::instance().replaceScene(menu);
    frames(120);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform::Director::instance().getRunningScene(), menu);
    EXPECT_EQ(complaints(log, "UIPack001.plist").size(), 1u) << log;
    EXPECT_EQ(complaints(log, "UIPack001.png").size(), 1u) << log;
    if (hasGL()) {
        EXPECT_TRUE(drawOnly());
    }
    EXPECT_TRUE(profileIsWhole());
}

// Effects that are built the first time they fire: a particle file that went bad before is
// reported once however often the effect fires, and the run goes on.
TEST_F(MidRunFaults, AParticleFileDamagedDuringPlayIsReportedOnceWhenItsEffectFires) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(30);
    damage("ptc_spike_break.plist", GARBLED);
    damage("ptc_ice_break.plist", MISSING);
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        // An obstacle's spike and its ice shell breaking beside the avatar.
        ParticleMgr::Instance()->triggerParticle(17, head(), true);
        ParticleMgr::Instance()->triggerParticle(15, head(), true);
        frames(20);
    }
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(complaints(log, "ptc_spike_break.plist").size(), 1u) << log;
    EXPECT_EQ(complaints(log, "ptc_ice_break.plist").size(), 1u) << log;
    EXPECT_TRUE(playing()) << "state " << state();
    EXPECT_TRUE(profileIsWhole());
}

// A lost surface makes the game read every picture again: one that went bad meanwhile is
// reported once, and the run draws on.
TEST_F(MidRunFaults, APictureDamagedBeforeALostSurfaceIsReportedOnceAndTheRunDrawsOn) {
    if (!hasGL()) GTEST_SKIP() << "no GL";
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(30);
    damage("normalBlend01.png", GARBLED);
    damage("trail1.png", MISSING);
    damage("deepsea_bg.pvr", GARBLED);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(loseContext());
    frames(60);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(complaints(log, "normalBlend01.png").size(), 1u) << log;
    EXPECT_EQ(complaints(log, "trail1.png").size(), 1u) << log;
    EXPECT_EQ(complaints(log, "deepsea_bg.pvr").size(), 1u) << log;
    EXPECT_TRUE(playing()) << "state " << state();
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(drawOnly());
    EXPECT_TRUE(surfacePixels(rgba));
    EXPECT_TRUE(profileIsWhole());
}

// The save folder stops taking writes in the middle of a run. Writable again, the next save
// keeps what was changed in between.
TEST_F(MidRunFaults, ASaveFolderThatStopsTakingWritesLosesNothing) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    const std::string before = readAll(profilePath());
    ASSERT_FALSE(before.empty());

    // Without write permission on the folder no file can be made in it, unless the process
    // may ignore permissions (root): then the folder is swapped for a path under a file.
    ASSERT_EQ(::chmod(m_dir.c_str(), 0500), 0);
    const bool permissionsHold = ::access(m_dir.c_str(), W_OK) != 0;
    const std::string blocker = m_dir + "not-a-folder";
    if (!permissionsHold) {
        ::chmod(m_dir.c_str(), 0700);
        std::ofstream(blocker) << "a file\n";
        platform::FileUtils::instance().setWritablePath(blocker + "/save/");
    }

    ::testing::internal::CaptureStdout();
    // What the game saves on its first jump out: one write of the whole profile.
    UserPref::Instance()->checkAndUpdateGeneric(UP_JUMP_FIRST_TIME, 1, false);
    frames(30);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(complaints(log, "dummy_user_pref.dat").size(), 1u) << log;
    EXPECT_TRUE(playing()) << "state " << state();
    EXPECT_EQ(readAll(profilePath()), before) << "the profile on disk was touched";
    EXPECT_TRUE(profileIsWhole());

    if (permissionsHold)
        ::chmod(m_dir.c_str(), 0700);
    else
        platform::FileUtils::instance().setWritablePath(m_dir);
    std::error_code ignored;
    fs::remove(blocker, ignored);
    UserPref::Instance()->checkAndAdditionGeneric(UP_MONSTER_KILL, 1, false);
    EXPECT_TRUE(profileIsWhole());
    const std::string after = Base64Enc::decode(readAll(profilePath()));
    EXPECT_NE(after.find("jump_first_time,1\n"), std::string::npos) << "the change made meanwhile was lost";
}

// A hundred lost surfaces in a row: the next frame is the same picture, the textures are not
// multiplied.
TEST_F(MidRunFaults, AHundredLostSurfacesInARowDrawTheSameFrame) {
    if (!hasGL()) GTEST_SKIP() << "no GL";
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(waitForInnerPlay());
    frames(60);
    std::vector<uint8_t> first, again;
    ASSERT_TRUE(drawOnly());
    ASSERT_TRUE(surfacePixels(first));
    const size_t textures = platform::TextureCache::instance().textures().size();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(loseContext()) << "loss " << i;
    ASSERT_TRUE(drawOnly());
    ASSERT_TRUE(surfacePixels(again));
    ASSERT_EQ(first.size(), again.size());
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); ++i) differ += first[i] != again[i];
    EXPECT_EQ(differ, 0u) << "of " << first.size() << " bytes";
    EXPECT_EQ(platform::TextureCache::instance().textures().size(), textures);
    frames(60);
    EXPECT_TRUE(playing()) << "state " << state();
}

// The app sent to the background once in each state of the journey: while it is away nothing
// moves, and back on the screen the journey goes on to its next state.
TEST_F(MidRunFaults, TheBackgroundInEveryJourneyStateHoldsTheRunAndGivesItBack) {
    std::set<int16_t> tried;
    auto away = [&] {
        const int16_t s = state();
        if (tried.count(s)) return;
        tried.insert(s);
        SCOPED_TRACE("state " + std::to_string(s));
        const b2Vec2 at = player()->m_position;
        const uint32_t score = hud()->getScore();
        host::enterBackground();
        frames(30);
        EXPECT_EQ(state(), s);
        EXPECT_EQ(player()->m_position.x, at.x);
        EXPECT_EQ(player()->m_position.y, at.y);
        EXPECT_EQ(hud()->getScore(), score);
        host::enterForeground();
    };
    auto step = [&](int limit, auto until) {
        for (int i = 0; i < limit && !until(); ++i) {
            away();
            frames(1);
        }
        away();
        return until();
    };
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(step(600, [] { return state() == PS_INNER; }));
    ASSERT_TRUE(swimToRim());
    away();
    allowJump();
    player()->startJumpSlomo(outward());
    ASSERT_TRUE(step(3000, [] { return state() == PS_OUTER_FLIGHT; }));
    ASSERT_TRUE(step(3600, [] { return state() != PS_OUTER_FLIGHT; })) << "no planet reached in a minute";
    ASSERT_TRUE(step(1200, [] { return state() == PS_INNER; }));
    for (int16_t s = PS_INNER; s <= PS_ENTER_DONE; ++s)
        EXPECT_TRUE(tried.count(s)) << "state " << s << " never seen";
    EXPECT_TRUE(profileIsWhole());
}

}  // namespace
}  // namespace world_test
