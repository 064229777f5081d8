// The language-coded caption frames that live on the UI sheets (ui_mob_*-<code> on UIPack000,
// stat_*-<code> on UIPack002, congratulation-<code> on UIPack005_tutorialfin) and the painter
// of the statistics page background statistic.png, whose value slots follow the page layout.
// Does not build or write the sheets: the UI module adds these frames to its own builders.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/Translations.h"

namespace assetgen {

class SheetBuilder;

enum class CODED_SHEET {
    HUD,                // UIPack000: ui_mob_destroy-<code>, ui_mob_combos-<code>
    STATISTICS,         // UIPack002: stat_bestresult-<code> and the six value captions
    TUTORIAL_FINISHED,  // UIPack005_tutorialfin: congratulation-<code>
};

struct t_codedCaption {
    std::string name;  // frame name, e.g. "stat_score-cn.png"
    int width = 0;     // points
    int height = 0;
    TEXT text = TEXT::COUNT;
    int language = 0;  // index into kLanguageCodes
    t_captionStyle style;
};

// Every coded caption of a sheet, all seven languages, in a fixed order.
std::vector<t_codedCaption> codedCaptions(CODED_SHEET sheet);
// Adds them to a sheet being built.
void addCodedCaptions(SheetBuilder& sheet, CODED_SHEET which);

// statistic.png: upright as the player holding the phone sees it, so a picture column is a
// design y and a row from the top a design x of the 480 x 320 statistics page.
inline constexpr int kStatisticPageWidth = 320;
inline constexpr int kStatisticPageHeight = 480;
// Picture positions (column, row) of the page's slots, in points.
struct t_statisticSlots {
    static constexpr double kCountRow = 80;  // values 0-4 are centred on this row
    static constexpr double kCountColumns[5] = {46, 104, 160, 219, 275};
    static constexpr double kValueColumn = 74;  // values 5-10 start here and grow rightward
    static constexpr double kValueRows[6] = {185, 237, 288, 338, 389, 441};
    static constexpr double kCaptionColumn = 51;  // left edge of a value's caption
    static constexpr double kCaptionAbove = 25;   // caption centre, rows above its value
    static constexpr double kHeaderColumn = 162;  // stat_bestresult centre
    static constexpr double kHeaderRow = 131;
    static constexpr double kHomeColumn = 270;  // the home button's centre
    static constexpr double kHomeRow = 420;
    // Right ends of the value lanes: the last two stop short of the home button's socket.
    static constexpr double kLongLaneEnd = kStatisticPageWidth - 18;
    static constexpr double kShortLaneEnd = kHomeColumn - 40;
    // A lane runs from kCaptionAbove + 10 above its row to 14 below it.
    static constexpr double kLaneAbove = kCaptionAbove + 10;
};
// Draws the page background (kStatisticPageWidth x kStatisticPageHeight points): a glowing
// panel, the four star colours and the bonus planet above the count slots, a lit lane for each
// value row and a socket where the home button sits. Carries no words.
void paintStatisticPage(Canvas& canvas, double scale);

}  // namespace assetgen
