// The "tables" module: the four shipped data tables, scrambled from their readable sources in
// assets/data with the game's own encoding, after checking the names they use.
#include "tools/assetgen/Tables.h"

#include "src/data/Base64Enc.h"
#include "src/data/CSV.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"

namespace assetgen::tables {

namespace {

bool countRow(CSV::t_csvdata*, int32_t, void* user) {
    ++*static_cast<int*>(user);
    return true;
}

int rowCount(const std::string& text, bool scrambled) {
    int rows = 0;
    CSV::parseCSVFileFromRaw(text.c_str(), &countRow, &rows, scrambled);
    return rows;
}

void generateTables(Context& ctx) {
    for (const t_table& table : kTables) {
        std::string text;
        if (!ctx.readSource(table.source, text)) continue;
        bool sound = true;
        for (const std::string& problem : checkTable(table.shipped, text)) {
            ctx.fail("%s: %s", table.source, problem.c_str());
            sound = false;
        }
        std::string scrambled, why;
        if (!scrambleTable(text, scrambled, why)) {
            ctx.fail("%s: %s", table.source, why.c_str());
            continue;
        }
        if (sound) ctx.writeText(table.shipped, scrambled, KIND::TABLE);
    }
}

const ModuleRegistrar kRegistrar("tables", &generateTables);

}  // namespace

bool scrambleTable(const std::string& source, std::string& scrambled, std::string& why) {
    for (char c : source) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u >= 0x7f) && c != '\n' && c != '\r' && c != '\t') {
            why = "holds a byte that is not printable ASCII";
            return false;
        }
    }
    std::string text = source;
    // The game takes a table that does not end in a line feed for a cut one.
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    const int rows = rowCount(text, false);
    if (rows == 0) {
        why = "has no rows";
        return false;
    }
    scrambled = Base64Enc::encode(text);
    if (Base64Enc::decode(scrambled) != text || rowCount(scrambled, true) != rows) {
        why = "does not read back the same after scrambling";
        return false;
    }
    return true;
}

}  // namespace assetgen::tables
