// The inner-planet data file: for every stage id, its picture layers in file order (the floor
// picture first, then the rings). Reads "innerplanet_enc.txt" when built. Does not draw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/app/Singleton.h"
#include "src/data/DataReader.h"

// One picture layer of a stage.
struct InnerDataDef {
    // The first layer: the floor's picture file ("-hd.pvr" already chosen on a tablet); later
    // layers: a frame of the world sheet.
    std::string m_name;
    float m_rotationSpeed = 0;  // 0: the layer never turns
    float m_rotationFactor = 1;
    float m_scale = 1;
    float m_opacity = 1;  // 0..1
    std::vector<std::string> m_extraFrames;
};

class InnerSphereContainer : public CSV::DataReader, public Singleton<InnerSphereContainer> {
public:
    static constexpr const char* kFileName = "innerplanet_enc.txt";

    InnerSphereContainer();
    ~InnerSphereContainer() override = default;

    void extrapolateData(std::vector<std::string>& fields) override;

    // The layers of a stage; null when the data has none.
    const std::vector<InnerDataDef>* getLayers(int32_t stageId) const;

    std::map<int32_t, std::vector<InnerDataDef>> m_stages;
};
