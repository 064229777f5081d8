// The emulated phone's postures: the accelerometer sample each gives (g units, the game's axes:
// held upright reads (0, -1, 0)) and how far the window turns to show the surface as a phone
// held that way shows it. Does not deliver samples or turn the window: the host does.
#pragma once

namespace host {

enum class POSTURE {
    UPRIGHT,       // portrait, bottom edge down
    TURNED_RIGHT,  // a quarter turn clockwise: right edge down
    UPSIDE_DOWN,   // top edge down
    TURNED_LEFT,   // a quarter turn anticlockwise: left edge down
    FACE_UP,       // lying on its back
    FACE_DOWN,
};

struct t_tilt {
    double x = 0;
    double y = 0;
    double z = 0;
};

t_tilt postureSample(POSTURE posture);
// Clockwise quarter turns of the shown surface (0-3); lying flat shows it upright.
int postureTurn(POSTURE posture);
// The posture a sample shows, classified as the game classifies samples (0.5 g thresholds, x
// before y before z); `current` when the sample is undecided.
POSTURE postureOfSample(const t_tilt& sample, POSTURE current);
// The next upright posture a quarter turn on; from lying flat, a turn of the upright phone.
POSTURE turnPosture(POSTURE posture, bool clockwise);

}  // namespace host
