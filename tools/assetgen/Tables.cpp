// The "tables" module: the four shipped data tables, scrambled from their readable sources in
// assets/data with the game's own encoding, after checking the names they use.
#include "tools/assetgen/Tables.h"

#include "src/data/Base64Enc.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/tablecodec/TableText.h"

namespace assetgen::tables {

namespace {

using tabletext::rowCount;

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
    if (tabletext::firstNonTextByte(source) >= 0) {
        why = "holds a byte that is not printable ASCII";
        return false;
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
