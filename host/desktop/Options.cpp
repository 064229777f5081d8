/*
 * Reads the command line from left to right into the options, one flag per pass of the loop. Each
 * flag is split from an inline value if it has one, then matched by group: switches, counts,
 * single values and paths. The first mistake stops the parse with a message in `error`, and fields
 * set by earlier flags stay set, so the options are complete only when the result is RUN. Checks
 * that involve two options wait until the loop is over.
 */
#include "host/desktop/Options.h"

#include <cerrno>
#include <cstdlib>

#include "host/desktop/Locale.h"

namespace host {

namespace {

// The whole text must be the number: "12x" stops at the x and is refused. Empty text is turned
// away first, because strtol would read it as 0 without reaching an error.
bool parseLong(const std::string& text, long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseSurface(const std::string& text, int& width, int& height) {
    // Splits at the first x: "480x854" gives 480 and 854. In "480x854x2" the second part is
    // "854x2", which parseLong refuses, and "x854" fails on its empty first part.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h)) return false;
    // A GL surface needs a few pixels and the framebuffer objects cap it well below this.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

PARSE_RESULT parseOptions(const std::vector<std::string>& args, t_options& o, std::string& error) {
    // Starts at 1 because args[0] is the program's name. A flag given twice keeps its last value.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, and at the first '=', so "--out=a=b" means
        // the directory "a=b".
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            // The next flag is never a value ("--out --headless"); a value that does start with
            // "--" can still be given inline ("--out=--odd").
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = flag + " needs a value";
                return false;
            }
            // Moving i past the value keeps the loop from reading it as the next flag.
            value = args[++i];
            return true;
        };
        // Quotes the value in its message, so call it only after takeValue() has succeeded.
        auto bad = [&](const char* why) {
            error = flag + " " + value + ": " + why;
            return PARSE_RESULT::BAD;
        };
        auto noValue = [&]() {
            // Tests whether '=' was present, not whether text followed it, so "--mute=" is refused
            // as well.
            if (!inlineValue) return true;
            error = flag + " takes no value";
            return false;
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return PARSE_RESULT::BAD;
            // Returns at once: arguments after --help are not looked at, and neither are the
            // checks below the loop.
            return PARSE_RESULT::HELP;
        } else if (flag == "--headless" || flag == "--autoplay" || flag == "--tablet" ||
                   flag == "--realtime" || flag == "--mute") {
            if (!noValue()) return PARSE_RESULT::BAD;
            // The last branch takes whatever the others did not name. A switch added to the
            // condition above but not to this chain would turn on mute.
            bool& on = flag == "--headless"   ? o.headless
                       : flag == "--autoplay" ? o.autoplay
                       : flag == "--tablet"   ? o.tablet
                       : flag == "--realtime" ? o.realtime
                                              : o.mute;
            on = true;
        } else if (flag == "--frames" || flag == "--screenshot-every" || flag == "--background-every" ||
                   flag == "--lose-context-every" || flag == "--rss-every") {
            if (!takeValue()) return PARSE_RESULT::BAD;
            long n = 0;
            if (!parseLong(value, n) || n < 1) return bad("wants a whole number of at least 1");
            // Works like the switches: a count flag missing from this chain would land in
            // rssEvery.
            long& count = flag == "--frames"               ? o.frames
                          : flag == "--screenshot-every"   ? o.screenshotEvery
                          : flag == "--background-every"   ? o.backgroundEvery
                          : flag == "--lose-context-every" ? o.loseContextEvery
                                                           : o.rssEvery;
            count = n;
        } else if (flag == "--seed") {
            if (!takeValue()) return PARSE_RESULT::BAD;
            long seed = 0;
            // Zero and negative seeds are accepted; only text that is not a whole number, or does
            // not fit a long, is refused.
            if (!parseLong(value, seed)) return bad("wants a whole number");
            o.seed = seed;
        } else if (flag == "--lang") {
            if (!takeValue()) return PARSE_RESULT::BAD;
            int id = languageFromCode(value);
            if (id < 0) return bad("is not one of en, fr, it, de, es, jp (ja), cn (zh)");
            o.language = id;
        } else if (flag == "--surface") {
            if (!takeValue()) return PARSE_RESULT::BAD;
            int w = 0, h = 0;
            if (!parseSurface(value, w, h)) return bad("wants WIDTHxHEIGHT in pixels, 16 to 8192 each");
            o.surfaceWidth = w;
            o.surfaceHeight = h;
        } else if (flag == "--record" || flag == "--replay" || flag == "--out" || flag == "--assets" ||
                   flag == "--save-dir") {
            if (!takeValue()) return PARSE_RESULT::BAD;
            // An empty path can still arrive as "--out=" or as a quoted empty argument.
            if (value.empty()) return bad("wants a path");
            std::string& path = flag == "--record"   ? o.recordFile
                                : flag == "--replay" ? o.replayFile
                                : flag == "--out"    ? o.outDir
                                : flag == "--assets" ? o.assetDir
                                                     : o.saveDir;
            path = value;
        } else {
            // Names the argument as it was typed, since `flag` may have lost its "=value" part by
            // now.
            error = "unknown argument " + args[i];
            return PARSE_RESULT::BAD;
        }
    }
    // Checked after the loop so that --out may come before or after --screenshot-every.
    if (o.screenshotEvery > 0 && o.outDir.empty()) {
        error = "--screenshot-every needs --out DIR";
        return PARSE_RESULT::BAD;
    }
    // The recorder empties its file on opening, which would destroy the session to be replayed.
    // Recording to a different file during a replay is allowed.
    if (!o.recordFile.empty() && o.recordFile == o.replayFile) {
        error = "--record and --replay name the same file";
        return PARSE_RESULT::BAD;
    }
    return PARSE_RESULT::RUN;
}

// One string literal with static lifetime, so the caller must not free it. Flags, ranges and
// defaults are repeated here by hand: the 480x854 shown has to follow the surface defaults, and a
// new flag needs its own line.
const char* helpText() {
    return "Usage: morvalind [options]\n"
           "The game on a desktop, as on a phone held upright: a portrait window (or, with\n"
           "--headless or without a display, an off-screen surface).\n"
           "\n"
           "Options:\n"
           "  --headless             draw off screen (EGL surfaceless), no window\n"
           "  --frames N             stop after N frames\n"
           "  --seed S               fix the game's random source (every reseed uses S)\n"
           "  --autoplay             let the autoplay bot play through touches; prints a summary\n"
           "  --record FILE          write touches, tilt and lifecycle events with frame numbers\n"
           "  --replay FILE          feed a recorded session back, 1/60 s per frame\n"
           "  --screenshot-every N   save a PNG every N frames into --out\n"
           "  --out DIR              where screenshots go (F12 too)\n"
           "  --lang CODE            en, fr, it, de, es, jp (ja), cn (zh); default: the locale\n"
           "  --assets DIR           the asset bundle (default: the build's assets/)\n"
           "  --save-dir DIR         where the profile is saved (default: ~/.local/share/morvalind/)\n"
           "  --surface WxH          surface size in pixels, portrait (default 480x854)\n"
           "  --tablet               run as a tablet (tablet layout and -hd assets)\n"
           "  --realtime             pace headless runs at 60 frames per second\n"
           "  --mute                 no sound\n"
           "  --background-every N   every N frames send the app to the background for one\n"
           "                         frame and bring it back\n"
           "  --lose-context-every N every N frames lose the GL surface and make a new one (F5)\n"
           "  --rss-every N          every N frames print \"rss: frame F, KB K\" (resident memory)\n"
           "  --help                 this text\n"
           "\n"
           "Window keys: Left/Right turn the phone a quarter turn, Up holds it upright again,\n"
           "PageUp/PageDown lay it face up/face down, F12 saves a screenshot, F5 recreates the\n"
           "GL surface, Escape quits. Mouse: left button = first finger; right button or\n"
           "Shift+left = second finger.\n";
}

}  // namespace host
