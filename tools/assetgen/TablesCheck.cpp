// Checks a readable table against the names the sheets draw and the value types its reader
// needs, so a typo in assets/data fails the build instead of silently losing a planet layer
// or an obstacle in the game.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/data/CSV.h"
#include "src/data/DataReader.h"
#include "tools/assetgen/DataFrameNames.h"
#include "tools/assetgen/GaugeItems.h"
#include "tools/assetgen/Tables.h"

namespace assetgen::tables {

namespace {

using Row = std::vector<std::string>;

// user is the vector rowsOf passes in. A row's position in it is the row index the checks report
// problems with.
bool collectRow(CSV::t_csvdata* data, int32_t, void* user) {
    static_cast<std::vector<Row>*>(user)->push_back(data->fields);
    return true;
}

// The rows the game's reader delivers for this text.
std::vector<Row> rowsOf(const std::string& text) {
    std::vector<Row> rows;
    CSV::parseCSVFileFromRaw(text.c_str(), &collectRow, &rows, false);
    return rows;
}

// The source line number (from 1) of every row: comment and blank lines deliver no row.
std::vector<size_t> lineNumbersOf(const std::string& text) {
    std::vector<size_t> numbers;
    size_t start = 0, line = 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line feed ends at the text's end; start then lands one past it and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        if (!CSV::split(text.substr(start, end - start), '\n').empty()) numbers.push_back(line);
        start = end + 1;
        ++line;
    }
    return numbers;
}

// Gathers messages and turns row indices into source line numbers. Reporting does not stop a
// check, so one run can list several problems, even for the same row.
class Problems {
public:
    explicit Problems(std::vector<size_t> lines) : m_lineOfRow(std::move(lines)) {}
    void add(size_t row, const std::string& what) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "line %zu: ", row < m_lineOfRow.size() ? m_lineOfRow[row] : 0);
        m_lines.push_back(prefix + what);
    }
    // Field `index` must classify as `type`; `what` names it in the message.
    void expectType(size_t row, const Row& fields, size_t index, CSV::CSVDATA_TYPE type, const char* what) {
        // A missing field is a problem of its own, so callers may ask for an index past the end of
        // a short row.
        if (index >= fields.size()) {
            add(row, std::string("no ") + what);
            return;
        }
        // The match is exact: an integer does not pass for a float, hence the hint below.
        // expectNumber is the looser test that takes both.
        if (CSV::checkCSVStringType(fields[index]) == type) return;
        const char* hint = type == CSV::CSV_TYPE_FLOAT ? " (a float needs its decimal point)" : "";
        add(row, std::string(what) + " '" + fields[index] + "' has the wrong type" + hint);
    }
    void expectNumber(size_t row, const Row& fields, size_t index, const char* what) {
        if (index >= fields.size()) {
            add(row, std::string("no ") + what);
            return;
        }
        const CSV::CSVDATA_TYPE t = CSV::checkCSVStringType(fields[index]);
        if (t != CSV::CSV_TYPE_INT && t != CSV::CSV_TYPE_FLOAT)
            add(row, std::string(what) + " '" + fields[index] + "' is not a number");
    }
    // Moves the messages out, so it has to be the last use of the object.
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    std::vector<size_t> m_lineOfRow;
    std::vector<std::string> m_lines;
};

// Rows come in two kinds, told apart by their second field: stage lines, and layer lines that name
// a picture of the planet. A planet's layer lines may be spread over the table, as `layered`
// remembers which types have had one.
std::vector<std::string> checkOuterPlanets(const std::vector<Row>& rows, std::vector<size_t> lines) {
    Problems p(std::move(lines));
    std::set<int> layered;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& f = rows[i];
        p.expectType(i, f, 0, CSV::CSV_TYPE_INT, "planet type");
        // Guards the direct reads of fields 0 to 2 below. Fields 3 and 4 are left to expectType,
        // which reports them by name when absent.
        if (f.size() < 3) {
            p.add(i, "too few fields");
            continue;
        }
        const int type = CSV::StringToNumber<int32_t>(f[0]);
        const dataframes::t_planet* planet = nullptr;
        for (const auto& candidate : dataframes::kPlanets)
            if (candidate.type == type) planet = &candidate;
        if (planet == nullptr) {
            p.add(i, "unknown planet type " + f[0]);
            continue;
        }
        // Leaving here keeps stage lines out of `layered`, so a planet's first layer line still
        // counts as its first after them.
        if (CSV::DataReader::isString(f[1])) {  // a stage line
            p.expectType(i, f, 2, CSV::CSV_TYPE_INT, "stage id");
            continue;
        }
        // insert reports true just once per planet type, which marks that planet's first layer
        // line.
        const bool first = layered.insert(type).second;
        bool known = f[1] == planet->base.name;
        for (const auto& overlay : planet->overlays)
            if (overlay.name != nullptr && f[1] == overlay.name) known = true;
        if (!known) p.add(i, "'" + f[1] + "' is not a layer of planet " + f[0]);
        // A misspelt first layer gets two messages: it is not a known layer, and it is not the
        // sphere.
        if (first && f[1] != planet->base.name)
            p.add(i, "the first layer of planet " + f[0] + " must be its sphere " + planet->base.name);
        p.expectType(i, f, 2, CSV::CSV_TYPE_FLOAT, "rotation speed");
        p.expectType(i, f, 3, CSV::CSV_TYPE_INT, "rotation factor");
        p.expectType(i, f, 4, CSV::CSV_TYPE_FLOAT, "scale");
    }
    return p.take();
}

