// Every word the generated pictures carry, in the game's seven languages (codes in the order of
// the game's language ids). Lines inside one text are separated by '\n'. Does not draw: the
// caption painter (Caption.h) and the picture modules do.
#pragma once

#include <array>
#include <string_view>

namespace assetgen {

inline constexpr int kLanguageCount = 7;
// Language id 0..6 -> the code used in asset names.
inline constexpr std::array<const char*, kLanguageCount> kLanguageCodes{"en", "fr", "it", "de",
                                                                        "es", "jp", "cn"};

// Index of a code in kLanguageCodes; -1 for another code.
int languageIndex(std::string_view code);

enum class TEXT {
    // The language pack StringPack_<code>.
    CHECKPOINT_SAVED,
    BONUS_COUNTDOWN,      // mb_h2play_01: the bonus planet's countdown phase
    BONUS_KEY,            // mb_h2play_02: the key has appeared
    BONUS_KEY_HURRY,      // mb_h2play_02b: the key is still not taken, time is short
    BONUS_JUMP,           // mb_h2play_03: key taken, jump out allowed
    BONUS_JUMP_HURRY,     // mb_h2play_03b: key taken, almost no time left
    START_GO_TO_RIM,      // start_h2play_01
    START_SWIPE_OUT,      // start_h2play_02
    OBJECTIVE_EGGS,       // objective_01: break 10 eggs
    OBJECTIVE_TAIL,       // objective_02: 5 tail hits
    OBJECTIVE_SENTINELS,  // objective_03: kill 5 sentinels
    OBJECTIVE_POWER,      // objective_04: kill 10 sentinels with a power active
    OBJECTIVE_SURVIVE,    // objective_05: 20 s without being hit
    OBJECTIVE_JUMP,       // objective_06: jump out
    WELL_DONE,
    PANEL_SHELL,
    PANEL_BULBY,
    PANEL_POWERUP,
    GAMEOVER_SCORE,
    GAMEOVER_BABIES,
    GAMEOVER_ZONE,
    NEW_RECORD,
    // Coded captions on the UI sheets.
    MOB_DESTROYED,  // ui_mob_destroy: bonus eggs destroyed
    MOB_COMBOS,     // ui_mob_combos: longest combo
    STAT_BEST_RESULT,
    STAT_SCORE,
    STAT_BABIES,
    STAT_RATING,
    STAT_PLAYTIME,
    STAT_MONSTERS,
    STAT_ZONE,
    CONGRATULATION,
    // Words of the shared button captions and banners (pictures without a code).
    WORD_HOME,
    WORD_RESUME,
    WORD_REPLAY,
    WORD_START_FROM,
    WORD_CHECKPOINT,
    WORD_LEADERBOARD,
    WORD_ACHIEVEMENTS,
    WORD_OPTIONS,
    WORD_HELP,
    WORD_STATISTICS,
    WORD_SOCIAL,
    WORD_CREDITS,
    WORD_CONTROLS,
    WORD_MUSIC,
    WORD_SOUNDS,
    WORD_TUTORIAL,
    WORD_BACK,
    WORD_SKIP,
    WORD_ZONE,
    WORD_MONSTER_BASE,
    MODE_CASUAL,
    MODE_ADVANCED,
    TAP_SWITCH_MODE,
    // The how-to pages: a title and a body each.
    HOWTO_TITLE,  // "How to play", above every page
    HOWTO_STEER_TITLE,
    HOWTO_STEER_BODY,
    HOWTO_EGGS_TITLE,
    HOWTO_EGGS_BODY,
    HOWTO_ITEMS_TITLE,
    HOWTO_ITEMS_BODY,
    HOWTO_MONSTERS_TITLE,
    HOWTO_MONSTERS_BODY,
    HOWTO_JUMP_TITLE,
    HOWTO_JUMP_BODY,
    HOWTO_SPACE_TITLE,
    HOWTO_SPACE_BODY,
    HOWTO_STARS_TITLE,
    HOWTO_STARS_BODY,
    HOWTO_CHECKPOINTS_TITLE,
    HOWTO_CHECKPOINTS_BODY,
    HOWTO_TIPS_TITLE,
    HOWTO_TIPS_BODY,
    // The credits picture.
    CREDITS_TITLE,
    CREDITS_DESIGN,
    CREDITS_CODE,
    CREDITS_ART,
    CREDITS_MUSIC,
    CREDITS_TEAM,  // the name under every role
    CREDITS_THANKS,
    COUNT
};

// The wording of id in a language (0..6; any other id gives English, as the game's table does).
const char* translate(TEXT id, int language);
// The same by code ("cn"); an unknown code gives English.
const char* translate(TEXT id, std::string_view code);
// A stable lower-case name for logs and tests, e.g. "checkpoint_saved".
const char* textKey(TEXT id);

}  // namespace assetgen
