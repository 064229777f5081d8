// The "tables" module's pieces: which readable source in assets/data becomes which shipped
// table, the scrambling (the game's own Base64Enc, one line), and the check that every frame or
// picture a table names is one the sheets draw. Does not know what the game does with a row.
#pragma once

#include <string>
#include <vector>

namespace assetgen::tables {

struct t_table {
    const char* source;   // under assets/data/
    const char* shipped;  // at the top of the bundle
};

inline constexpr t_table kTables[] = {
    {"data/outerplanet.txt", "outerplanet_enc.txt"},
    {"data/innerplanet.txt", "innerplanet_enc.txt"},
    {"data/block_elements.txt", "block_elements_enc.txt"},
    {"data/UI_swarmgauge.txt", "UI_swarmgauge_enc.txt"},
};

// The shipped form of a readable table: its text (with a final line feed) scrambled into one
// unbroken line. False, with why set, when the text is not printable ASCII, holds no row, or
// does not read back as the same rows.
bool scrambleTable(const std::string& text, std::string& scrambled, std::string& why);

// Problems with the names and value types the table's rows use (unknown frames, a float
// written without its decimal point...), one line each; empty when the table is sound.
// `shipped` picks the columns.
std::vector<std::string> checkTable(const std::string& shipped, const std::string& text);

}  // namespace assetgen::tables
