// A monster's body in the coarse physics world: a kinematic head and a five-segment tail hung
// from it by braked, limited revolute joints, parked far outside the stage while pooled.
// Game units outside, physics units inside (PhysicsScale). The manager pools these.
// Nothing in the coarse world ever collides (tail segments share a never-colliding group and
// the head has no shape), so the segments normally carry no shape at all: their mass and
// inertia are set directly to those of the circles they stand for, which gives the same
// dynamics without any broad-phase work. The literal build with circle fixtures is kept for
// comparison (benchmarks, tests).
#pragma once

#include <box2d/b2_math.h>

#include "src/world/PhysicsScale.h"

class b2Body;
class b2RevoluteJoint;
class b2World;

class EnemyPhysicsEntity {
public:
    static constexpr int kTailCount = 5;
    // Where pooled bodies wait, far outside every stage.
    static constexpr float kParkY = 5000.0f;
    // Each segment stands for a circle of this radius (game units).
    static constexpr float kSegmentRadius = 2.0f;

    enum class Shapes { kNone, kCircleFixtures };

    // The world defaults to ZoruGlobal::m_physicsWorldLowPrec; without a world nothing is built.
    EnemyPhysicsEntity(float firstOffset, float spacing);
    EnemyPhysicsEntity(b2World* world, float firstOffset, float spacing, PhysicsScale scale = PhysicsScale(),
                       Shapes shapes = Shapes::kNone);
    EnemyPhysicsEntity(const EnemyPhysicsEntity&) = delete;
    EnemyPhysicsEntity& operator=(const EnemyPhysicsEntity&) = delete;
    ~EnemyPhysicsEntity();

    b2Body* m_head = nullptr;
    b2Body* m_tail[kTailCount] = {};
    b2RevoluteJoint* m_joints[kTailCount] = {};

    bool isBuilt() const { return m_head != nullptr; }
    b2World* getWorld() const { return m_world; }
    const PhysicsScale& getPhysicsScale() const { return m_scale; }
    b2Vec2 getHeadPosition() const;
    // Stops every body where it is and puts it to sleep, so an idle body costs the solver
    // nothing until it is used again.
    void park();
    bool isParked() const;

private:
    void build(float firstOffset, float spacing, Shapes shapes);

    b2World* m_world = nullptr;
    PhysicsScale m_scale;
};
