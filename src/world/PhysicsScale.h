// The one conversion between game units and the units a Box2D world works in. Box2D moves no
// body more than 2 of its units per step (b2_maxTranslation), which at 1/60 s caps every body at
// 120 units/s; the game's speeds reach far beyond that (230 with a full swarm, thousands while
// flying into a stage). Game code keeps game units everywhere and converts here, at the physics
// boundary only: positions, lengths and velocities divide by the scale, masses stay as they are,
// so forces and impulses divide by it once and torques and inertias twice. Angles, angular
// velocities and time are the same on both sides, so the dynamics are unchanged.
// Does not step or own a world (docs/physics-scale.md gives the reasons for the value).
#pragma once

#include <box2d/b2_math.h>

class PhysicsScale {
public:
    // Game units per physics unit. A power of two, so each conversion is exact in floats and
    // a scaled chain computes the very values an unscaled one would, scaled. 128 lets a body
    // move 2 * 128 * 60 = 15360 game units per second, above the 12000 the fly-in asks for.
    static constexpr float kGameUnitsPerPhysicsUnit = 128.0f;

    constexpr PhysicsScale() = default;
    // Any positive factor; 1 is the unscaled world (reference runs in tests).
    constexpr explicit PhysicsScale(float gameUnitsPerPhysicsUnit)
        : m_units(gameUnitsPerPhysicsUnit), m_inverse(1.0f / gameUnitsPerPhysicsUnit) {}

    constexpr float unitsPerPhysicsUnit() const { return m_units; }

    // Positions, lengths, linear velocities (length / time).
    constexpr float lengthToPhysics(float game) const { return game * m_inverse; }
    constexpr float lengthToGame(float physics) const { return physics * m_units; }
    b2Vec2 toPhysics(const b2Vec2& game) const { return b2Vec2(game.x * m_inverse, game.y * m_inverse); }
    b2Vec2 toGame(const b2Vec2& physics) const { return b2Vec2(physics.x * m_units, physics.y * m_units); }

    // Mass is left unscaled: the solver is linear in it, and the tuned masses stay readable in a
    // debugger.
    constexpr float massToPhysics(float game) const { return game; }
    // Force and impulse: mass x length (/ time^k).
    constexpr float forceToPhysics(float game) const { return game * m_inverse; }
    b2Vec2 forceToPhysics(const b2Vec2& game) const { return toPhysics(game); }
    // Torque and rotational inertia: mass x length^2 (/ time^2).
    constexpr float torqueToPhysics(float game) const { return game * m_inverse * m_inverse; }
    constexpr float inertiaToPhysics(float game) const { return game * m_inverse * m_inverse; }

private:
    float m_units = kGameUnitsPerPhysicsUnit;
    float m_inverse = 1.0f / kGameUnitsPerPhysicsUnit;
};
