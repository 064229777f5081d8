// The desktop program run as a process, headless: its flags and exit codes, screenshots, seeded
// record/replay that repeats byte for byte, and a surface recreation that draws the same frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>  // setenv
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct t_run {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("morvalind-host-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    // Runs the program with the arguments; `unset` names environment variables to drop;
    // `wrapper` is a command the program runs under.
    t_run run(std::vector<std::string> args, const std::set<std::string>& unset = {},
              const std::vector<std::string>& wrapper = {}) {
        args.insert(args.begin(), MORVALIND_PROGRAM);
        args.insert(args.begin(), wrapper.begin(), wrapper.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (!unset.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
        }
        // Fresh profile per test, never the user's.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        const fs::path out = m_dir / "stdout.txt", err = m_dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        t_run result;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = readFile(out);
        result.err = readFile(err);
        return result;
    }

    // The headless flags every run shares: its own save folder, no sound device.
    std::vector<std::string> headless(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--mute", "--save-dir", (m_dir / "save").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Every screenshot of a folder, by file name.
    std::map<std::string, std::string> shots(const fs::path& dir) {
        std::map<std::string, std::string> all;
        if (!fs::is_directory(dir)) return all;
        for (const auto& entry : fs::directory_iterator(dir))
            all[entry.path().filename()] = readFile(entry.path());
        return all;
    }

    std::string write(const std::string& name, const std::string& text) {
        fs::path path = m_dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    fs::path m_dir;
};

// PNG: signature, then IHDR with the width and height big-endian at bytes 16 and 20.
void expectPng(const std::string& bytes, unsigned width, unsigned height) {
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), width);
    EXPECT_EQ(be32(20), height);
}

TEST_F(HostProcessTest, HelpExitsZero) {
    t_run r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Usage: morvalind"), std::string::npos);
    EXPECT_NE(r.out.find("--replay FILE"), std::string::npos);
}

TEST_F(HostProcessTest, RefusedArgumentsExitTwoWithTheHelp) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--frames", "0"}, {"--surface", "wide"}, {"--lang", "xx"}}) {
        t_run r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("Usage: morvalind"), std::string::npos) << args[0];
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << "the message names the argument";
    }
}

