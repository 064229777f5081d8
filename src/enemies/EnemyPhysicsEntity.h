// A monster's body in the coarse physics world: a kinematic head and a five-segment tail hung
// from it by braked, limited revolute joints, parked far outside the stage while pooled.
// Game units outside, physics units inside (PhysicsScale). The manager pools these.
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

    // The world defaults to ZoruGlobal::m_physicsWorldLowPrec; without a world nothing is built.
    EnemyPhysicsEntity(float firstOffset, float spacing);
    EnemyPhysicsEntity(b2World* world, float firstOffset, float spacing, PhysicsScale scale = PhysicsScale());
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

private:
    void build(float firstOffset, float spacing);

    b2World* m_world = nullptr;
    PhysicsScale m_scale;
};
