// One UI sheet being built: frames added by name, then checked against that sheet's list in
// UiFrameNames.h when written, so a sheet holds exactly the frames the game looks up on it (a
// missing, extra or repeated frame fails the run). Also the two halves of the "ui" module.
// Does not draw.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tools/assetgen/CaptionFrames.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/Translations.h"

namespace assetgen {
class Context;
}

namespace assetgen::ui {

class UiSheet {
public:
    UiSheet(std::string base, t_sheetOptions options = {});

    // Size in points (phone pixels), as SheetBuilder::add.
    void add(const std::string& name, int width, int height, DrawFn draw);
    bool write(Context& ctx);

private:
    std::string m_base;
    SheetBuilder m_builder;
    std::vector<std::string> m_names;
};

// A button caption (icon_*.png): the word in Chinese over the word in English in the frame's
// top half. The game puts a caption's middle 47 points up the button, at the ring's top edge, so
// the words stand just above the ring. Upright, a caption runs across the screen and the buttons
// nearest its side edge sit 40 points from it, so a caption is narrower than 80; the two lines
// make it taller instead, and the top button stands 59 points from the screen's top.
inline constexpr int kButtonWordWidth = 76;
inline constexpr int kButtonWordHeight = 56;
struct t_buttonWord {
    const char* frame;
    TEXT text;
};
void addButtonWords(UiSheet& sheet, std::initializer_list<t_buttonWord> words);
// The language-coded captions of a sheet, as the caption module lays them out.
void addCodedFrames(UiSheet& sheet, CODED_SHEET which);

// UIPack000 and UIPackAdd000: the HUD, pause and game-over frames that stay loaded.
void writeHudSheets(Context& ctx);
// UIPack001 ... UIPack005_tutorialfin: one sheet per front-end scene.
void writeFrontEndSheets(Context& ctx);

}  // namespace assetgen::ui
