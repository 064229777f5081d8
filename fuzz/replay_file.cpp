// Recorded sessions on arbitrary bytes: nothing crashes, a refused file says which line, and a
// session that loads writes back to text that loads as the same session.
#include <stdlib.h>  // mkstemp
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "host/desktop/InputLog.h"

namespace {

// Names the one temporary file every input reuses. It is set in LLVMFuzzerInitialize before the
// first input, because loadSession reads from a path and not from memory.
std::string g_path;

void check(bool ok) {
    if (!ok) std::abort();
}

// Truncation keeps the tail of a longer earlier input out of this one. The stream closes on
// return, so the bytes are in the file before loadSession opens it.
void writeFile(const std::string& bytes) {
    std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A negative endFrame means no end line is written; 120 gives "end 120" and a line feed.
std::string textOf(const host::t_session& session) {
    std::string text = host::formatHeader(session.header);
    for (const host::t_inputEvent& event : session.events) text += host::formatEvent(event);
    if (session.endFrame >= 0) text += "end " + std::to_string(session.endFrame) + "\n";
    return text;
}

bool sameEvent(const host::t_inputEvent& a, const host::t_inputEvent& b) {
    if (a.frame != b.frame || a.kind != b.kind || a.touches.size() != b.touches.size()) return false;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        const host::t_touchPoint &p = a.touches[i], &q = b.touches[i];
        // Bit-exact: positions must read back to the very same float.
        if (p.id != q.id || std::memcmp(&p.x, &q.x, sizeof p.x) != 0 || std::memcmp(&p.y, &q.y, sizeof p.y) != 0)
            return false;
    }
    // Tilt values count only for TILT events; for other kinds a difference in x, y or z is
    // ignored. Comparing bytes tells 0.0 from -0.0, which == would not.
    return a.kind != host::INPUT_KIND::TILT || (std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
                                                std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
                                                std::memcmp(&a.z, &b.z, sizeof a.z) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string path = access("/dev/shm", W_OK) == 0 ? "/dev/shm/morvalind-replay-XXXXXX" : "/tmp/morvalind-replay-XXXXXX";
    // mkstemp fills in the XXXXXX inside path itself, so g_path is copied only afterwards.
    const int fd = mkstemp(path.data());
    if (fd < 0) return 1;
    close(fd);
    g_path = path;
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeFile(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<host::t_session> session = host::loadSession(g_path, error);
    if (!session) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        check(error.rfind(g_path + ": ", 0) == 0);
        return 0;
    }
    const std::string text = textOf(*session);
    writeFile(text);
    const std::optional<host::t_session> again = host::loadSession(g_path, error);
    check(again.has_value());
    const host::t_sessionHeader &h = session->header, &g = again->header;
    check(h.surfaceWidth == g.surfaceWidth && h.surfaceHeight == g.surfaceHeight && h.seed == g.seed &&
          h.language == g.language && h.tablet == g.tablet);
    // Equal event counts keep the index into again->events in range below.
    check(again->endFrame == session->endFrame && again->events.size() == session->events.size());
    for (size_t i = 0; i < session->events.size(); ++i) check(sameEvent(session->events[i], again->events[i]));
    // Writing the reloaded session must give the same text again.
    check(textOf(*again) == text);
    return 0;
}