// The first line of a stage names its floor picture and later lines with the same stage id name
// ring frames. Both kinds share the four numeric columns 2 to 5.
std::vector<std::string> checkInnerPlanets(const std::vector<Row>& rows, std::vector<size_t> lines) {
    Problems p(std::move(lines));
    std::set<int> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& f = rows[i];
        p.expectType(i, f, 0, CSV::CSV_TYPE_INT, "stage id");
        if (f.size() < 6) {
            p.add(i, "too few fields");
            continue;
        }
        const int stage = CSV::StringToNumber<int32_t>(f[0]);
        if (seen.insert(stage).second) {
            const char* floor = nullptr;
            for (const auto& s : dataframes::kStages)
                if (s.stage == stage) floor = s.floor;
            // An unknown stage leaves floor null and gets the same message. The null test has to
            // come first, because comparing a std::string with a null pointer is undefined.
            if (floor == nullptr || f[1] != floor)
                p.add(i, "the first line of stage " + f[0] + " must name its floor picture");
        } else {
            // Ring names sit in field 1 and from field 6 on, so the step jumps over the numeric
            // columns: a row of 8 fields visits 1, 6 and 7.
            for (size_t k = 1; k < f.size(); k = (k == 1 ? 6 : k + 1)) {
                bool known = false;
                for (const auto& ring : dataframes::kRings) known = known || f[k] == ring.name;
                if (!known) p.add(i, "'" + f[k] + "' is not a ring frame");
            }
        }
        p.expectType(i, f, 2, CSV::CSV_TYPE_FLOAT, "rotation speed");
        p.expectType(i, f, 3, CSV::CSV_TYPE_FLOAT, "rotation factor");
        p.expectType(i, f, 4, CSV::CSV_TYPE_FLOAT, "scale");
        p.expectType(i, f, 5, CSV::CSV_TYPE_FLOAT, "opacity");
    }
    return p.take();
}

// Works as a small state machine: a block line sets `current`, and the property and FILTER lines
// after it are judged against that block until the next block line.
std::vector<std::string> checkBlocks(const std::vector<Row>& rows, std::vector<size_t> lines) {
    static const std::set<std::string> kProperties = {"bounce", "grav", "gravtimer", "killer", "speed",
                                                      "timelength", "powerup_type", "rotation_speed",
                                                      "scaling_speed"};
    Problems p(std::move(lines));
    const dataframes::t_obstacle* current = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& f = rows[i];
        if (kProperties.count(f[0])) {
            if (current == nullptr) p.add(i, "property before any CREATE is ignored");
            // A property without a value counts as CSV_TYPE_NONE, so it falls into the same
            // message as a value of the wrong type.
            const CSV::CSVDATA_TYPE t = f.size() > 1 ? CSV::checkCSVStringType(f[1]) : CSV::CSV_TYPE_NONE;
            if (t != CSV::CSV_TYPE_INT && t != CSV::CSV_TYPE_FLOAT && t != CSV::CSV_TYPE_BOOL)
                p.add(i, f[0] + " needs a number or a boolean");
            if (f[0] == "rotation_speed" && f.size() > 2) p.expectNumber(i, f, 2, "second rotation speed");
            continue;
        }
        if (f[0] == "FILTER") {
            if (current == nullptr) {
                p.add(i, "FILTER before any CREATE is ignored");
                // The filter comparison below reads current, so the row cannot be checked further
                // without a block.
                continue;
            }
            // Does not end the row: a FILTER line with 5 fields gets this message and then one
            // each for the absent third colour and the scale.
            if (f.size() < 7) p.add(i, "FILTER needs frame, speed, red, green, blue, scale");
            if (f.size() > 1 && f[1] != current->filter)
                p.add(i, "'" + f[1] + "' is not the filter of block " + std::to_string(current->type));
            p.expectType(i, f, 2, CSV::CSV_TYPE_FLOAT, "filter speed");
            for (size_t k = 3; k <= 5; ++k) p.expectType(i, f, k, CSV::CSV_TYPE_INT, "filter colour");
            p.expectType(i, f, 6, CSV::CSV_TYPE_FLOAT, "filter scale");
            continue;
        }
        // An unknown keyword is reported but still handled as a block line, so its fields are
        // checked and `current` changes.
        if (f[0] != "CREATE") p.add(i, "unknown keyword '" + f[0] + "' starts a new block");
        p.expectType(i, f, 1, CSV::CSV_TYPE_INT, "block type");
        // Cleared before the look-up, so that lines under an unknown block type are not checked
        // against the previous block.
        current = nullptr;
        if (f.size() > 1) {
            const int type = CSV::StringToNumber<int32_t>(f[1]);
            for (const auto& o : dataframes::kObstacles)
                if (o.type == type) current = &o;
        }
        if (current == nullptr) {
            p.add(i, "unknown block type");
            continue;
        }
        // After the block type, floats count as animation speeds and everything else as frame
        // names, in whatever order they come. With known frames a and b, the fields a, b, 5 give
        // three frames and no speed: 5 is reported as an unknown frame, and the speed as missing.
        int frames = 0, speeds = 0;
        for (size_t k = 2; k < f.size(); ++k) {
            const CSV::CSVDATA_TYPE t = CSV::checkCSVStringType(f[k]);
            if (t == CSV::CSV_TYPE_FLOAT) {
                ++speeds;
                continue;
            }
            ++frames;
            bool known = false;
            for (const char* frame : current->frames) known = known || f[k] == frame;
            if (!known) p.add(i, "'" + f[k] + "' is not a frame of block " + f[1]);
        }
        // Unknown names were counted too, so a typo in one of two frames is not also reported as a
        // missing frame.
        if (frames < 2) p.add(i, "a block needs at least two frames");
        if (speeds == 0) p.add(i, "no animation speed (a float with its decimal point)");
    }
    return p.take();
}

