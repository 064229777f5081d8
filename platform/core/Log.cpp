/*
 * Formats a diagnostic message to standard output and flushes it after every call.
 */
#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}

}  // namespace platform
