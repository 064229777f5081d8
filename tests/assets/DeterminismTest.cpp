// The generator run as the build runs it: the same module twice gives the same bytes, and bad
// usage is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/files/TempFolder.h"

namespace {

int runGenerator(const std::string& args) {
    const std::string command = std::string("\"") + MORVALIND_ASSETGEN + "\" " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

TEST(Generator, SameModuleTwiceGivesTheSameBytes) {
    TempFolder a, b;
    ASSERT_EQ(runGenerator("\"" + a.path() + "\" --only world_planets"), 0);
    ASSERT_EQ(runGenerator("\"" + b.path() + "\" --only world_planets"), 0);
    const auto names = a.entries();
    ASSERT_EQ(names, b.entries());
    EXPECT_GE(names.size(), 5u);  // two lists, two pictures, the manifest
    for (const auto& name : names) EXPECT_EQ(contents(a / name), contents(b / name)) << name << " differs";
}

TEST(Generator, RefusesBadUsage) {
    TempFolder out;
    EXPECT_EQ(runGenerator(""), 2);
    EXPECT_EQ(runGenerator("\"" + out.path() + "\" --only no_such_module"), 2);
    EXPECT_EQ(runGenerator("\"" + out.path() + "\" --frobnicate"), 2);
    EXPECT_EQ(runGenerator("--list"), 0);
}
