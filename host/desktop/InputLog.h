// A recorded session: what the host fed the game (touch calls, tilt changes, background and
// foreground, surface recreation), each with the frame it arrived in, plus the settings the run
// needs to repeat (surface, seed, language, device type). Reads and writes the text format of
// docs/replay.md. Does not deliver anything: the host replays the events.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class INPUT_KIND { BEGAN, MOVED, ENDED, CANCELLED, TILT, BACKGROUND, FOREGROUND, RECREATE };

struct t_touchPoint {
    intptr_t id = 0;
    // View coordinates: points of the portrait surface, origin top-left, y down.
    float x = 0;
    float y = 0;
};

struct t_inputEvent {
    // Frames completed before it arrived: it is fed just before frame `frame` runs.
    long frame = 0;
    INPUT_KIND kind = INPUT_KIND::BEGAN;
    // One host touch call (BEGAN to CANCELLED), in the order the host listed them.
    std::vector<t_touchPoint> touches;
    // TILT: the sample fed every frame from here on.
    double x = 0, y = 0, z = 0;
    // Touch calls: the host's frame clock (seconds the game has been stepped) when the call
    // arrived; flick durations are measured on it. Negative: not recorded (older files), the
    // replaying host's own clock stands in.
    double time = -1;
};

struct t_sessionHeader {
    int surfaceWidth = 480;
    int surfaceHeight = 854;
    std::optional<long> seed;
    // -1: the host set none.
    int language = -1;
    bool tablet = false;
};

struct t_session {
    t_sessionHeader header;
    // In frame order; events of one frame in the order they were fed.
    std::vector<t_inputEvent> events;
    // Frames the recorded run completed; -1 when the file ends without saying (a crash).
    long endFrame = -1;
};

const char* inputKindName(INPUT_KIND kind);

// Null with `error` ("line N: why") on a file that is missing or malformed.
std::optional<t_session> loadSession(const std::string& path, std::string& error);
// The whole text of a session (the recorder writes the same lines as it goes).
std::string formatHeader(const t_sessionHeader& header);
std::string formatEvent(const t_inputEvent& event);

// Writes as the session goes (each frame's lines flushed), so a run that dies still leaves
// everything up to its last frame.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False (one logged line) when the file cannot be created.
    bool open(const std::string& path, const t_sessionHeader& header);
    bool isOpen() const { return m_file != nullptr; }
    void add(const t_inputEvent& event);
    void flush();
    // Writes the end line with the frames completed and closes.
    void close(long frames);

private:
    std::FILE* m_file = nullptr;
};

// Hands a session's events out frame by frame.
class InputReplay {
public:
    explicit InputReplay(t_session session) : m_session(std::move(session)) {}
    const t_sessionHeader& header() const { return m_session.header; }
    long endFrame() const { return m_session.endFrame; }
    // Frames a replay runs: the end line's count, else up to and including the frame of the last
    // event (0 when there is none), so a recording cut short still stops.
    long stopFrame() const;
    // The events of `frame`, in order; frames must be asked for in increasing order.
    std::vector<t_inputEvent> take(long frame);
    bool finished() const { return m_next >= m_session.events.size(); }

private:
    t_session m_session;
    size_t m_next = 0;
};

}  // namespace host
