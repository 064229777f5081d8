// A recorded session of real play — a first start through the story and the how-to pages into
// the first run, steering from egg to egg with the phone tipped, and two trips to the background
// in which the GL surface is lost and made anew — replayed twice by the same build: every
// screenshot of the two replays is the same file, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/hosts/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSession = MORVALIND_TEST_DIR "/replays/real-play.rec";

class RealPlayReplay : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("morvalind-real-play-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }
    // One replay with a fresh profile of its own; the session brings seed, surface and length.
    std::unique_ptr<host_test::ProgramRun> replay(const std::string& name) {
        fs::create_directories(m_dir / name / "save");
        return std::make_unique<host_test::ProgramRun>(
            MORVALIND_PROGRAM,
            std::vector<std::string>{"--headless", "--mute", "--replay", kSession, "--save-dir",
                                     (m_dir / name / "save").string(), "--screenshot-every", "20", "--out",
                                     (m_dir / name / "shots").string()},
            m_dir / name / "log.txt");
    }
    fs::path m_dir;
};

TEST_F(RealPlayReplay, TwoReplaysDrawTheSameFramesByteForByte) {
    ASSERT_TRUE(fs::exists(kSession));
    // The two run side by side: whatever they share (the machine, the clock) must not matter.
    auto first = replay("one");
    auto second = replay("two");
    const std::string log = first->log();
    ASSERT_EQ(first->wait(), 0) << log;
    ASSERT_EQ(second->wait(), 0) << second->log();

    const auto one = host_test::screenshotsIn(m_dir / "one" / "shots");
    const auto two = host_test::screenshotsIn(m_dir / "two" / "shots");
    // 2460 frames, a picture every 20.
    ASSERT_EQ(one.size(), 123u);
    ASSERT_EQ(two.size(), one.size());
    int differing = 0;
    for (const auto& [name, bytes] : one) {
        const auto other = two.find(name);
        ASSERT_NE(other, two.end()) << name;
        if (other->second != bytes && differing++ == 0) ADD_FAILURE() << "the replays part at " << name;
    }
    EXPECT_EQ(differing, 0) << "screenshots that differ";

    // What the session went through: both surfaces remade with their textures, and the first
    // goal of the run (eggs broken) reached.
    size_t recreated = 0;
    for (size_t at = log.find("surface recreated"); at != std::string::npos;
         at = log.find("surface recreated", at + 1))
        ++recreated;
    EXPECT_EQ(recreated, 2u) << log;
    EXPECT_NE(log.find("textures reloaded: "), std::string::npos);
    EXPECT_NE(log.find("stage 1 achieved"), std::string::npos) << "the run's first goal was not reached";
    // In the background the game stands still, and the new surface draws what the old one did.
    EXPECT_EQ(one.at("frame-001420.png"), one.at("frame-001440.png"));
    EXPECT_NE(one.at("frame-001400.png"), one.at("frame-002460.png")) << "the run went on after it";
}

}  // namespace