TEST_F(HostProcessTest, HeadlessRunWritesScreenshots) {
    t_run r = run(headless({"--frames", "30", "--screenshot-every", "10", "--out", (m_dir / "shots").string(),
                            "--surface", "480x800"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto all = shots(m_dir / "shots");
    ASSERT_EQ(all.size(), 3u);
    for (const char* name : {"frame-000010.png", "frame-000020.png", "frame-000030.png"}) {
        ASSERT_TRUE(all.count(name)) << name;
        expectPng(all[name], 480, 800);
    }
    EXPECT_NE(r.out.find(" size 480 800"), std::string::npos);
}

TEST_F(HostProcessTest, WithoutADisplayItRunsHeadless) {
    t_run r = run({"--mute", "--frames", "5", "--screenshot-every", "5", "--out", (m_dir / "shots").string(),
                   "--save-dir", (m_dir / "save").string()},
                  {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos);
    EXPECT_EQ(shots(m_dir / "shots").size(), 1u);
}

TEST_F(HostProcessTest, WindowOnAVirtualDisplay) {
    const char* xvfb = "/usr/bin/xvfb-run";
    if (::access(xvfb, X_OK) != 0) GTEST_SKIP() << "no xvfb-run";
    t_run r = run({"--mute", "--frames", "20", "--screenshot-every", "20", "--out",
                   (m_dir / "shots").string(), "--save-dir", (m_dir / "save").string()},
                  {}, {xvfb, "-a", "-s", "-screen 0 1024x768x24"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("headless"), std::string::npos) << r.out;
    auto all = shots(m_dir / "shots");
    ASSERT_EQ(all.size(), 1u);
    expectPng(all.begin()->second, 480, 854);
}

TEST_F(HostProcessTest, AutoplayEndsWithOneSummaryLine) {
    t_run r = run(headless({"--autoplay", "--frames", "240", "--seed", "3"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const size_t at = r.out.find("autoplay: frames 240, zones entered ");
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(at, r.out.rfind("autoplay: frames ")) << "one summary line";
}

TEST_F(HostProcessTest, UnreadableReplayFails) {
    t_run r = run(headless({"--replay", write("bad.txt", "not a session\n")}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 1"), std::string::npos);
}

TEST_F(HostProcessTest, AReplayWithoutAnEndLineStopsAfterItsLastEvent) {
    // A recording whose run died: no end line. Bounded by a timeout, should it run on.
    const std::string script = write("cut.txt",
                                     "morvalind-input 1\n"
                                     "seed 5\n"
                                     "20 began 1 0 160 285\n"
                                     "22 ended 1 0 160 285\n");
    const std::string again = (m_dir / "again.txt").string();
    t_run r = run(headless({"--replay", script, "--record", again}), {}, {"/usr/bin/timeout", "120"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readFile(again).find("\nend 23\n"), std::string::npos) << readFile(again);
}

// Runs that could not do what was asked say so and exit with 1.
TEST_F(HostProcessTest, RunsThatCannotKeepTheirOutputFail) {
    const fs::path kept = m_dir / "shots";
    const fs::path blocked = m_dir / "blocked";
    const fs::path aFile = m_dir / "a-file";
    std::ofstream(aFile) << "x";
    // Names every screenshot of a 10-frame run would take are taken by folders.
    fs::create_directories(blocked / "frame-000005.png");
    fs::create_directories(blocked / "frame-000010.png");
    const struct {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"every screenshot failed",
         {"--headless", "--mute", "--save-dir", (m_dir / "save").string(), "--frames", "10",
          "--screenshot-every", "5", "--out", blocked.string()},
         1,
         "2 of 2 screenshots could not be written"},
        {"the save folder is a file",
         {"--headless", "--mute", "--save-dir", aFile.string(), "--frames", "2"},
         1,
         "is not a writable folder"},
        {"the screenshot folder is a file",
         {"--headless", "--mute", "--save-dir", (m_dir / "save").string(), "--frames", "5",
          "--screenshot-every", "5", "--out", aFile.string()},
         1,
         "is not a folder"},
        {"a flag where a folder should be",
         {"--out", "--headless", "--frames", "2"},
         2,
         "--out needs a value"},
        {"screenshots kept", headless({"--frames", "10", "--screenshot-every", "5", "--out", kept.string()}),
         0, ""},
    };
    for (const auto& c : cases) {
        t_run r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
    }
    EXPECT_EQ(shots(kept).size(), 2u);
    EXPECT_EQ(readFile(aFile), "x");
    EXPECT_FALSE(fs::exists(m_dir / "--headless"));
}

// Without a usable sound device the game goes on silently, saying so in one line of its own.
TEST_F(HostProcessTest, NoSoundDeviceGivesOneLineNotTheSoundLibrarysChatter) {
    // An empty sound-library configuration has no device on any machine.
    const std::string config = write("no-devices.conf", "");
    const char* names[] = {"SDL_AUDIODRIVER", "ALSA_CONFIG_PATH"};
    std::string saved[2];
    bool had[2];
    for (int i = 0; i < 2; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    t_run r = run({"--headless", "--save-dir", (m_dir / "save").string(), "--frames", "2"});
    for (int i = 0; i < 2; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("ALSA lib"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("AudioPlayer: no audio device"), std::string::npos) << r.out;
}

// A tap skips the splash; the main menu's drifting, swimming and glowing all draw from the
// seeded random source; drags and a second finger go to the menu.
const char* kScript =
    "morvalind-input 1\n"
    "20 began 1 0 160 285\n"
    "22 ended 1 0 160 285\n"
    "100 began 1 0 40 40\n"
    "104 moved 1 0 80 120\n"
    "106 began 1 1 200 400\n"
    "108 moved 2 0 120 200 1 210 380\n"
    "110 ended 2 0 120 200 1 210 380\n"
    "112 tilt -1 0 0\n"
    "130 tilt 0 -1 0\n";

TEST_F(HostProcessTest, SeededReplayRepeatsByteForByte) {
    const std::string recording = (m_dir / "session.txt").string();
    t_run first = run(
        headless({"--replay", write("script.txt", kScript), "--record", recording, "--seed", "7", "--frames",
                  "150", "--screenshot-every", "25", "--out", (m_dir / "recorded").string()}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string session = readFile(recording);
    EXPECT_NE(session.find("seed 7\n"), std::string::npos);
    // Each touch call carries the frame clock it arrived at (108 frames of 1/60 s).
    EXPECT_NE(session.find("108 moved 2 0 120 200 1 210 380 at 1.8"), std::string::npos) << session;
    EXPECT_NE(session.find("end 150\n"), std::string::npos);

    // The recording carries its seed and length: nothing else is needed to repeat it.
    for (const char* out : {"replay1", "replay2"}) {
        t_run r = run(
            headless({"--replay", recording, "--screenshot-every", "25", "--out", (m_dir / out).string()}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    auto recorded = shots(m_dir / "recorded"), one = shots(m_dir / "replay1"), two = shots(m_dir / "replay2");
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_TRUE(one == two) << "two replays of one recording differ";
    EXPECT_TRUE(one == recorded) << "the replay differs from the recorded run";
    // The session did move: the splash, then a menu that changes from shot to shot.
    EXPECT_NE(recorded["frame-000025.png"], recorded["frame-000125.png"]);
    EXPECT_NE(recorded["frame-000125.png"], recorded["frame-000150.png"]);
}

TEST_F(HostProcessTest, SurfaceRecreationOnTheMenuDrawsTheSameFrame) {
    // In the background nothing moves; the surface and its context are then made anew.
    const std::string script = write("script.txt",
                                     "morvalind-input 1\n"
                                     "20 began 1 0 160 285\n"
                                     "22 ended 1 0 160 285\n"
                                     "145 background\n"
                                     "152 recreate\n"
                                     "157 foreground\n");
    t_run r = run(headless({"--replay", script, "--seed", "3", "--frames", "165", "--screenshot-every", "5",
                            "--out", (m_dir / "shots").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("surface recreated"), std::string::npos);
    const size_t reloaded = r.out.find("textures reloaded: ");
    ASSERT_NE(reloaded, std::string::npos) << "the game's surface initialisation did not reload";
    EXPECT_GT(std::stoul(r.out.substr(reloaded + 19)), 0u);
    // The second surface reloads; it does not start the game again.
    EXPECT_EQ(r.out.find(" size 480 854"), r.out.rfind(" size 480 854"));
    auto all = shots(m_dir / "shots");
    const std::string before = all["frame-000150.png"], after = all["frame-000155.png"];
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == after) << "the recreated surface drew a different frame";
    // A blank surface compresses to almost nothing; the menu does not.
    EXPECT_GT(after.size(), 50000u) << "the frame after recreation looks empty";
    EXPECT_NE(all["frame-000165.png"], after) << "back in the foreground the menu moves on";
}

}  // namespace
