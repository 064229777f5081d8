// The shared look of the UI's buttons and icons: glowing rings and pills of light, the pictograms
// that sit on them, and the small special buttons (yes/no, mode switch, publisher badge, how-to
// arrows, skip and page tabs). Everything is light on transparent, so it reads with normal and
// additive blending alike, and upright as a player holding the phone upright sees it.
// Every painter fills the canvas it is given. Does not know sheets or frame names.
#pragma once

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Canvas.h"

namespace assetgen::ui {

enum class PICTOGRAM {
    HOME,
    RESUME,
    REPLAY,
    PLAY,
    LEADERBOARD,
    ACHIEVEMENTS,
    OPTIONS,
    HELP,
    STATISTICS,
    SOCIAL,
    CREDITS,
    BACK,
    TUTORIAL,
    VPAD,
    TOUCH,
    MUSIC_ON,
    MUSIC_OFF,
    SOUNDS_ON,
    SOUNDS_OFF,
    CHECKPOINT,
    YES,
    NO,
};

// The cyan-white light of the interface.
inline constexpr Rgb kUiGlow = rgb255(90, 220, 255);
inline constexpr Rgb kUiInk = rgb255(236, 252, 255);

// A pictogram centred in the box (cx, cy) with half-size m (points), white with a soft glow.
void paintPictogram(cairo_t* cr, PICTOGRAM p, double cx, double cy, double m, Rgb glow = kUiGlow);
// A pictogram filling its frame.
DrawFn pictogramDraw(PICTOGRAM p, Rgb glow = kUiGlow);

// The round button of every menu: a ring of light with a faint glassy inside. Pressed, the inside
// lights up and the ring warms.
void roundButton(Canvas& c, bool pressed, Rgb tint = kUiGlow);
// The main menu's play button: a jellyfish bell whose middle sits (-5, +10) points (portrait,
// y up) from the frame's centre, where the game puts the play icon, its tentacles trailing below.
void playButton(Canvas& c, bool pressed);
// A small ring with a tick (yes) or a cross (no), green or red-orange.
void confirmButton(Canvas& c, bool yes, bool pressed);
// A rounded pill of light (the game-mode switch).
void pillButton(Canvas& c, bool pressed);
// The publisher badge: a pearl with a little grid of four tiles ("more").
void publisherButton(Canvas& c, bool pressed);
// The how-to page arrow, stored pointing down: the game turns it by +90 and flips it for "next",
// so a player holding the phone upright sees "previous" pointing up and "next" pointing down.
void pageArrow(Canvas& c, bool pressed);
// A page tab hanging from the bottom edge of a how-to page: flat top, rounded bottom.
void pageTab(Canvas& c, bool open);

}  // namespace assetgen::ui
