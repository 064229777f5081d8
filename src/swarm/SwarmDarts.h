// A homing blade launched by the darts power-up: hunts the nearest monster, chases it, and
// fades out once spent or after 100 frames without a target. Its trail is a strip of its last
// 24 recorded positions.
#pragma once

#include <box2d/b2_math.h>

#include "src/swarm/FixedRing.h"

class Enemy;

namespace platform {
class Sprite;
}

class SwarmDarts {
public:
    static constexpr int kTrailLength = 24;
    static constexpr int kSpentCounter = 99999;

    void releaseTarget();
    // Forgets the target and takes the dart off that monster's list of chasers.
    void leaveTarget();
    void hitSomething();
    void drawTrail();

    b2Vec2 velocity{0, 0};  // units per frame
    b2Vec2 position{0, 0};
    int searchCounter = 0;
    int retargetCounter = 0;
    platform::Sprite* sprite = nullptr;
    Enemy* target = nullptr;
    FixedRing<b2Vec2, kTrailLength> trail;  // newest first
    int bubbleCounter = 0;
    bool spent = false;
    bool trailPhase = true;
};
