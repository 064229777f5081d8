// The swarm gauge's frames (drawn on UIPack000 / UIPackAdd000 by the UI sheets) and the panel
// geometry the gauge table places them on. Does not hold the table: assets/data holds it.
#pragma once

#include <cstddef>

namespace assetgen::gauge {

// The panel "ui_center.png": the HUD turns the gauge -90 degrees and lays it along the top of
// the portrait screen, so draw everything upright, long side horizontal, x to the right and y
// up (y = kPanelHeight is the screen edge, y = 0 faces the play area). Points (phone pixels);
// positions are the bottom-left corners the table's basepos gives, measured from the panel's
// bottom-left corner.
inline constexpr int kPanelWidth = 256;
inline constexpr int kPanelHeight = 48;

// The HUD lays its counters over the panel, and the gauge leaves room for them: three small star
// counters over the panel's left end (x up to about 70, the upper half), or there the bonus
// planet's score column, and the babies counter, a column of digits across the panel at
// x 137..151.
// The bar: "speed" (babies), "bonus" (bonus timer) and "blink" (warning) fill it from the
// left; the gauge shows the left part of its frame, so a fill frame is the full bar. It starts
// past the star counters; the babies counter's digits stand over it.
// ui_center.png draws the empty track exactly here.
inline constexpr int kBarX = 74;
inline constexpr int kBarY = 26;
inline constexpr int kBarLength = 156;
inline constexpr int kBarThickness = 10;

// "limit", the required-babies marker, slides along the bar; its frame is centred on the
// bar's start when the table's value is 0.
inline constexpr int kMarkerWidth = 8;
inline constexpr int kMarkerHeight = 20;
inline constexpr int kMarkerX = kBarX - kMarkerWidth / 2;
inline constexpr int kMarkerY = kBarY + kBarThickness / 2 - kMarkerHeight / 2;

// Five life icons in a row along the play-area side, "life1" on the left, between the babies
// counter and the right side bar (the bonus planet's score counter stands at x 62..71, where
// the star counters are on other stages); ui_center.png may draw dim sockets under them.
inline constexpr int kLifeCount = 5;
inline constexpr int kLifeSize = 14;
inline constexpr int kLifeStep = 18;
inline constexpr int kLifeX = 154;
inline constexpr int kLifeY = 6;
constexpr int lifeX(int index) { return kLifeX + index * kLifeStep; }  // index 0..4

// Side bars at both ends of the panel, blinking (opacity 77) while the jump is allowed.
inline constexpr int kSideWidth = 14;
inline constexpr int kSideHeight = 44;
inline constexpr int kSideY = 2;
inline constexpr int kSideLeftX = 2;
inline constexpr int kSideRightX = kPanelWidth - 2 - kSideWidth;

struct t_gaugeFrame {
    const char* frame;
    bool additive;  // on UIPackAdd000 (light on transparent); else UIPack000
    int width, height;
    const char* items;  // the gauge items that show it
    const char* look;   // what to draw
};

inline constexpr t_gaugeFrame kGaugeFrames[] = {
    {"ui_center.png", false, kPanelWidth, kPanelHeight, "center",
     "dark glassy panel with a soft rim; the empty bar track at kBar*, five dim life sockets"},
    {"gauge_speed.png", false, kBarLength, kBarThickness, "speed",
     "babies fill: bright cyan-white, a little brighter towards its right end"},
    {"gauge_bonus.png", false, kBarLength, kBarThickness, "bonus",
     "bonus-timer fill: yellow-olive light"},
    {"gauge_limit.png", false, kMarkerWidth, kMarkerHeight, "limit",
     "required-babies marker: a slim upright notch, white with a dark outline"},
    {"gauge_life.png", false, kLifeSize, kLifeSize, "life1 life2 life3 life4 life5",
     "a life: a tiny glowing jellyfish bell"},
    {"gauge_blink.png", true, kBarLength, kBarThickness, "blink",
     "warning fill: red-orange glow, light on transparent"},
    {"gauge_side_l.png", true, kSideWidth, kSideHeight, "sidebg00",
     "left side bar: a vertical cyan glow strip, light on transparent"},
    {"gauge_side_r.png", true, kSideWidth, kSideHeight, "sidebg01",
     "right side bar: the left one mirrored"},
};

inline constexpr size_t kGaugeFrameCount = sizeof(kGaugeFrames) / sizeof(kGaugeFrames[0]);

}  // namespace assetgen::gauge
