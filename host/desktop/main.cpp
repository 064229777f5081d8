// The desktop program: parses the command line and runs the phone emulator.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Options.h"

namespace {
// requestStop is static, so the handler needs no pointer to the running host.
void onSignal(int) {
    host::DesktopHost::requestStop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    host::t_options options;
    std::string error;
    // Help ends with status 0 and a bad command line with 2; otherwise the status is whatever
    // run() returns.
    switch (host::parseOptions(args, options, error)) {
        case host::PARSE_RESULT::HELP:
            std::fputs(host::helpText(), stdout);
            return 0;
        case host::PARSE_RESULT::BAD:
            std::fprintf(stderr, "morvalind: %s\n\n%s", error.c_str(), host::helpText());
            return 2;
        case host::PARSE_RESULT::RUN:
            break;
    }
    // Installed before the host is constructed, so an interrupt during its construction already
    // goes to requestStop instead of ending the process.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    host::DesktopHost desktop(options);
    return desktop.run();
}
