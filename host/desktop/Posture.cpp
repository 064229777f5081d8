/*
 * Maps postures to tilt samples and quarter turns and back, keeping no state between calls.
 * postureSample and postureOfSample undo each other for the six exact samples, and turnPosture
 * steps round a ring indexed by the number postureTurn gives.
 */
#include "host/desktop/Posture.h"

namespace host {

t_tilt postureSample(POSTURE posture) {
    switch (posture) {
        case POSTURE::UPRIGHT:
            return {0, -1, 0};
        case POSTURE::TURNED_RIGHT:
            return {1, 0, 0};
        case POSTURE::UPSIDE_DOWN:
            return {0, 1, 0};
        case POSTURE::TURNED_LEFT:
            return {-1, 0, 0};
        case POSTURE::FACE_UP:
            return {0, 0, 1};
        case POSTURE::FACE_DOWN:
            return {0, 0, -1};
    }
    return {0, -1, 0};
}

int postureTurn(POSTURE posture) {
    switch (posture) {
        case POSTURE::TURNED_RIGHT:
            return 1;
        case POSTURE::UPSIDE_DOWN:
            return 2;
        case POSTURE::TURNED_LEFT:
            return 3;
        default:
            return 0;
    }
}

// A sample of (0.6, -0.7, 0) gives TURNED_RIGHT although y is the larger. NaN fails each
// comparison, so an all-NaN sample keeps `current`.
POSTURE postureOfSample(const t_tilt& s, POSTURE current) {
    if (s.x >= 0.5) return POSTURE::TURNED_RIGHT;
    if (s.x <= -0.5) return POSTURE::TURNED_LEFT;
    if (s.y >= 0.5) return POSTURE::UPSIDE_DOWN;
    if (s.y <= -0.5) return POSTURE::UPRIGHT;
    if (s.z >= 0.5) return POSTURE::FACE_UP;
    if (s.z <= -0.5) return POSTURE::FACE_DOWN;
    return current;
}

POSTURE turnPosture(POSTURE posture, bool clockwise) {
    // The four upright postures in clockwise order.
    static const POSTURE kRing[4] = {POSTURE::UPRIGHT, POSTURE::TURNED_RIGHT, POSTURE::UPSIDE_DOWN,
                                     POSTURE::TURNED_LEFT};
    // kRing must stay in the order of postureTurn's numbers. Three steps forward equal one back
    // without a negative index: UPRIGHT anticlockwise is (0 + 3) % 4 = 3, TURNED_LEFT.
    int at = postureTurn(posture);
    return kRing[(at + (clockwise ? 1 : 3)) % 4];
}

}  // namespace host
