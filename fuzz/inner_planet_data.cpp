// The inner-planet data file on arbitrary bytes: nothing crashes, every stage read has its layers
// in reach of a lookup, and every layer holds values the backdrop can draw with (an opacity the
// sprites take as a byte).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/data_file.h"
#include "src/world/InnerSphereContainer.h"

using fuzz_data::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzz_data::setUp() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_data::place(InnerSphereContainer::kFileName, data, size)) return 0;
    const InnerSphereContainer* inner = InnerSphereContainer::Instance();
    for (const auto& [stage, layers] : inner->m_stages) {
        check(!layers.empty());
        check(inner->getLayers(stage) == &layers);
        for (const InnerDataDef& layer : layers) check(layer.m_opacity >= 0 && layer.m_opacity <= 1);
    }
    delete InnerSphereContainer::m_instance;
    return 0;
}
