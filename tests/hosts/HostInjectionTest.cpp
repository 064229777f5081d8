// The desktop program's unattended fault injection, run as a process: a surface lost on every
// frame of a seeded autoplay run draws what an undisturbed run draws; backgrounds come and go
// at the frames asked for and are recorded like a hand's; resident memory is sampled.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostInjection : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("morvalind-inject-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    // A headless, silent run with its own save folder `save`; answers the exit code, stdout in `out`.
    int run(const std::string& save, std::vector<std::string> args, std::string& out) {
        args.insert(args.begin(),
                    {MORVALIND_PROGRAM, "--headless", "--mute", "--save-dir", (m_dir / save).string()});
        fs::create_directories(m_dir / save);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path log = m_dir / (save + ".out");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int code = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        out = readFile(log);
        return code;
    }

    fs::path m_dir;
};

TEST_F(HostInjection, ASurfaceLostEveryFrameDrawsWhatAnUndisturbedRunDraws) {
    // A hundred lost surfaces in a row while the bot plays; the game's state never sees them.
    const std::vector<std::string> common = {"--autoplay",         "--seed", "3", "--frames", "100",
                                             "--screenshot-every", "100"};
    std::string quiet, lost;
    std::vector<std::string> a = common, b = common;
    a.insert(a.end(), {"--out", (m_dir / "quiet").string()});
    b.insert(b.end(), {"--out", (m_dir / "lost").string(), "--lose-context-every", "1"});
    ASSERT_EQ(run("save-quiet", a, quiet), 0) << quiet;
    ASSERT_EQ(run("save-lost", b, lost), 0) << lost;
    size_t recreated = 0;
    for (size_t at = lost.find("surface recreated\n"); at != std::string::npos;
         at = lost.find("surface recreated\n", at + 1))
        ++recreated;
    EXPECT_EQ(recreated, 99u) << "one on each frame after the first";
    const std::string first = readFile(m_dir / "quiet" / "frame-000100.png");
    ASSERT_GT(first.size(), 50000u) << "the undisturbed frame looks empty";
    EXPECT_TRUE(readFile(m_dir / "lost" / "frame-000100.png") == first)
        << "the frame after a hundred lost surfaces differs";
}

TEST_F(HostInjection, BackgroundsComeAndGoOnTheFramesAskedForAndMemoryIsSampled) {
    const std::string recording = (m_dir / "run.txt").string();
    std::string out;
    ASSERT_EQ(run("save",
                  {"--autoplay", "--seed", "3", "--frames", "95", "--background-every", "30", "--rss-every",
                   "40", "--lose-context-every", "60", "--record", recording},
                  out),
              0)
        << out;
    const std::string log = readFile(recording);
    // Away for one frame each time; on a shared frame the surface goes while the app is away.
    for (const char* line : {"\n30 background\n", "\n31 foreground\n", "\n60 background\n60 recreate\n",
                             "\n61 foreground\n", "\n90 background\n", "\n91 foreground\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    size_t backgrounds = 0;
    for (size_t at = log.find(" background\n"); at != std::string::npos;
         at = log.find(" background\n", at + 1))
        ++backgrounds;
    EXPECT_EQ(backgrounds, 3u) << log;
    const std::regex sample("rss: frame (\\d+), KB (\\d+)\n");
    std::vector<long> frames;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), sample); it != std::sregex_iterator(); ++it) {
        frames.push_back(std::stol((*it)[1]));
        EXPECT_GT(std::stol((*it)[2]), 1000) << "a running game holds more than a megabyte";
    }
    EXPECT_EQ(frames, (std::vector<long>{40, 80}));
}

}  // namespace
