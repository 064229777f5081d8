// The main menu's title: nine letter pictures on UIPack001 that spell MORVALIND, left to right for
// a player holding the phone upright, and the subtitle picture: their names, and how each letter
// sits in its picture so that the word reads evenly where the menu places the pictures (item j
// of its title is kTitleLetterFrames[j], item 9 the subtitle). The UI sheets draw them.
#pragma once

#include <cairo.h>

#include "tools/assetgen/Caption.h"

namespace assetgen::title {

inline constexpr char kTitleWord[] = "MORVALIND";
inline constexpr int kTitleLetterCount = 9;

// "title_" + two-digit position + "_" + the lower-case letter + ".png".
inline constexpr const char* kTitleLetterFrames[kTitleLetterCount] = {
    "title_01_m.png", "title_02_o.png", "title_03_r.png", "title_04_v.png", "title_05_a.png",
    "title_06_l.png", "title_07_i.png", "title_08_n.png", "title_09_d.png",
};

inline constexpr const char* kSubtitleFrame = "morvalind_cn.png";

// Where the menu puts each letter's picture centre, in points from the title's origin: dy runs
// along the word (left to right upright), dx down the upright screen. The steps and drops are
// uneven, so the pictures carry the evenness: each letter is drawn off its picture's centre to
// stand at an even gap from its neighbours, and raised by its drop onto one line.
inline constexpr double kLetterDx[kTitleLetterCount] = {0, 0, 10, 0, 0, 5, 10, 5, 5};
inline constexpr double kLetterDy[kTitleLetterCount] = {0, 23, 43, 70, 93, 113, 140, 167, 189};

// One letter's picture: its size and where in it the letter stands (points, rows from the top).
struct t_letterPicture {
    int width = 0, height = 0;
    double inkLeft = 0;   // the letter's left ink edge
    double baseline = 0;  // its baseline row
    double size = 0;      // letter size
};
// The nine pictures, laid out once for the whole word.
const t_letterPicture& letterPicture(int index);
// The letters' look at a size.
t_captionStyle letterStyle(double size);
// Paints letter index into its picture (letterPicture(index).width x height points).
void paintLetter(cairo_t* cr, int index);

}  // namespace assetgen::title
