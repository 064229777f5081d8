// A small stand-alone avatar for the world tests: its own zero-gravity world stepped as the game
// layer steps the precise one (1/60 s, 60 velocity and 60 position iterations), with the
// avatar updated before each step as in inner play. No scene, no sheets: the avatar's rules
// and its chain alone.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "src/world/JellyFish.h"
#include "src/world/PhysicsScale.h"

namespace jelly_test {

struct JellyChain {
    explicit JellyChain(PhysicsScale scale = PhysicsScale(), b2Vec2 at = b2Vec2(0, 0), float angle = 0,
                        int life = 5)
        : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        world->SetContinuousPhysics(false);
        jelly = std::make_unique<JellyFish>(world.get(), scale);
        jelly->localInit(nullptr, at, angle, life);
    }
    ~JellyChain() { jelly.reset(); }

    // One frame of inner play: the avatar's update, then the physics step.
    void frame() {
        jelly->update(false);
        world->Step(1.0f / 60.0f, 60, 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    float speed() const { return jelly->getVelocity().Length(); }

    // Game-unit positions of all 34 bodies: the head, then each tail root to tip.
    void positions(b2Vec2 (&out)[JellyFish::kBodyCount]) const {
        out[0] = jelly->getPosition();
        const PhysicsScale& s = jelly->getPhysicsScale();
        for (int t = 0; t < JellyFish::kTailCount; ++t)
            for (int j = 0; j < JellyFish::kTailBodies; ++j)
                out[1 + t * JellyFish::kTailBodies + j] = s.toGame(jelly->getTailBody(t, j)->GetPosition());
    }

    std::unique_ptr<b2World> world;
    std::unique_ptr<JellyFish> jelly;
};

}  // namespace jelly_test
