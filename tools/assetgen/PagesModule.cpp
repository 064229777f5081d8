// Module "text": the seven language packs, the splash, the how-to pages, the credits and the
// story comic. Before drawing it checks that the fonts hold a glyph for every character of
// every translation, so no picture ships with boxes in place of letters.
#include "tools/assetgen/Caption.h"
#include "tools/assetgen/CaptionPacks.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/Pages.h"
#include "tools/assetgen/Text.h"
#include "tools/assetgen/Translations.h"

namespace assetgen {

namespace {

bool checkGlyphs(Context& ctx) {
    bool ok = true;
    for (int id = 0; id < int(TEXT::COUNT); ++id) {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const char* words = translate(TEXT(id), lang);
            for (bool bold : {false, true}) {
                const int missing = missingCaptionGlyphs(words, bold);
                if (missing > 0) {
                    ctx.fail("%s (%s): %d characters have no glyph in %s", textKey(TEXT(id)),
                             kLanguageCodes[lang], missing, familyFor(words, {}));
                    ok = false;
                }
            }
        }
    }
    return ok;
}

void generateText(Context& ctx) {
    if (!checkGlyphs(ctx)) return;
    writeStringPacks(ctx);
    pages::writeSplash(ctx);
    pages::writeHowToPages(ctx);
    pages::writeCredits(ctx);
    pages::writeComics(ctx);
}

const ModuleRegistrar kRegistrar("text", &generateText);

}  // namespace

}  // namespace assetgen