// Item lines name a gauge frame; the other lines hold a key and its values. Nothing is carried
// from one row to the next, so a key is not checked against the item above it.
std::vector<std::string> checkGauge(const std::vector<Row>& rows, std::vector<size_t> lines) {
    static const std::set<std::string> kItems = {"BAR_ITEM_BG", "BAR_ITEM_GAUGE", "BAR_ITEM_MOVINGITEM",
                                                 "BAR_ITEM_ROTATINGITEM"};
    // Maps a key to how many numeric values must follow it. 0 accepts the key without looking at
    // its values.
    static const std::map<std::string, size_t> kKeys = {
        {"link_id", 0},   {"range", 2},    {"curval", 1},    {"maxval", 1},   {"localspeed", 1},
        {"basepos", 2},   {"rotation", 1}, {"circular_range", 2}, {"extension", 2}, {"flip", 1},
        {"blink", 1},     {"pivot", 2},    {"angle_range", 2}};
    Problems p(std::move(lines));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& f = rows[i];
        if (kItems.count(f[0])) {
            if (f.size() < 3) {
                p.add(i, "an item needs a name and a frame");
                continue;
            }
            // The flag must agree with the sheet the frame is drawn on, so a missing "add" is as
            // much a problem as a needless one.
            const bool additive = f.size() > 3 && f[3] == "add";
            const gauge::t_gaugeFrame* frame = nullptr;
            for (const auto& g : gauge::kGaugeFrames)
                if (f[2] == g.frame) frame = &g;
            if (frame == nullptr)
                p.add(i, "'" + f[2] + "' is not a gauge frame");
            else if (frame->additive != additive)
                p.add(i, "'" + f[2] + "' lives on " + (frame->additive ? "UIPackAdd000: add 'add'" : "UIPack000"));
            continue;
        }
        // Reached for row 0 just when it is not an item line, which leaves its key without an item
        // to belong to.
        if (i == 0) {
            p.add(i, "the first line must be an item line");
            continue;
        }
        const auto key = kKeys.find(f[0]);
        if (key == kKeys.end()) {
            p.add(i, "unknown key '" + f[0] + "' is ignored");
            continue;
        }
        // "range" needs 2 values, so fields 1 and 2 are tested and an absent one is reported under
        // the key's name. Further fields are not looked at.
        for (size_t k = 1; k <= key->second; ++k) p.expectNumber(i, f, k, f[0].c_str());
    }
    return p.take();
}

}  // namespace

// The names compared here must match the shipped names in kTables. generateTables does not write a
// table that has problems, so a new entry there yields no output until it gets a branch here.
std::vector<std::string> checkTable(const std::string& shipped, const std::string& text) {
    const std::vector<Row> rows = rowsOf(text);
    std::vector<size_t> lines = lineNumbersOf(text);
    if (shipped == "outerplanet_enc.txt") return checkOuterPlanets(rows, std::move(lines));
    if (shipped == "innerplanet_enc.txt") return checkInnerPlanets(rows, std::move(lines));
    if (shipped == "block_elements_enc.txt") return checkBlocks(rows, std::move(lines));
    if (shipped == "UI_swarmgauge_enc.txt") return checkGauge(rows, std::move(lines));
    return {"no checks for " + shipped};
}

}  // namespace assetgen::tables
