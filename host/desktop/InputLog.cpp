/*
 * Turns a session into lines of text and back. The recorder appends formatted lines as events come
 * in; loadSession reads them one at a time, checks each, and gives up on the first bad one with
 * its line number; InputReplay then walks the loaded events with a single forward index. Writer
 * and reader share one table of event names and one start word, so a change to the format has to
 * be made on both sides. A recorder is opened once, fed, then closed to get its end line.
 */
#include "host/desktop/InputLog.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"

namespace host {

namespace {

constexpr const char* kMagic = "morvalind-input";
constexpr int kVersion = 1;

// Used in both directions: formatEvent writes these names and loadSession looks them up, so
// renaming one makes existing recordings unreadable.
const struct {
    INPUT_KIND kind;
    const char* name;
} kKinds[] = {
    {INPUT_KIND::BEGAN, "began"},
    {INPUT_KIND::MOVED, "moved"},
    {INPUT_KIND::ENDED, "ended"},
    {INPUT_KIND::CANCELLED, "cancelled"},
    {INPUT_KIND::TILT, "tilt"},
    {INPUT_KIND::BACKGROUND, "background"},
    {INPUT_KIND::FOREGROUND, "foreground"},
    {INPUT_KIND::RECREATE, "recreate"},
};

// Leans on the enum's order: the four touch kinds come first and CANCELLED is the last of them. A
// kind inserted before it would be written and read with a touch list.
bool isTouchKind(INPUT_KIND kind) {
    return kind <= INPUT_KIND::CANCELLED;
}

// Shortest text that reads back to the same value.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
std::string number(float value) {
    char text[40];
    // Nine significant digits are enough for a float to come back unchanged, as seventeen are for
    // a double.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The whole word must be the number: a NUL byte inside it would otherwise end the text early
// ("1<NUL>x" read as 1, a word of NULs as 0).
bool readLong(std::istringstream& in, long& value) {
    std::string word;
    if (!(in >> word)) return false;
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return errno == 0 && end != word.c_str() && end == word.c_str() + word.size();
}

bool readDouble(std::istringstream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // No errno here: a value too large for a double comes back infinite, and isfinite turns it
    // away together with a literal "inf" or "nan".
    return end != word.c_str() && end == word.c_str() + word.size() && std::isfinite(value);
}

// Touch positions are floats: a value past their range would become infinite.
bool readFloat(std::istringstream& in, float& value) {
    double wide = 0;
    if (!readDouble(in, wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(wide);
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

const char* inputKindName(INPUT_KIND kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string formatHeader(const t_sessionHeader& h) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    text += "surface " + std::to_string(h.surfaceWidth) + " " + std::to_string(h.surfaceHeight) + "\n";
    text += "seed " + (h.seed ? std::to_string(*h.seed) : std::string("none")) + "\n";
    text += "language " + (h.language >= 0 ? std::to_string(h.language) : std::string("none")) + "\n";
    text += std::string("tablet ") + (h.tablet ? "1" : "0") + "\n";
    return text;
}

std::string formatEvent(const t_inputEvent& e) {
    std::string text = std::to_string(e.frame) + " " + inputKindName(e.kind);
    if (isTouchKind(e.kind)) {
        text += " " + std::to_string(e.touches.size());
        for (const t_touchPoint& t : e.touches)
            text += " " + std::to_string(static_cast<long>(t.id)) + " " + number(t.x) + " " + number(t.y);
        // A negative time is left out altogether; the loader then keeps the event's default of -1,
        // so "not recorded" survives a round trip.
        if (e.time >= 0) text += " at " + number(e.time);
    } else if (e.kind == INPUT_KIND::TILT) {
        text += " " + number(e.x) + " " + number(e.y) + " " + number(e.z);
    }
    return text + "\n";
}

std::optional<t_session> loadSession(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    t_session session;
    int lineNumber = 0;
    bool sawMagic = false, ended = false;
    // Returns nullopt, so a failing check can set the message and leave loadSession in one
    // statement.
    auto fail = [&](const std::string& why) {
        error = path + ": line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    std::string line;
    while (std::getline(file, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string first;
        // Blank lines and # lines are skipped after being counted, so a reported line number
        // matches what a text editor shows.
        if (!(in >> first) || first[0] == '#') continue;
        if (ended) return fail("nothing may follow the end line");
        if (!sawMagic) {
            long version = 0;
            if (first != kMagic || !readLong(in, version) || !atEnd(in))
                return fail("not a morvalind input file");
            if (version != kVersion) return fail("version " + std::to_string(version) + " is not known");
            sawMagic = true;
            continue;
        }
        // Settings are accepted in any order once the start line has been seen. A setting that is
        // absent keeps its default, and a repeated one takes the last value.
        t_sessionHeader& h = session.header;
        if (first == "surface") {
            long w = 0, hh = 0;
            if (!readLong(in, w) || !readLong(in, hh) || !atEnd(in) || w < 16 || hh < 16 || w > 8192 ||
                hh > 8192)
                return fail("surface wants two sizes in pixels");
            h.surfaceWidth = static_cast<int>(w);
            h.surfaceHeight = static_cast<int>(hh);
            continue;
        }
        if (first == "seed" || first == "language") {
            std::string word;
            in >> word;
            // A missing value passes this check with an empty word, and is then refused below as
            // not being a number.
            if (!atEnd(in)) return fail(first + " wants one value");
            if (word == "none") {
                if (first == "seed")
                    h.seed.reset();
                else
                    h.language = -1;
                continue;
            }
            std::istringstream value(word);
            long n = 0;
            if (!readLong(value, n)) return fail(first + " wants a whole number or none");
            if (first == "seed")
                h.seed = n;
            else if (n < 0 || n > 6)
                return fail("language wants 0 to 6 or none");
            else
                h.language = static_cast<int>(n);
            continue;
        }
        if (first == "tablet") {
            long n = 0;
            if (!readLong(in, n) || !atEnd(in) || (n != 0 && n != 1)) return fail("tablet wants 0 or 1");
            h.tablet = n == 1;
            continue;
        }
        if (first == "end") {
            long n = 0;
            if (!readLong(in, n) || !atEnd(in) || n < 0) return fail("end wants a frame count");
            // A run of n frames has frames 0 to n - 1, so with "end 100" an event at frame 99 is
            // accepted and one at 100 is not.
            if (!session.events.empty() && session.events.back().frame >= n)
                return fail("an event lies at or after the end");
            session.endFrame = n;
            ended = true;
            continue;
        }

        // An event: frame kind arguments.
        std::istringstream frameText(first);
        t_inputEvent event;
        // Whatever was not a known setting must start with a frame number, so a misspelt setting
        // also ends up here as an unknown line.
        if (!readLong(frameText, event.frame) || event.frame < 0) return fail("unknown line '" + first + "'");
        // Equal frames are fine, since several events can arrive before one frame.
        // InputReplay::take depends on this order because its index only moves forward.
        if (!session.events.empty() && event.frame < session.events.back().frame)
            return fail("frames go backwards");
        std::string kindName;
        in >> kindName;
        bool known = false;
        for (const auto& k : kKinds)
            if (kindName == k.name) {
                event.kind = k.kind;
                known = true;
            }
        if (!known) return fail("unknown event '" + kindName + "'");
        if (isTouchKind(event.kind)) {
            long n = 0;
            if (!readLong(in, n) || n < 1 || n > 10) return fail("a touch event wants 1 to 10 touches");
            for (long i = 0; i < n; ++i) {
                long id = 0;
                float x = 0, y = 0;
                if (!readLong(in, id) || !readFloat(in, x) || !readFloat(in, y))
                    return fail("a touch wants an id and a position");
                event.touches.push_back({static_cast<intptr_t>(id), x, y});
            }
            std::string word;
            // The time is optional: "12 began 1 0 50 80 at 0.2" and the same line without "at 0.2"
            // both load. When nothing is left, the failed read leaves the stream failed, and atEnd
            // below still answers true.
            if (in >> word) {
                if (word != "at" || !readDouble(in, event.time) || event.time < 0)
                    return fail("a touch event ends with 'at' and its time in seconds");
            }
        } else if (event.kind == INPUT_KIND::TILT) {
            if (!readDouble(in, event.x) || !readDouble(in, event.y) || !readDouble(in, event.z))
                return fail("tilt wants x y z");
        }
        // Also catches arguments after kinds that take none, such as "30 background 1".
        if (!atEnd(in)) return fail("too many values");
        session.events.push_back(std::move(event));
    }
    // Reached by an empty file or one holding only comments, where no line was there to fail.
    if (!sawMagic) {
        error = path + ": not a morvalind input file";
        return std::nullopt;
    }
    return session;
}

long InputReplay::stopFrame() const {
    // Without an end line, a last event at frame 41 gives 42, so that frame still runs after its
    // event is fed.
    if (m_session.endFrame >= 0) return m_session.endFrame;
    return m_session.events.empty() ? 0 : m_session.events.back().frame + 1;
}

// --- recorder ---------------------------------------------------------------------------------

InputRecorder::~InputRecorder() {
    // Closes without an end line, so a recording dropped before close() loads with endFrame at -1.
    if (m_file) std::fclose(m_file);
}

bool InputRecorder::open(const std::string& path, const t_sessionHeader& header) {
    // "w" empties an existing file at once.
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        platform::logLine("record: cannot write %s\n", path.c_str());
        return false;
    }
    std::fputs("# morvalind session: frame event values (docs/replay.md)\n", m_file);
    std::fputs(formatHeader(header).c_str(), m_file);
    return true;
}

void InputRecorder::add(const t_inputEvent& event) {
    if (m_file) std::fputs(formatEvent(event).c_str(), m_file);
}

void InputRecorder::flush() {
    if (m_file) std::fflush(m_file);
}

void InputRecorder::close(long frames) {
    // A second call, or one without an open file, does nothing; clearing the pointer afterwards
    // keeps the destructor from closing the file twice.
    if (!m_file) return;
    std::fprintf(m_file, "end %ld\n", frames);
    std::fclose(m_file);
    m_file = nullptr;
}

// --- replay -----------------------------------------------------------------------------------

std::vector<t_inputEvent> InputReplay::take(long frame) {
    std::vector<t_inputEvent> due;
    // Compares with <=, so if the caller skips a frame number, its events come out with the next
    // call and do not block those behind them.
    while (m_next < m_session.events.size() && m_session.events[m_next].frame <= frame)
        due.push_back(m_session.events[m_next++]);
    return due;
}

}  // namespace host
