// The desktop program's command line: every flag, its value checks and the help text.
// Does not act on anything: the host reads the parsed record.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct t_options {
    bool headless = false;
    // Frames to run; 0 runs until the window closes (or, headless, until interrupted or the
    // replay ends).
    long frames = 0;
    std::optional<long> seed;
    bool autoplay = false;
    std::string recordFile;
    std::string replayFile;
    long screenshotEvery = 0;
    std::string outDir;
    // Language id (0-6) from --lang; unset leaves it to the locale.
    std::optional<int> language;
    std::string assetDir;
    std::string saveDir;
    // The surface in pixels, portrait; unset: 480 x 854 (or the replay's).
    std::optional<int> surfaceWidth;
    std::optional<int> surfaceHeight;
    bool tablet = false;
    bool realtime = false;
    bool mute = false;
    // Lifecycle faults a long unattended run injects on its own, every N frames (0: never): the
    // app sent to the background for one frame and back; the GL surface and its context lost
    // and recreated.
    long backgroundEvery = 0;
    long loseContextEvery = 0;
    // Every N frames a line "rss: frame F, KB K" with the resident memory (0: never).
    long rssEvery = 0;
};

enum class PARSE_RESULT { RUN, HELP, BAD };

// argv[0] is the program name. On BAD, `error` says which argument and why.
PARSE_RESULT parseOptions(const std::vector<std::string>& args, t_options& options, std::string& error);

const char* helpText();

}  // namespace host
