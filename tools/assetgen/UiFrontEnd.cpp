// The five front-end sheets, one per scene: UIPack001 (main menu), UIPack002 (statistics),
// UIPack003 (how-to), UIPack004_option (options), UIPack005_tutorialfin. Each holds the tiled
// sea and the two jellies it batches plus its own frames; the frames a scene still needs after
// its list is dropped are on the resident UIPackAdd000. Every scene draws one normal and one
// additive sheet from the same picture, so all but the sea and the page are light on
// transparent.
#include <cmath>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Caption.h"
#include "tools/assetgen/CaptionFrames.h"
#include "tools/assetgen/Context.h"
#include "tools/assetgen/TitleLetters.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/UiButtons.h"
#include "tools/assetgen/UiFrameNames.h"
#include "tools/assetgen/UiLabels.h"
#include "tools/assetgen/UiSheet.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen::ui {

namespace {

// The sea tile: the scenes lay it with a 2.5-point overlap (5 on a tablet, where the frame is
// twice as large), so its content repeats every width - 2.5 points and the seams vanish.
constexpr int kSeaTile = 128;
constexpr double kSeaOverlap = 2.5;

struct t_seaStar {
    double x, y, r, bright;
};

void seaTile(Canvas& c) {
    const double period = kSeaTile - kSeaOverlap;
    Random rnd(0x5ea);
    std::vector<t_seaStar> stars(14);
    for (auto& s : stars)
        s = {rnd.range(0, period), rnd.range(0, period), rnd.range(0.5, 1.3), rnd.range(0.35, 0.9)};
    const Rgb deep = rgb255(2, 10, 26), mid = rgb255(6, 30, 60), haze = rgb255(20, 70, 110);
    c.shadePixels([&](double x, double y, double rgba[4]) {
        // Noise cells scaled so one period of the noise is one period of the tile.
        const double u = x / period * 4, v = y / period * 4;
        const double n = tilingFbm(u, v, 4, 3, 17);
        const double veil = tilingFbm(u * 2 + 3.1, v * 2, 8, 2, 29);
        Rgb col = mix(deep, mid, std::clamp(n * 1.3 - 0.15, 0.0, 1.0));
        col = mix(col, haze, std::clamp((veil - 0.6) * 1.5, 0.0, 0.35));
        double light = 0;
        for (const auto& s : stars) {
            double dx = std::fabs(x - s.x), dy = std::fabs(y - s.y);
            dx = std::min(std::fmod(dx, period), period - std::fmod(dx, period));
            dy = std::min(std::fmod(dy, period), period - std::fmod(dy, period));
            light += s.bright * std::exp(-(dx * dx + dy * dy) / (s.r * s.r));
        }
        light = std::min(light, 1.0);
        rgba[0] = col.r + (0.85 - col.r) * light;
        rgba[1] = col.g + (0.95 - col.g) * light;
        rgba[2] = col.b + (1.0 - col.b) * light;
        rgba[3] = 1;
    });
}

// A background jellyfish, light on transparent: the scenes swell and fade it.
void menuJelly(Canvas& c, char family) {
    cairo_t* cr = c.cr();
    cairo_translate(cr, c.width() / 2, c.height() * 0.5);
    world::jellyBell(cr, c.width() * 0.3, palette(family), 0, true);
}

void addBackdrop(UiSheet& sheet) {
    sheet.add("mp_bg.png", kSeaTile, kSeaTile, [](Canvas& c, double) { seaTile(c); });
    sheet.add("mp_jelly.png", 64, 64, [](Canvas& c, double) { menuJelly(c, 'j'); });
    // The advanced mode's sea glows a warmer, stranger magenta.
    sheet.add("mp_advanced_jelly.png", 64, 64, [](Canvas& c, double) { menuJelly(c, 'c'); });
}

void addIcons(UiSheet& sheet, std::initializer_list<std::pair<const char*, PICTOGRAM>> icons) {
    for (const auto& [name, p] : icons) sheet.add(name, 30, 30, pictogramDraw(p));
}

void writeMainMenuSheet(Context& ctx) {
    UiSheet sheet("UIPack001");
    addBackdrop(sheet);
    for (int i = 0; i < title::kTitleLetterCount; ++i) {
        const title::t_letterPicture& picture = title::letterPicture(i);
        sheet.add(title::kTitleLetterFrames[i], picture.width, picture.height,
                  [i](Canvas& c, double) { title::paintLetter(c.cr(), i); });
    }
    // The title's name in Chinese (Mo-wa-lin-de), under the last letters.
    sheet.add(title::kSubtitleFrame, 100, 24, [](Canvas& c, double) {
        t_captionStyle s = captionStyle(CAPTION_STYLE::LABEL);
        s.size = 16;
        s.wrap = false;
        paintCaption(c.cr(), "莫瓦林德", s, 0, 0, c.width(), c.height());
    });

    sheet.add("mp_icon_b.png", 96, 96, [](Canvas& c, double) { playButton(c, false); });
    sheet.add("mp_icon_b_clk.png", 96, 96, [](Canvas& c, double) { playButton(c, true); });
    addIcons(sheet, {{"mp_i_score.png", PICTOGRAM::LEADERBOARD},
                     {"mp_i_achiv.png", PICTOGRAM::ACHIEVEMENTS},
                     {"mp_i_options.png", PICTOGRAM::OPTIONS},
                     {"mp_i_how.png", PICTOGRAM::HELP},
                     {"mp_i_stat.png", PICTOGRAM::STATISTICS},
                     {"mp_i_fb.png", PICTOGRAM::SOCIAL}});
    sheet.add("mp_i_play.png", 44, 44, pictogramDraw(PICTOGRAM::PLAY));
    addButtonWords(sheet, {{"icon_leaderboard.png", TEXT::WORD_LEADERBOARD},
                           {"icon_achievements.png", TEXT::WORD_ACHIEVEMENTS},
                           {"icon_options.png", TEXT::WORD_OPTIONS},
                           {"icon_help.png", TEXT::WORD_HELP},
                           {"icon_statistic.png", TEXT::WORD_STATISTICS},
                           {"icon_fb.png", TEXT::WORD_SOCIAL}});
    sheet.add("mp_i_opf.png", 44, 44, [](Canvas& c, double) { publisherButton(c, false); });
    sheet.add("mp_i_opf_clk.png", 44, 44, [](Canvas& c, double) { publisherButton(c, true); });

    // The mode switch: the mode's name along its top edge, the hint across its middle.
    // 44 tall: the menu centres it 22 points from the top of the upright screen.
    sheet.add("mp_mode.png", 132, 44, [](Canvas& c, double) { pillButton(c, false); });
    sheet.add("mp_mode_clk.png", 132, 44, [](Canvas& c, double) { pillButton(c, true); });
    t_captionStyle mode = captionStyle(CAPTION_STYLE::HEADING);
    mode.size = 13;
    mode.minSize = 7;
    mode.glowRadius = 0.12;
    sheet.add("mode_casual.png", 116, 20, bilingualDraw(TEXT::MODE_CASUAL, mode, BILINGUAL::BESIDE, 2, 16));
    sheet.add("mode_advanced.png", 116, 20,
              bilingualDraw(TEXT::MODE_ADVANCED, mode, BILINGUAL::BESIDE, 2, 16));
    t_captionStyle hint = captionStyle(CAPTION_STYLE::HINT);
    hint.size = 9.5;
    hint.minSize = 5;
    hint.glowRadius = 0.1;
    sheet.add("tap_switch_mode.png", 116, 12,
              bilingualDraw(TEXT::TAP_SWITCH_MODE, hint, BILINGUAL::BESIDE, 0, 12));
    sheet.write(ctx);
}

void writeStatisticsSheet(Context& ctx) {
    UiSheet sheet("UIPack002");
    addBackdrop(sheet);
    // The page and its captions come from the caption module, which knows the page's layout.
    sheet.add("statistic.png", kStatisticPageWidth, kStatisticPageHeight, &paintStatisticPage);
    addCodedFrames(sheet, CODED_SHEET::STATISTICS);
    sheet.write(ctx);
}

void writeHowToSheet(Context& ctx) {
    UiSheet sheet("UIPack003");
    addBackdrop(sheet);
    sheet.add("h2play_arrow.png", 40, 40, [](Canvas& c, double) { pageArrow(c, false); });
    sheet.add("h2play_arrow_p.png", 40, 40, [](Canvas& c, double) { pageArrow(c, true); });
    // The game turns skip by +90 (not -90), so its word is stored upside down to read upright.
    t_captionStyle skip = captionStyle(CAPTION_STYLE::LABEL);
    skip.size = 12;
    skip.minSize = 6;
    for (bool pressed : {false, true}) {
        const DrawFn word = bilingualDraw(TEXT::WORD_SKIP, skip, BILINGUAL::BESIDE, 6, 16);
        sheet.add(pressed ? "h2play_skip_p.png" : "h2play_skip.png", 76, 28,
                  [pressed, word](Canvas& c, double s) {
                      cairo_translate(c.cr(), c.width(), c.height());
                      cairo_rotate(c.cr(), M_PI);
                      pillButton(c, pressed);
                      word(c, s);
                  });
    }
    sheet.add("h2play_tab_open.png", 30, 18, [](Canvas& c, double) { pageTab(c, true); });
    sheet.add("h2play_tab_close.png", 30, 18, [](Canvas& c, double) { pageTab(c, false); });
    addIcons(sheet, {{"mp_i_tutorial.png", PICTOGRAM::TUTORIAL}});
    addButtonWords(sheet, {{"icon_tutorial.png", TEXT::WORD_TUTORIAL}});
    sheet.write(ctx);
}

void writeOptionSheet(Context& ctx) {
    UiSheet sheet("UIPack004_option");
    addBackdrop(sheet);
    addIcons(sheet, {{"mp_i_credit.png", PICTOGRAM::CREDITS}});
    addButtonWords(sheet, {{"icon_credits.png", TEXT::WORD_CREDITS},
                           {"icon_controls.png", TEXT::WORD_CONTROLS},
                           {"icon_music.png", TEXT::WORD_MUSIC},
                           {"icon_sounds.png", TEXT::WORD_SOUNDS}});
    sheet.write(ctx);
}

void writeTutorialFinSheet(Context& ctx) {
    UiSheet sheet("UIPack005_tutorialfin");
    addBackdrop(sheet);
    addCodedFrames(sheet, CODED_SHEET::TUTORIAL_FINISHED);
    sheet.write(ctx);
}

}  // namespace

void writeFrontEndSheets(Context& ctx) {
    writeMainMenuSheet(ctx);
    writeStatisticsSheet(ctx);
    writeHowToSheet(ctx);
    writeOptionSheet(ctx);
    writeTutorialFinSheet(ctx);
}

}  // namespace assetgen::ui
