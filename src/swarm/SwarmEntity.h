// One rescued baby of the swarm and one explosion fragment: plain records moved between the
// swarm's fixed idle pools and live lists. No operations; the swarm pool runs them.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

class Enemy;

namespace platform {
class Sprite;
}

struct SwarmEntity {
    b2Vec2 steering{0, 0};         // velocity increment added every frame
    b2Vec2 velocity{0, 0};         // units per frame
    b2Vec2 position{0, 0};         // stage coordinates
    b2Vec2 smoothedHeading{0, 0};  // low-pass of the steering, only for the sprite's rotation
    platform::Sprite* sprite = nullptr;
    // 0..2: the frame phase on which the steering is recomputed; -1: never again.
    int updateGroup = 0;
    int neighbourCount = 0;
    int kind = 0;  // 0..2, picture letter a..c
    int hitPoints = 4;
    int framesSinceContact = 0;
    const Enemy* lastContact = nullptr;  // only compared, never followed
    int animationTick = 0;
    int animationFrame = 0;
    float followOffset = 0;  // along the avatar's tail direction, negative behind
    bool held = false;       // a boss holds it: no enemy contact test
    platform::Sprite* glowSprite = nullptr;
    int glowAlpha = 0;
};

struct SwarmExplosionPiece {
    b2Vec2 velocity{0, 0};  // units per frame
    b2Vec2 position{0, 0};
    int age = 0;
    int alpha = 255;  // 51 or more: dangerous to enemies
    float animationPhase = 0;
    platform::Sprite* sprite = nullptr;
};
