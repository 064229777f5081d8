// The outer-planet data file: the picture layers of every planet type (base picture first) and
// the inner stage each large planet type leads to. Reads "outerplanet_enc.txt" when built.
// Does not draw or place planets (OuterSphereObj and PlanetMgr do).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/app/Singleton.h"
#include "src/data/DataReader.h"

// One picture layer of a planet type.
struct PlanetDataDef {
    std::string m_frameName;    // frame in the "outerplanets" sheet
    float m_rotationSpeed = 0;  // 0: the layer never turns
    int32_t m_rotationFactor = 1;
    float m_scale = 1;
};

class PlanetDataContainer : public CSV::DataReader, public Singleton<PlanetDataContainer> {
public:
    static constexpr const char* kFileName = "outerplanet_enc.txt";

    PlanetDataContainer();
    ~PlanetDataContainer() override = default;

    void extrapolateData(std::vector<std::string>& fields) override;

    // The layers of a type in file order; null when the type has none.
    const std::vector<PlanetDataDef>* getLayers(int32_t planetType) const;
    // The inner-stage id entered through a planet type; 0 when no stage line maps it.
    int32_t getStageId(int32_t planetType) const;
    // The first type, in ascending order, that leads to stageId; 0 when none does.
    int32_t getPlanetTypeForStage(int32_t stageId) const;

    std::map<int32_t, std::vector<PlanetDataDef>> m_layers;
    std::map<int32_t, int32_t> m_stageOfType;
};
