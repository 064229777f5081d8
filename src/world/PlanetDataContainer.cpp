/*
 * Turns the rows of the planet file into two maps keyed by planet type, one of picture layers and
 * one of stage ids. The constructor sets the reader's flags, then loads the file; extrapolateData
 * sorts a row into one map or the other, and the getters only look things up.
 */
#include "src/world/PlanetDataContainer.h"

#include "platform/core/Log.h"
#include "src/data/CSV.h"

PlanetDataContainer::PlanetDataContainer() {
    m_keepRows = true;
    m_encrypted = true;
    loadFile(kFileName);
    if (m_layers.empty() && m_stageOfType.empty())
        platform::logLine("planet data : no planet read from %s, the planets are not drawn\n", kFileName);
}

void PlanetDataContainer::extrapolateData(std::vector<std::string>& fields) {
    if (fields.size() < 2) return;
    const int32_t type = CSV::StringToNumber<int32_t>(fields[0]);
    // A label (letters, spaces, "=") names a stage line; anything else is a frame name.
    if (isString(fields[1])) {
        if (fields.size() < 3) return;
        // A later stage line for the same type replaces the earlier one, while layer rows add up.
        m_stageOfType[type] = CSV::StringToNumber<int32_t>(fields[2]);
        return;
    }
    PlanetDataDef layer;
    layer.m_frameName = fields[1];
    // Columns missing at the end keep the defaults of PlanetDataDef: no turning, factor 1, scale
    // 1.
    if (fields.size() > 2) layer.m_rotationSpeed = CSV::StringToNumber<float>(fields[2]);
    if (fields.size() > 3) layer.m_rotationFactor = CSV::StringToNumber<int32_t>(fields[3]);
    if (fields.size() > 4) layer.m_scale = CSV::StringToNumber<float>(fields[4]);
    m_layers[type].push_back(layer);
}

const std::vector<PlanetDataDef>* PlanetDataContainer::getLayers(int32_t planetType) const {
    auto it = m_layers.find(planetType);
    // The pointer leads into m_layers itself, so it holds only while that entry stays.
    return it == m_layers.end() || it->second.empty() ? nullptr : &it->second;
}

int32_t PlanetDataContainer::getStageId(int32_t planetType) const {
    auto it = m_stageOfType.find(planetType);
    return it == m_stageOfType.end() ? 0 : it->second;
}

int32_t PlanetDataContainer::getPlanetTypeForStage(int32_t stageId) const {
    // std::map walks its keys in ascending order.
    for (const auto& [type, stage] : m_stageOfType)
        if (stage == stageId) return type;
    return 0;
}
