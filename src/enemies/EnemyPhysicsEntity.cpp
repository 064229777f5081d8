/*
 * Builds a chain of Box2D bodies, idles it and takes it apart again. The head is kinematic, so
 * whoever drives it sets its velocity and the tail's joints cannot push it back, while the dynamic
 * segments trail behind. m_head doubles as the built flag: without a world it stays null and the
 * other methods fall back to harmless answers. The world must outlive the entity, because the
 * destructor hands the joints and bodies back to it.
 */
#include "src/enemies/EnemyPhysicsEntity.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "src/app/ZoruGlobal.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Radians either side of straight, widening from about 6 degrees at the head to about 52 at the
// tip, so the tail bends most at its end.
constexpr float kLimits[EnemyPhysicsEntity::kTailCount] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
constexpr float kTorques[EnemyPhysicsEntity::kTailCount] = {5000.0f, 4880.0f, 4760.0f, 4640.0f, 4520.0f};

}  // namespace

EnemyPhysicsEntity::EnemyPhysicsEntity(float firstOffset, float spacing)
    : EnemyPhysicsEntity(ZoruGlobal::m_physicsWorldLowPrec, firstOffset, spacing) {}

EnemyPhysicsEntity::EnemyPhysicsEntity(b2World* world, float firstOffset, float spacing, PhysicsScale scale,
                                       Shapes shapes)
    : m_world(world), m_scale(scale) {
    if (m_world == nullptr) {
        std::printf("enemy body : no physics world\n");
        return;
    }
    build(firstOffset, spacing, shapes);
}

void EnemyPhysicsEntity::build(float firstOffset, float spacing, Shapes shapes) {
    b2BodyDef head;
    head.type = b2_kinematicBody;
    head.position = m_scale.toPhysics(b2Vec2(0.0f, kParkY));
    m_head = m_world->CreateBody(&head);
    b2Body* previous = m_head;
    float density = 10.0f;
    for (int k = 0; k < kTailCount; ++k) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = m_scale.toPhysics(b2Vec2(firstOffset + float(k) * spacing, kParkY));
        b2Body* body = m_world->CreateBody(&def);
        if (shapes == Shapes::kCircleFixtures) {
            // Density per physics area, so the circle weighs what it weighs in game units.
            b2CircleShape circle;
            circle.m_radius = m_scale.lengthToPhysics(kSegmentRadius);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = density * m_scale.unitsPerPhysicsUnit() * m_scale.unitsPerPhysicsUnit();
            fixture.friction = 0.3f;
            fixture.restitution = 0.0f;
            fixture.filter.categoryBits = 1;
            fixture.filter.maskBits = 0xFFFF;
            fixture.filter.groupIndex = -1;
            body->CreateFixture(&fixture);
        } else {
            const float mass = density * kPi * kSegmentRadius * kSegmentRadius;
            b2MassData data;
            data.mass = m_scale.massToPhysics(mass);
            data.center.SetZero();
            // Inertia of a solid disc about its centre, half the mass times the radius squared.
            // The first segment has mass 10 * pi * 4, about 125.7, and so inertia 251.3 in game
            // units.
            data.I = m_scale.inertiaToPhysics(0.5f * mass * kSegmentRadius * kSegmentRadius);
            body->SetMassData(&data);
        }
        m_tail[k] = body;

        b2RevoluteJointDef joint;
        // The pivot is the centre of the body ahead. Initialize takes the current poses as the
        // zero angle, so both bodies must already stand in line for the limits to count from a
        // straight tail.
        joint.Initialize(previous, body, previous->GetPosition());
        joint.enableLimit = true;
        joint.lowerAngle = -kLimits[k];
        joint.upperAngle = kLimits[k];
        joint.enableMotor = true;
        // A motor that aims for speed zero acts as a brake, resisting bending up to the maximum
        // torque.
        joint.motorSpeed = 0.0f;
        joint.maxMotorTorque = m_scale.torqueToPhysics(kTorques[k]);
        m_joints[k] = static_cast<b2RevoluteJoint*>(m_world->CreateJoint(&joint));
        previous = body;
        // Densities run 10, 5, 2.5, 1.25 and 0.625, so each segment is half as heavy as the one
        // ahead.
        density *= 0.5f;
    }
}

// Joints go first: Box2D destroys a body's joints along with the body, which would leave m_joints
// pointing at freed memory.
EnemyPhysicsEntity::~EnemyPhysicsEntity() {
    if (m_world == nullptr || m_head == nullptr) return;
    for (b2RevoluteJoint*& joint : m_joints) {
        if (joint != nullptr) m_world->DestroyJoint(joint);
        joint = nullptr;
    }
    for (b2Body*& body : m_tail) {
        if (body != nullptr) m_world->DestroyBody(body);
        body = nullptr;
    }
    m_world->DestroyBody(m_head);
    m_head = nullptr;
}

b2Vec2 EnemyPhysicsEntity::getHeadPosition() const {
    return m_head != nullptr ? m_scale.toGame(m_head->GetPosition()) : b2Vec2(0.0f, kParkY);
}

void EnemyPhysicsEntity::park() {
    if (m_head == nullptr) return;
    m_head->SetLinearVelocity(b2Vec2(0, 0));
    m_head->SetAngularVelocity(0);
    m_head->SetAwake(false);
    // The tail needs no null check, since build fills it whenever it makes the head.
    for (b2Body* body : m_tail) {
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetAwake(false);
    }
}

bool EnemyPhysicsEntity::isParked() const {
    if (m_head == nullptr) return true;
    if (m_head->IsAwake()) return false;
    for (const b2Body* body : m_tail) {
        if (body->IsAwake()) return false;
    }
    return true;
}
