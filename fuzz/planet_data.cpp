// The outer-planet data file on arbitrary bytes: nothing crashes, every lookup agrees with what
// was read, and a planet field for a stage (its layout and the planets shown around the start)
// is built from whatever was read, without the sheet, as a damaged bundle would give it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/data_file.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "src/world/PlanetDataContainer.h"
#include "src/world/PlanetMgr.h"

using fuzz_data::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzz_data::setUp() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_data::place(PlanetDataContainer::kFileName, data, size)) return 0;
    const PlanetDataContainer* planets = PlanetDataContainer::Instance();

    for (const auto& [type, layers] : planets->m_layers) {
        check(planets->getLayers(type) == (layers.empty() ? nullptr : &layers));
        for (const PlanetDataDef& layer : layers) check(!layer.m_frameName.empty());
    }
    int32_t firstStage = 50000;
    for (const auto& [type, stage] : planets->m_stageOfType) {
        check(planets->getStageId(type) == stage);
        const int32_t back = planets->getPlanetTypeForStage(stage);
        check(back <= type);  // the first type, in ascending order
        check(planets->getStageId(back) == stage);
        firstStage = stage;
    }

    // The field for the shipped first stage and for a stage the file names.
    for (int32_t stage : {int32_t(50000), firstStage}) {
        platform::Node* parent = platform::Node::create();
        parent->retain();
        auto* mgr = new PlanetMgr();
        platform::Node* root = mgr->init(stage);
        check(root != nullptr);
        parent->addChild(root, 1);
        delete mgr;
        parent->release();
        platform::AutoreleasePool::drain();
        if (firstStage == 50000) break;
    }
    delete PlanetDataContainer::m_instance;
    return 0;
}
