// The desktop program's command line: what each flag sets, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/Options.h"

namespace host {
namespace {

// Each test passes a list of arguments through this helper, which puts a program name in front
// because parseOptions() expects one, then checks the result. RUN means the fields of t_options
// can be used, HELP means the help was asked for, and BAD comes with a message in the error
// string.
PARSE_RESULT parse(std::vector<std::string> args, t_options& options, std::string& error) {
    args.insert(args.begin(), "morvalind");
    return parseOptions(args, options, error);
}

TEST(Options, NoArgumentsRunWithTheDefaults) {
    t_options o;
    std::string error;
    ASSERT_EQ(parse({}, o, error), PARSE_RESULT::RUN);
    EXPECT_FALSE(o.headless);
    // Zero can only mean that no count was given, since "--frames 0" is refused.
    EXPECT_EQ(o.frames, 0);
    EXPECT_FALSE(o.seed);
    // Left empty rather than 0, because 0 is the code for English.
    EXPECT_FALSE(o.language);
    EXPECT_FALSE(o.surfaceWidth);
}

TEST(Options, EveryFlagSetsItsField) {
    t_options o;
    std::string error;
    // Mixes both spellings, a value as the next argument and one after an equals sign, as in
    // "--seed=-42".
    ASSERT_EQ(
        parse({"--headless", "--frames", "120",      "--seed=-42",         "--autoplay", "--record",
               "r.txt",      "--replay", "p.txt",    "--screenshot-every", "30",         "--out",
               "shots",      "--lang",   "ja",       "--assets",           "bundle",     "--save-dir=save",
               "--surface",  "480x800",  "--tablet", "--realtime",         "--mute"},
              o, error),
        PARSE_RESULT::RUN)
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, -42);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.recordFile, "r.txt");
    EXPECT_EQ(o.replayFile, "p.txt");
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.outDir, "shots");
    // The code "ja" is stored as its number, 5.
    EXPECT_EQ(o.language, 5);
    EXPECT_EQ(o.assetDir, "bundle");
    EXPECT_EQ(o.saveDir, "save");
    EXPECT_EQ(o.surfaceWidth, 480);
    EXPECT_EQ(o.surfaceHeight, 800);
    EXPECT_TRUE(o.tablet);
    EXPECT_TRUE(o.realtime);
    EXPECT_TRUE(o.mute);
}

TEST(Options, AValueStartingWithTwoDashesIsGivenInline) {
    t_options o;
    std::string error;
    // A single dash does not make a flag, so -5 can follow "--seed" as a separate argument.
    ASSERT_EQ(parse({"--out=--odd", "--seed", "-5"}, o, error), PARSE_RESULT::RUN) << error;
    EXPECT_EQ(o.outDir, "--odd");
    EXPECT_EQ(o.seed, -5);
    EXPECT_FALSE(o.headless);
}

TEST(Options, HelpWinsWherever) {
    t_options o;
    std::string error;
    EXPECT_EQ(parse({"--help"}, o, error), PARSE_RESULT::HELP);
    // Help is found even after other valid flags.
    EXPECT_EQ(parse({"--frames", "3", "-h"}, o, error), PARSE_RESULT::HELP);
    EXPECT_NE(std::string(helpText()).find("--screenshot-every"), std::string::npos);
}

TEST(Options, RefusedArguments) {
    // Some rows are wrong only in combination: a screenshot interval without a folder to write to,
    // or recording into the very file being replayed. Others fail on part of a value, such as
    // "12x" or a height of 0.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--seed", "abc"},
        {"--lang", "pt"},
        {"--surface", "480"},
        {"--surface", "480x0"},
        {"--surface", "99999x854"},
        {"--screenshot-every", "10"},
        {"--record", "same.txt", "--replay", "same.txt"},
        {"--headless=yes"},
        {"--out", ""},
        // The next flag is not a value.
        {"--out", "--headless"},
        {"--replay", "--frames", "3"},
        {"--frames", "--mute"},
    };
    for (const auto& args : cases) {
        // New options and error for each case, so nothing set by one refused line reaches the
        // next.
        t_options o;
        std::string error;
        EXPECT_EQ(parse(args, o, error), PARSE_RESULT::BAD) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace host
