// The "sounds" module: writes every effect and interface sound and registers it.
#include <set>
#include <string>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {

namespace {

void generateSounds(Context& ctx) {
    std::set<std::string> seen;
    for (const auto& r : soundRecipes()) {
        if (!seen.insert(r.file).second) {
            ctx.fail("two recipes for %s", r.file);
            continue;
        }
        ctx.writeFile(r.file, renderSound(r.file), KIND::SOUND);
    }
}

const ModuleRegistrar kSounds("sounds", &generateSounds);

}  // namespace

}  // namespace assetgen
