// What the table tools ask of a table text before and after scrambling it: the rows the game's
// own reader takes from it, and whether it is plain printable text. Header only, so the codec
// and the asset generator share it without a library of their own. Does not scramble.
#pragma once

#include <cstdint>
#include <string>

#include "src/data/CSV.h"

namespace tabletext {

// Rows the game would read from this text.
inline int rowCount(const std::string& text, bool scrambled) {
    int rows = 0;
    CSV::parseCSVFileFromRaw(
        text.c_str(),
        [](CSV::t_csvdata*, int32_t, void* user) {
            ++*static_cast<int*>(user);
            return true;
        },
        &rows, scrambled);
    return rows;
}

// The first byte a table may not hold (tables are printable ASCII lines), or -1.
inline long firstNonTextByte(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 || c >= 0x7f) && c != '\n' && c != '\r' && c != '\t') return static_cast<long>(i);
    }
    return -1;
}

}  // namespace tabletext
