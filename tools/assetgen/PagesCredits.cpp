// The credits picture in every language: the roles of the Morvalind team, full-screen portrait.
// Rows 45-525 hold everything, so a 480-point-tall window cuts nothing; the top-right corner
// stays free for the back button.
#include <string>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/Pages.h"
#include "tools/assetgen/PictureWriter.h"
#include "tools/assetgen/Translations.h"

namespace assetgen::pages {

namespace {

void drawCredits(Canvas& canvas, int language) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    deepSea(cr, 0, 0, w, h, 0xc4ed175);
    starfield(cr, 0, 0, w, h, 150, 0xc4ed);
    lightRays(cr, 0, 0, w, h * 0.6, 4, 0xc4);

    paintCaption(cr, translate(TEXT::CREDITS_TITLE, language), captionStyle(CAPTION_STYLE::TITLE), 20, 80,
                 w - 40, 48);

    const TEXT roles[] = {TEXT::CREDITS_DESIGN, TEXT::CREDITS_CODE, TEXT::CREDITS_ART, TEXT::CREDITS_MUSIC};
    t_captionStyle role = captionStyle(CAPTION_STYLE::HEADING);
    role.size = 17;
    t_captionStyle name = captionStyle(CAPTION_STYLE::BODY);
    name.size = 15;
    name.align = ALIGN::CENTER;
    for (int i = 0; i < 4; ++i) {
        const double y = 150 + 66 * i;
        paintCaption(cr, translate(roles[i], language), role, 30, y, w - 60, 28);
        paintCaption(cr, translate(TEXT::CREDITS_TEAM, language), name, 30, y + 26, w - 60, 24);
    }
    paintCaption(cr, translate(TEXT::CREDITS_THANKS, language), captionStyle(CAPTION_STYLE::HINT), 20, 425,
                 w - 40, 36);

    // The leader and a few babies swimming off across the bottom.
    jellyfish(cr, 235, 488, 17, 1.15, 0.6);
    for (int i = 0; i < 4; ++i) babyAt(cr, 195 - 34 * i, 500 + 6 * (i % 2), 22, 0.2, i % 3, i * 0.21);
}

}  // namespace

bool writeCredits(Context& ctx) {
    bool ok = true;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string name = std::string("credit-") + kLanguageCodes[lang] + ".png";
        ok = writePicture(ctx, name, kCreditsWidth, kCreditsHeight,
                          [lang](Canvas& c, double) { drawCredits(c, lang); }, {.hd = true, .flags = {}}) &&
             ok;
    }
    return ok;
}

}  // namespace assetgen::pages
