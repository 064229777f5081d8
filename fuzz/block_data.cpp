// The obstacle data file on arbitrary bytes: nothing crashes, a type's lookup gives its first
// definition, property lines stay whole, and asking for an obstacle of every type read (its
// property values drawn, without the sheet its frames live in) never crashes either.
#include <cstddef>
#include <cstdint>
#include <set>

#include "fuzz/data_file.h"
#include "platform/core/Ref.h"
#include "src/world/BlockElements.h"
#include "src/world/BlockElementsDataContainer.h"

using fuzz_data::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzz_data::setUp() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_data::place(BlockElementsDataContainer::kFileName, data, size)) return 0;
    auto* blocks = new BlockElements();  // reads the file
    const BlockElementsDataContainer* defs = BlockElementsDataContainer::Instance();
    std::set<int32_t> seen;
    for (const t_BlockContainerData& d : defs->m_definitions) {
        const t_BlockContainerData* first = defs->getDefinition(d.type);
        check(first != nullptr && first->type == d.type);
        if (seen.insert(d.type).second) check(first == &d);
        for (const auto& line : d.properties) check(!line.empty());
        t_BlockData* block = blocks->createNewBlock(d.type);
        check(block == nullptr);  // no sheet, so no sprite
    }
    delete blocks;
    platform::AutoreleasePool::drain();
    return 0;
}
