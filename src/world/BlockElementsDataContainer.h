// The obstacle data file: one definition per block type (frames, animation speed, an optional
// filter sprite and the keyword lines of its properties). Reads "block_elements_enc.txt" when
// built. Does not create obstacles (BlockElements does).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "src/app/Singleton.h"
#include "src/data/DataReader.h"

// One block definition.
struct t_BlockContainerData {
    int32_t type = 0;
    float animationSpeed = 1.0f;
    float filterSpeed = 0;
    std::vector<std::string> frames;
    std::vector<std::vector<std::string>> properties;  // keyword lines, whole, in file order
    std::string filterFrame;                           // empty: no filter
    platform::Color3B filterColor{255, 255, 255};
    float filterScale = 1.0f;
};

class BlockElementsDataContainer : public CSV::DataReader, public Singleton<BlockElementsDataContainer> {
public:
    static constexpr const char* kFileName = "block_elements_enc.txt";

    BlockElementsDataContainer();
    ~BlockElementsDataContainer() override = default;

    void extrapolateData(std::vector<std::string>& fields) override;

    // The first definition of a type; null when there is none.
    const t_BlockContainerData* getDefinition(int32_t type) const;

    std::vector<t_BlockContainerData> m_definitions;
    int32_t m_current = -1;  // index of the definition being read; -1 before the first
};
