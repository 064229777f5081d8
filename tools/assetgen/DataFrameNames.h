// Names of the frames and pictures the data tables refer to (obstacles and their filters,
// planet layers, inner-stage floors and rings), chosen once here: the world sheets draw exactly
// these, the table sources name exactly these. Sizes are in points (phone pixels). Does not
// hold table values (speeds, strengths, opacities): the tables do, within the notes below.
#pragma once

namespace assetgen::dataframes {

// --- Obstacles (block_elements; frames on normalBlend01) ------------------------------------
// The obstacle radius is half the first frame's width, so widths stay <= 100 (placement of 54
// obstacles stops fitting beyond). Frames animate back and forth, A B C D C B A.
inline constexpr int kObstacleFrames = 4;

struct t_obstacle {
    int type;
    const char* theme;  // what it looks like, for people
    const char* frames[kObstacleFrames];
    int size;            // frame width = height
    const char* filter;  // drawn over it, turning; white so the table's filter colour shows
    int filterSize;
};

inline constexpr t_obstacle kObstacles[] = {
    {10000,
     "coral knot",
     {"block_coral_01.png", "block_coral_02.png", "block_coral_03.png", "block_coral_04.png"},
     64,
     "block_coral_filter.png",
     72},
    {10001,
     "sea urchin",
     {"block_urchin_01.png", "block_urchin_02.png", "block_urchin_03.png", "block_urchin_04.png"},
     72,
     "block_urchin_filter.png",
     80},
    {10002,
     "whirl anemone (pulls)",
     {"block_whirl_01.png", "block_whirl_02.png", "block_whirl_03.png", "block_whirl_04.png"},
     80,
     "block_whirl_filter.png",
     96},
    {10003,
     "vent stone",
     {"block_vent_01.png", "block_vent_02.png", "block_vent_03.png", "block_vent_04.png"},
     88,
     "block_vent_filter.png",
     96},
};

// --- Planet layers (outerplanet; frames on outerplanets) ------------------------------------
// The first layer is the sphere itself (150 x 150 for large planets, 16 x 16 for small ones,
// never turns); later layers sit at its centre, so they are drawn centred and may be larger.
struct t_planetLayer {
    const char* name;
    int size;  // width = height
};

struct t_planet {
    int type;  // 10000-10004 large (10001 the bonus planet), 20000 small
    const char* family;
    t_planetLayer base;
    t_planetLayer overlays[2];  // a turning cloud band, then a halo; name null when absent
};

inline constexpr t_planet kPlanets[] = {
    {10000, "blue", {"op_blue_base.png", 150}, {{"op_blue_cloud.png", 150}, {"op_blue_halo.png", 192}}},
    {10001, "bonus", {"op_bonus_base.png", 150}, {{"op_bonus_cloud.png", 150}, {"op_bonus_halo.png", 192}}},
    {10002, "green", {"op_green_base.png", 150}, {{"op_green_cloud.png", 150}, {"op_green_halo.png", 192}}},
    {10003,
     "orange",
     {"op_orange_base.png", 150},
     {{"op_orange_cloud.png", 150}, {"op_orange_halo.png", 192}}},
    {10004,
     "purple",
     {"op_purple_base.png", 150},
     {{"op_purple_cloud.png", 150}, {"op_purple_halo.png", 192}}},
    {20000, "small", {"op_small_base.png", 16}, {{"op_small_glint.png", 16}, {nullptr, 0}}},
};

// --- Inner stages (innerplanet) --------------------------------------------------------------
// The floor is a single picture named ".pvr", so that a tablet, which draws the world twice as
// large, asks for its "-hd.pvr" twin of twice the pixels. Drawn at kFloorScale its disc covers
// the stage edge (radius 1320) and its rim sits under the rings (radius 1056 = 400 x kFloorScale).
inline constexpr double kFloorScale = 2.64;
inline constexpr int kFloorSize = 1024;

struct t_stage {
    int stage;
    int planetType;
    const char* family;
    const char* floor;
};

inline constexpr t_stage kStages[] = {
    {50000, 10000, "blue", "inner_floor_blue.pvr"},     {50001, 10001, "bonus", "inner_floor_bonus.pvr"},
    {50002, 10002, "green", "inner_floor_green.pvr"},   {50003, 10003, "orange", "inner_floor_orange.pvr"},
    {50004, 10004, "purple", "inner_floor_purple.pvr"},
};

// Ring frames (normalBlend01): twelve sprites per ring on the rim, each turned so its top
// points outward. Each frame is a 30-degree piece of the rim drawn for kRingScale, so twelve of
// them close the circle; they are white and light so the stage tint colours them.
inline constexpr double kRingScale = 2.16;

struct t_ring {
    const char* name;
    int width, height;
};

inline constexpr t_ring kRings[] = {
    {"ring_coral_01.png", 256, 96},  // reef crest, three variants to cycle
    {"ring_coral_02.png", 256, 96}, {"ring_coral_03.png", 256, 96},
    {"ring_bead_01.png", 256, 48},  // chain of glowing beads
    {"ring_lace_01.png", 256, 64},  // thin filament lace
};

}  // namespace assetgen::dataframes
