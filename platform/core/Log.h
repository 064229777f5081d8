// One place where the platform writes its diagnostic lines (standard output, one line each).
#pragma once

namespace platform {

// printf-style; appends nothing, so callers pass their own "\n" where the text has one.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
