/*
 * Turns the lines of the obstacle file into a list of definitions, one line at a time. m_current
 * remembers which definition the keyword and FILTER lines belong to, so the order of lines in the
 * file matters. Property values stay as text here and are converted when a block is created.
 */
#include "src/world/BlockElementsDataContainer.h"

#include <array>
#include <string_view>

#include "platform/core/Log.h"
#include "src/data/CSV.h"

namespace {

// A keyword missing here would be taken for the start of a new definition. The order is free,
// unlike in the slot table of BlockElements.cpp.
constexpr std::array<std::string_view, 9> kPropertyKeywords = {
    "bounce",     "grav",         "gravtimer",      "killer",       "speed",
    "timelength", "powerup_type", "rotation_speed", "scaling_speed"};

bool isPropertyKeyword(const std::string& word) {
    for (std::string_view k : kPropertyKeywords)
        if (word == k) return true;
    return false;
}

uint8_t colorByte(const std::string& text) {
    const int32_t v = CSV::StringToNumber<int32_t>(text);
    // Clamped before narrowing: 300 becomes 255, where a bare cast would give 44.
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

BlockElementsDataContainer::BlockElementsDataContainer() {
    m_keepRows = true;
    m_encrypted = true;
    // The load must run from this constructor, not from a base one, for the virtual
    // extrapolateData to reach this class.
    loadFile(kFileName);
    if (m_definitions.empty())
        platform::logLine("block data : no obstacle read from %s, the stages have no obstacles\n", kFileName);
}

void BlockElementsDataContainer::extrapolateData(std::vector<std::string>& fields) {
    if (fields.empty()) return;
    const std::string& word = fields[0];
    if (isPropertyKeyword(word)) {
        // Property lines before the first definition are dropped.
        if (m_current >= 0) m_definitions[size_t(m_current)].properties.push_back(fields);
        return;
    }
    if (word == "FILTER") {
        if (m_current < 0) return;
        t_BlockContainerData& d = m_definitions[size_t(m_current)];
        if (fields.size() > 1) d.filterFrame = fields[1];
        if (fields.size() > 2) d.filterSpeed = CSV::StringToNumber<float>(fields[2]);
        // The colour is taken only when all three parts are present; a shorter line leaves it
        // white.
        if (fields.size() > 5)
            d.filterColor = {colorByte(fields[3]), colorByte(fields[4]), colorByte(fields[5])};
        if (fields.size() > 6) d.filterScale = CSV::StringToNumber<float>(fields[6]);
        return;
    }
    // "CREATE" and any other word start a definition.
    t_BlockContainerData d;
    if (fields.size() > 1) d.type = CSV::StringToNumber<int32_t>(fields[1]);
    for (size_t i = 2; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        // Only text typed as a float sets the speed. Anything else, including a whole number typed
        // as an integer, is kept as a frame name.
        if (CSV::checkCSVStringType(fields[i]) == CSV::CSV_TYPE_FLOAT)
            d.animationSpeed = CSV::StringToNumber<float>(fields[i]);
        else
            d.frames.push_back(fields[i]);
    }
    m_definitions.push_back(d);
    // Later lines of a repeated type still go to its first definition, the one that is used.
    for (size_t i = 0; i < m_definitions.size(); ++i)
        if (m_definitions[i].type == d.type) {
            m_current = int32_t(i);
            break;
        }
}

const t_BlockContainerData* BlockElementsDataContainer::getDefinition(int32_t type) const {
    for (const t_BlockContainerData& d : m_definitions)
        if (d.type == type) return &d;
    return nullptr;
}
