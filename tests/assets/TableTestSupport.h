// Shared by the table tests: a shipped table's rows as the game's reader delivers them (read
// from the bundle, decoded, split), and frame sizes as the game sees them after loading a sheet.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "src/data/CSV.h"

namespace table_test {

using Row = std::vector<std::string>;

inline bool collectRow(CSV::t_csvdata* data, int32_t, void* user) {
    static_cast<std::vector<Row>*>(user)->push_back(data->fields);
    return true;
}

// The rows of a shipped (scrambled) table in the bundle; the asset root must be the bundle.
inline std::vector<Row> shippedRows(const std::string& name) {
    std::vector<Row> rows;
    CSV::parseCSVFile(name, &collectRow, &rows, true);
    return rows;
}

inline float asFloat(const std::string& text) {
    return CSV::StringToNumber<float>(text);
}
inline int asInt(const std::string& text) {
    return CSV::StringToNumber<int32_t>(text);
}
inline bool isFloat(const std::string& text) {
    return CSV::checkCSVStringType(text) == CSV::CSV_TYPE_FLOAT;
}

// A rate that turns by a whole number of degrees per second returns to its start exactly when
// its 360 s clock wraps.
inline bool isWholeDegrees(double degreesPerSecond) {
    return std::abs(degreesPerSecond - std::round(degreesPerSecond)) < 1e-4;
}

// Width of a loaded frame in points (the game's obstacle radius is half of it); -1 when absent.
inline float frameWidth(const std::string& name) {
    platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(name);
    return f ? f->getRect().size.width : -1;
}

}  // namespace table_test
