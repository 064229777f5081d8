// The emulated phone's postures: each sample falls in the orientation code the game lays its
// interface out by, and the window turn then shows that interface upright.
#include <gtest/gtest.h>

#include "host/desktop/Posture.h"

namespace host {
namespace {

// The game's classification of a sample (thresholds 0.5 g, tested in this order).
int orientationCode(const t_tilt& s) {
    if (s.x >= 0.5) return 0;
    if (s.x <= -0.5) return 2;
    if (s.y >= 0.5) return 3;
    if (s.y <= -0.5) return 1;
    if (s.z >= 0.5) return 4;
    if (s.z <= -0.5) return 5;
    return 6;
}

// The game's layout angle (degrees, clockwise) for an upright code.
int layoutAngle(int code) {
    switch (code) {
        case 0:
            return 180;
        case 1:
            return -90;
        case 3:
            return 90;
        default:
            return 0;
    }
}

TEST(Posture, UprightPosturesShowTheInterfaceUpright) {
    const struct {
        POSTURE posture;
        int code;
    } cases[] = {{POSTURE::UPRIGHT, 1},
                 {POSTURE::TURNED_RIGHT, 0},
                 {POSTURE::UPSIDE_DOWN, 3},
                 {POSTURE::TURNED_LEFT, 2}};
    for (const auto& c : cases) {
        const int code = orientationCode(postureSample(c.posture));
        EXPECT_EQ(code, c.code);
        // The landscape-left window's up is the surface's right (90 degrees clockwise of the
        // surface's up); the item turns by the layout angle and the window by the posture.
        const int onScreen = 90 + layoutAngle(code) + 90 * postureTurn(c.posture);
        EXPECT_EQ(((onScreen % 360) + 360) % 360, 0) << "code " << code;
    }
}

TEST(Posture, LyingFlatReadsFaceUpOrDownAndShowsThePortraitWindow) {
    EXPECT_EQ(orientationCode(postureSample(POSTURE::FACE_UP)), 4);
    EXPECT_EQ(orientationCode(postureSample(POSTURE::FACE_DOWN)), 5);
    EXPECT_EQ(postureTurn(POSTURE::FACE_UP), 0);
    EXPECT_EQ(postureTurn(POSTURE::FACE_DOWN), 0);
}

TEST(Posture, ASampleShowsThePostureItCameFrom) {
    for (POSTURE p : {POSTURE::UPRIGHT, POSTURE::TURNED_RIGHT, POSTURE::UPSIDE_DOWN, POSTURE::TURNED_LEFT,
                      POSTURE::FACE_UP, POSTURE::FACE_DOWN})
        EXPECT_EQ(postureOfSample(postureSample(p), POSTURE::FACE_DOWN), p);
    // Undecided (a phone half tilted): the window stays as it was.
    EXPECT_EQ(postureOfSample({0.3, -0.4, 0.2}, POSTURE::TURNED_LEFT), POSTURE::TURNED_LEFT);
}

TEST(Posture, QuarterTurnsGoRoundBothWays) {
    POSTURE p = POSTURE::UPRIGHT;
    for (int i = 0; i < 4; ++i) {
        POSTURE next = turnPosture(p, true);
        EXPECT_EQ(postureTurn(next), (postureTurn(p) + 1) % 4);
        EXPECT_EQ(turnPosture(next, false), p);
        p = next;
    }
    EXPECT_EQ(p, POSTURE::UPRIGHT);
    EXPECT_EQ(turnPosture(POSTURE::FACE_UP, true), POSTURE::TURNED_RIGHT);
    EXPECT_EQ(turnPosture(POSTURE::FACE_DOWN, false), POSTURE::TURNED_LEFT);
}

}  // namespace
}  // namespace host
