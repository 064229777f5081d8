// The main menu's title: nine letter pictures on UIPack001 that spell MORVALIND, left to right for
// a player holding the phone upright, and the subtitle picture. Names only: the UI sheets draw
// them, the main menu lays them out (item j of its title is kTitleLetterFrames[j], item 9 the
// subtitle).
#pragma once

namespace assetgen::title {

inline constexpr char kTitleWord[] = "MORVALIND";
inline constexpr int kTitleLetterCount = 9;

// "title_" + two-digit position + "_" + the lower-case letter + ".png".
inline constexpr const char* kTitleLetterFrames[kTitleLetterCount] = {
    "title_01_m.png", "title_02_o.png", "title_03_r.png", "title_04_v.png", "title_05_a.png",
    "title_06_l.png", "title_07_i.png", "title_08_n.png", "title_09_d.png",
};

inline constexpr const char* kSubtitleFrame = "morvalind_cn.png";

}  // namespace assetgen::title
