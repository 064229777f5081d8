// The "ui" module: the two resident HUD sheets and the five front-end sheets.
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/UiSheet.h"

namespace {

void generateUi(assetgen::Context& ctx) {
    assetgen::ui::writeHudSheets(ctx);
    assetgen::ui::writeFrontEndSheets(ctx);
}

const assetgen::ModuleRegistrar kRegistrar("ui", &generateUi);

}  // namespace
