// The record/replay file: what is written reads back exactly, malformed files are refused
// with the line that is wrong, and a replay hands events out by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/InputLog.h"

namespace host {
namespace {

using namespace std::string_literals;

// A session travels through a real file here: InputRecorder or write() puts the text on disk,
// loadSession() turns it into a header, an optional end frame and a list of events, and
// InputReplay then hands those events out. Tests of the loader check either the parsed values or
// the message it leaves in its error argument. One replay test builds its session in memory
// instead, so it depends on no parsing. The tests that do use a file write the same session.txt in
// the fixture's folder, which is removed after each test.
class InputLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id tells folders apart. That keeps parallel test processes separate,
        // while tests within one process reuse the name one after another.
        m_dir = std::filesystem::temp_directory_path() / ("morvalind-inputlog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // a loader sees the whole text. Opening truncates, which lets the table tests call this in a
    // loop without leftovers from a longer earlier case.
    std::string write(const std::string& text) {
        std::string path = (m_dir / "session.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(InputLogTest, RecordedSessionReadsBackExactly) {
    t_sessionHeader header;
    header.surfaceWidth = 480;
    header.surfaceHeight = 800;
    header.seed = -7;
    header.language = 3;
    header.tablet = true;
    // Positions that a short decimal would round: they must come back bit for bit.
    t_inputEvent began{0, INPUT_KIND::BEGAN, {{0, 0.1f, 213.333328f}}};
    // Two touches in one event check that ids and positions stay paired, the second being id 1 at
    // 319.999.
    t_inputEvent moved{4, INPUT_KIND::MOVED, {{0, 1.0f / 3, 1e-7f}, {1, 319.999f, 569.5f}}};
    // The frame clock the touch arrived at: a flick is measured on it, so it must come back
    // bit for bit too.
    moved.time = 4.0 / 60 + 1e-13;
    // A tilt has no touches; its three numbers are doubles, so they need more digits than the
    // float positions do.
    t_inputEvent tilt{4, INPUT_KIND::TILT, {}, 0.1, -0.7071067811865476, 1.0 / 3};
    t_inputEvent background{9, INPUT_KIND::BACKGROUND, {}};
    t_inputEvent recreate{10, INPUT_KIND::RECREATE, {}};
    t_inputEvent foreground{12, INPUT_KIND::FOREGROUND, {}};
    // Shares frame 12 with the foreground event, as moved and tilt share frame 4. Equal frames are
    // allowed, and the checks by index below rely on file order being kept.
    t_inputEvent cancelled{12, INPUT_KIND::CANCELLED, {{1, 5, 6}}};
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open((m_dir / "session.txt").string(), header));
        for (const t_inputEvent& e : {began, moved, tilt, background, recreate, foreground, cancelled})
            recorder.add(e);
        // The end frame must lie beyond the last event, here 20 against 12, or the loader would
        // refuse the file. The enclosing block also destroys the recorder before the file is read.
        recorder.close(20);
    }
    std::string error;
    std::optional<t_session> session = loadSession((m_dir / "session.txt").string(), error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->header.surfaceWidth, 480);
    EXPECT_EQ(session->header.surfaceHeight, 800);
    EXPECT_EQ(session->header.seed, -7);
    EXPECT_EQ(session->header.language, 3);
    EXPECT_TRUE(session->header.tablet);
    EXPECT_EQ(session->endFrame, 20);
    ASSERT_EQ(session->events.size(), 7u);
    const t_inputEvent& m = session->events[1];
    EXPECT_EQ(m.frame, 4);
    EXPECT_EQ(m.kind, INPUT_KIND::MOVED);
    ASSERT_EQ(m.touches.size(), 2u);
    EXPECT_EQ(m.touches[0].x, 1.0f / 3);
    EXPECT_EQ(m.touches[0].y, 1e-7f);
    EXPECT_EQ(m.touches[1].id, 1);
    EXPECT_EQ(m.touches[1].x, 319.999f);
    // Exact equality is intended: the added 1e-13 would vanish if the time were written with, say,
    // six digits.
    EXPECT_EQ(m.time, 4.0 / 60 + 1e-13);
    // A negative time marks a touch without one. It cannot clash with a recorded time, since the
    // loader refuses "at -1".
    EXPECT_LT(session->events[0].time, 0) << "a touch recorded without a time reads back without one";
    EXPECT_EQ(session->events[0].touches[0].y, 213.333328f);
    const t_inputEvent& t = session->events[2];
    EXPECT_EQ(t.y, -0.7071067811865476);
    EXPECT_EQ(t.z, 1.0 / 3);
    EXPECT_EQ(session->events[4].kind, INPUT_KIND::RECREATE);
    EXPECT_EQ(session->events[6].kind, INPUT_KIND::CANCELLED);
}

TEST_F(InputLogTest, HandWrittenScriptWithDefaults) {
    std::string error;
    // The first comment stands before the signature line, so comments are skipped even there, as
    // are blank lines and indentation ahead of a comment.
    auto session =
        loadSession(write("# a script\nmorvalind-input 1\n\n5 began 1 0 10 20\n  # indented comment\n"
                          "6 ended 1 0 10 20\n"),
                    error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->header.surfaceWidth, 480);
    EXPECT_EQ(session->header.surfaceHeight, 854);
    // The seed is optional rather than marked by a special number, because negative seeds such as
    // -7 are valid.
    EXPECT_FALSE(session->header.seed);
    EXPECT_EQ(session->header.language, -1);
    EXPECT_EQ(session->endFrame, -1) << "no end line: run until the last event";
    EXPECT_EQ(session->events.size(), 2u);
}

TEST_F(InputLogTest, MalformedFilesAreRefusedWithTheirLine) {
    const struct {
        // A std::string, not a char pointer, because the rows with the s suffix hold NUL bytes
        // that would otherwise cut the text short.
        std::string text;
        const char* line;
    } cases[] = {
        {"", "not a morvalind input file"},
        {"morvalind-input 2\n", "line 1"},
        {"something else\n", "line 1"},
        {"morvalind-input 1\nsurface 480\n", "line 2"},
        {"morvalind-input 1\nsurface 4 854\n", "line 2"},
        {"morvalind-input 1\nseed twelve\n", "line 2"},
        {"morvalind-input 1\nlanguage 7\n", "line 2"},
        {"morvalind-input 1\ntablet 2\n", "line 2"},
        {"morvalind-input 1\n3 began 0\n", "line 2"},
        {"morvalind-input 1\n3 began 2 0 1 1\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 1 nan\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 1 1 at\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 1 1 at -1\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 1 1 when 2\n", "line 2"},
        {"morvalind-input 1\n3 tilt 0 -1\n", "line 2"},
        {"morvalind-input 1\n3 background extra\n", "line 2"},
        {"morvalind-input 1\n3 jump\n", "line 2"},
        {"morvalind-input 1\n5 began 1 0 1 1\n4 ended 1 0 1 1\n", "line 3"},
        {"morvalind-input 1\n-1 background\n", "line 2"},
        {"morvalind-input 1\n5 background\nend 5\n", "line 3"},
        {"morvalind-input 1\nend 5\n6 background\n", "line 3"},
        // Found by fuzzing: positions past a float's range, and NUL bytes inside numbers.
        {"morvalind-input 1\n108 ended 1 0 120 2888888888888888888888888888888888888888e10\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 -1e39 5\n", "line 2"},
        {"morvalind-input 1\n3 began 1 0 1\0x 5\n"s, "line 2"},
        {"morvalind-input 1\n3 began 1 0 \0\0 5\n"s, "line 2"},
        {"morvalind-input 1\n3\0 background\n"s, "line 2"},
        {"morvalind-input 1\nseed 7\0\n"s, "line 2"},
        {"morvalind-input 1\n3 tilt 0 -1 \0\n"s, "line 2"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(loadSession(write(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(loadSession((m_dir / "missing.txt").string(), error));
}

TEST_F(InputLogTest, ReplayHandsOutEachFrameOnce) {
    t_session session;
    session.events = {{2, INPUT_KIND::BEGAN, {{0, 1, 1}}},
                      {2, INPUT_KIND::MOVED, {{0, 2, 2}}},
                      {5, INPUT_KIND::ENDED, {{0, 3, 3}}}};
    InputReplay replay(session);
    EXPECT_TRUE(replay.take(0).empty());
    EXPECT_TRUE(replay.take(1).empty());
    auto two = replay.take(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].kind, INPUT_KIND::BEGAN);
    EXPECT_EQ(two[1].kind, INPUT_KIND::MOVED);
    // Asking for the same frame again gives nothing, so an event cannot be applied twice.
    EXPECT_TRUE(replay.take(2).empty());
    EXPECT_FALSE(replay.finished());
    // Frames 3 and 4 are never asked for; the event at 5 is still found, and handing it out is
    // what makes the replay finished.
    EXPECT_EQ(replay.take(5).size(), 1u);
    EXPECT_TRUE(replay.finished());
}

TEST_F(InputLogTest, AReplayStopsAtItsEndLineElseAfterItsLastEvent) {
    // Without an end line the stop is the last event's frame plus one, so that this frame still
    // runs: 22 gives 23 and 0 gives 1. With no events it is 0. An explicit end of 90 overrides the
    // 23.
    const struct {
        const char* text;
        long stop;
    } cases[] = {
        {"morvalind-input 1\n20 began 1 0 1 1\n22 ended 1 0 1 1\nend 90\n", 90},
        {"morvalind-input 1\n20 began 1 0 1 1\n22 ended 1 0 1 1\n", 23},
        {"morvalind-input 1\n0 tilt 0 -1 0\n", 1},
        {"morvalind-input 1\nseed 4\n", 0},
        {"morvalind-input 1\nend 0\n", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        std::optional<t_session> session = loadSession(write(c.text), error);
        ASSERT_TRUE(session) << c.text << error;
        EXPECT_EQ(InputReplay(*session).stopFrame(), c.stop) << c.text;
    }
}

}  // namespace
}  // namespace host
