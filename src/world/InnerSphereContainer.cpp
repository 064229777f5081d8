/*
 * Turns the rows of the inner-planet file into one list of layers per stage. The constructor sets
 * the reader's flags and loads the file, extrapolateData() appends one row to its stage, and
 * getLayers() serves the result. Rows keep their reading order, and the first one of a stage is
 * its floor.
 */
#include "src/world/InnerSphereContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/app/DeviceUtil.h"
#include "src/data/CSV.h"

InnerSphereContainer::InnerSphereContainer() {
    m_keepRows = true;
    m_encrypted = true;
    loadFile(kFileName);
    if (m_stages.empty())
        platform::logLine("inner planet data : no stage read from %s, the stages have no backdrop\n",
                          kFileName);
}

void InnerSphereContainer::extrapolateData(std::vector<std::string>& fields) {
    // Short rows are dropped before the look-up below could create an empty stage.
    if (fields.size() < 2) return;
    std::vector<InnerDataDef>& layers = m_stages[CSV::StringToNumber<int32_t>(fields[0])];
    InnerDataDef layer;
    layer.m_name = fields[1];
    // Only the floor is a picture of its own; a tablet takes its double-size twin.
    if (layers.empty() && isiPad()) {
        // For example "floor.pvr.ccz" becomes "floor-hd.pvr.ccz".
        const size_t at = layer.m_name.find(".pvr");
        if (at != std::string::npos) layer.m_name.replace(at, 4, "-hd.pvr");
    }
    // Missing columns keep the defaults of InnerDataDef.
    if (fields.size() > 2) layer.m_rotationSpeed = CSV::StringToNumber<float>(fields[2]);
    if (fields.size() > 3) layer.m_rotationFactor = CSV::StringToNumber<float>(fields[3]);
    if (fields.size() > 4) layer.m_scale = CSV::StringToNumber<float>(fields[4]);
    // The sprites take the opacity as a byte (times 255); a value outside 0..1 has no byte.
    if (fields.size() > 5) layer.m_opacity = std::clamp(CSV::StringToNumber<float>(fields[5]), 0.0f, 1.0f);
    for (size_t i = 6; i < fields.size(); ++i) layer.m_extraFrames.push_back(fields[i]);
    layers.push_back(layer);
}

const std::vector<InnerDataDef>* InnerSphereContainer::getLayers(int32_t stageId) const {
    auto it = m_stages.find(stageId);
    return it == m_stages.end() || it->second.empty() ? nullptr : &it->second;
}
