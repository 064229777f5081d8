// What each UI sheet holds, by frame name: the two resident HUD sheets (UIPack000, UIPackAdd000)
// and the five front-end sheets. The UI module draws exactly these frames and the bundle tests
// check the sheets against them. Frames that must outlive a front-end scene's frame list (button
// rings, pause and option icons, the bb_score letters) are resident and never repeated on a
// front-end sheet. Does not size or draw anything.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/GaugeItems.h"
#include "tools/assetgen/TitleLetters.h"
#include "tools/assetgen/Translations.h"

namespace assetgen::ui {

struct t_uiSheet {
    const char* base;
    bool resident;  // loaded by the splash and never dropped
    bool additive;  // light on transparent, drawn with additive blending only
};

inline constexpr t_uiSheet kUiSheets[] = {
    {"UIPack000", true, false},
    {"UIPackAdd000", true, true},
    {"UIPack001", false, false},
    {"UIPack002", false, false},
    {"UIPack003", false, false},
    {"UIPack004_option", false, false},
    {"UIPack005_tutorialfin", false, false},
};

// The digits and signs one label may mix: every letter of a set sits on one texture.
inline constexpr const char* kBbScoreFrames[] = {
    "bb_score_0.png",       "bb_score_1.png",   "bb_score_2.png",    "bb_score_3.png",
    "bb_score_4.png",       "bb_score_5.png",   "bb_score_6.png",    "bb_score_7.png",
    "bb_score_8.png",       "bb_score_9.png",   "bb_score_plus.png", "bb_score_minus.png",
    "bb_score_percent.png", "bb_score_dot.png", "bb_score_dot2.png", "bb_slash.png",
};
inline constexpr const char* kDigitSetStems[] = {"score", "speed"};  // "<stem>_<digit>.png"

// Captions with a language code, "<stem>-<code>.png", per sheet.
inline constexpr const char* kHudCodedStems[] = {"ui_mob_destroy", "ui_mob_combos"};
inline constexpr const char* kStatCodedStems[] = {
    "stat_bestresult", "stat_score",       "stat_bulbyrescued", "stat_rescuerating",
    "stat_playtime",   "stat_monsterkill", "stat_farthestzone",
};
inline constexpr const char* kTutorialFinCodedStems[] = {"congratulation"};

inline constexpr const char* kHudFrames[] = {
    // the bonus star counter and the end-of-zone stars
    "ui_stars_bg.png",
    "ui_stars_bg2.png",
    "ui_star_blue.png",
    "ui_star_green.png",
    "ui_star_orange.png",
    "ui_star_purple.png",
    "ui_star_none.png",
    "plus5.png",
    "plus10.png",
    "plus20.png",
    // tutorial hints and item panels
    "start_h2play_02_arrow.png",
    "start_h2play_02_arrow2.png",
    "ttr_item_frame.png",
    "ttr_shell.png",
    "ttr_powerup.png",
    "ttr_bulby_01.png",
    "ttr_bulby_02.png",
    "ttr_bulby_03.png",
    "ttr_bulby_04.png",
    "ttr_bulby_05.png",
    "ttr_bulby_06.png",
    "ttr_bulby_07.png",
    "ttr_bulby_08.png",
    // combo pop-up, life flash, the small stars beside the gauge
    "skull.png",
    "egg_combos.png",
    "life_light.png",
    "star_border.png",
    "star_blue_in.png",
    "star_green_in.png",
    "star_orange_in.png",
    "star_purple_in.png",
    "star_none_in.png",
};

inline constexpr const char* kHudAddFrames[] = {
    // stage banner, virtual pad, jump-ready flash
    "st_i_bg.png",
    "st_i_movelight.png",
    "joybase.png",
    "joystick.png",
    "jump_ready_effect.png",
    "st_i_zone.png",
    "st_i_mobase.png",
    "st_i_tutorial.png",
    // pause and game-over buttons, shared by every front-end scene
    "mp_icon_s.png",
    "mp_icon_s_clk.png",
    "ps_i_home.png",
    "ps_i_resume.png",
    "ps_i_replay.png",
    "icon_home.png",
    "icon_resume.png",
    "icon_replay.png",
    "icon_startfrom.png",
    "icon_checkpoint.png",
    "ps_i_yes.png",
    "ps_i_yes_clk.png",
    "ps_i_no.png",
    "ps_i_no_clk.png",
    "go_i_board.png",
    // the credits scene loads no list; the option toggles are swapped after theirs is dropped
    "mp_i_back.png",
    "icon_back.png",
    "mp_i_cntl_vpad.png",
    "mp_i_cntl_touch.png",
    "mp_i_music_on.png",
    "mp_i_music_off.png",
    "mp_i_sounds_on.png",
    "mp_i_sounds_off.png",
};

// Batched on every front-end sheet (one front-end list is loaded at a time).
inline constexpr const char* kBackdropFrames[] = {"mp_bg.png", "mp_jelly.png", "mp_advanced_jelly.png"};

inline constexpr const char* kMainMenuFrames[] = {
    "mp_icon_b.png",    "mp_icon_b_clk.png",    "mp_i_score.png",        "mp_i_achiv.png",
    "mp_i_options.png", "mp_i_how.png",         "mp_i_stat.png",         "mp_i_fb.png",
    "mp_i_play.png",    "icon_leaderboard.png", "icon_achievements.png", "icon_options.png",
    "icon_help.png",    "icon_statistic.png",   "icon_fb.png",           "mp_i_opf.png",
    "mp_i_opf_clk.png", "mp_mode.png",          "mp_mode_clk.png",       "mode_advanced.png",
    "mode_casual.png",  "tap_switch_mode.png",
};
inline constexpr const char* kStatisticsFrames[] = {"statistic.png"};
inline constexpr const char* kHowToFrames[] = {
    "h2play_arrow.png",    "h2play_arrow_p.png",   "h2play_skip.png",   "h2play_skip_p.png",
    "h2play_tab_open.png", "h2play_tab_close.png", "mp_i_tutorial.png", "icon_tutorial.png",
};
inline constexpr const char* kOptionFrames[] = {
    "mp_i_credit.png", "icon_credits.png", "icon_controls.png", "icon_music.png", "icon_sounds.png",
};

inline std::string codedFrame(const std::string& stem, const std::string& code) {
    return stem + "-" + code + ".png";
}

// Every frame of a UI sheet (base name without extension), in drawing order; empty for a name
// that is not a UI sheet.
inline std::vector<std::string> sheetFrames(const std::string& base) {
    std::vector<std::string> out;
    auto add = [&out](const auto& names) {
        for (const char* n : names) out.emplace_back(n);
    };
    auto addCoded = [&out](const auto& stems) {
        for (const char* stem : stems)
            for (const char* code : kLanguageCodes) out.push_back(codedFrame(stem, code));
    };
    auto addGauge = [&out](bool additive) {
        for (const auto& g : gauge::kGaugeFrames)
            if (g.additive == additive) out.emplace_back(g.frame);
    };
    if (base == "UIPack000") {
        add(kHudFrames);
        for (const char* stem : kDigitSetStems)
            for (int d = 0; d <= 9; ++d) out.push_back(std::string(stem) + "_" + std::to_string(d) + ".png");
        addGauge(false);
        addCoded(kHudCodedStems);
    } else if (base == "UIPackAdd000") {
        add(kHudAddFrames);
        add(kBbScoreFrames);
        addGauge(true);
    } else if (base == "UIPack001") {
        add(kBackdropFrames);
        add(title::kTitleLetterFrames);
        out.emplace_back(title::kSubtitleFrame);
        add(kMainMenuFrames);
    } else if (base == "UIPack002") {
        add(kBackdropFrames);
        add(kStatisticsFrames);
        addCoded(kStatCodedStems);
    } else if (base == "UIPack003") {
        add(kBackdropFrames);
        add(kHowToFrames);
    } else if (base == "UIPack004_option") {
        add(kBackdropFrames);
        add(kOptionFrames);
    } else if (base == "UIPack005_tutorialfin") {
        add(kBackdropFrames);
        addCoded(kTutorialFinCodedStems);
    }
    return out;
}

}  // namespace assetgen::ui
