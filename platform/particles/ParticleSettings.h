// What a particle system emits: one plain record whose default values make a working system, so
// code that configures one shows only what differs. Does not hold the texture (the system does).
#pragma once

#include "platform/core/Geometry.h"

namespace platform {

enum class PARTICLE_MODE {
    // Particles fly with a speed and feel gravity, radial and tangential acceleration.
    GRAVITY,
    // Particles circle their emission point while the radius goes from start to end.
    RADIAL,
};

// Units: points in the system's own space (its scale and rotation apply), seconds, degrees
// counter-clockwise from +x for emission angles, degrees clockwise for spin, colours 0..1.
// Every "variance" v widens its value to value ± v, drawn uniformly per particle.
struct t_particleSettings {
    static constexpr float kDurationInfinite = -1;
    static constexpr float kEndSizeEqualToStartSize = -1;
    static constexpr float kEndRadiusEqualToStartRadius = -1;
    // Emission rate that keeps the pool full: totalParticles / life per second.
    static constexpr float kEmissionRateAuto = -1;

    // The pool size: no more particles than this live at once.
    int totalParticles = 100;
    BlendFunc blend = BlendFunc::normal();
    PARTICLE_MODE mode = PARTICLE_MODE::GRAVITY;
    // kDurationInfinite emits until stopped; 0 emits during one update; d > 0 for d seconds.
    float duration = kDurationInfinite;
    // Particles per second; 0 emits only what emitOne() adds.
    float emissionRate = kEmissionRateAuto;

    // Where particles are born, relative to the system's position.
    Vec2 sourcePosition;
    Vec2 positionVariance;

    float angle = 0, angleVariance = 0;
    float life = 1, lifeVariance = 0;

    // Diameter in points.
    float startSize = 16, startSizeVariance = 0;
    float endSize = kEndSizeEqualToStartSize, endSizeVariance = 0;

    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;

    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1};
    Color4F endColorVariance{0, 0, 0, 0};

    // --- gravity mode ------------------------------------------------------------------------
    // Points per second squared.
    Vec2 gravity;
    // Points per second along the emission angle.
    float speed = 0, speedVariance = 0;
    // Away from the point where the system was when the particle was born.
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    // Perpendicular to the radial direction, counter-clockwise.
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // --- radial mode -------------------------------------------------------------------------
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = kEndRadiusEqualToStartRadius, endRadiusVariance = 0;
    // Degrees per second, counter-clockwise.
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    bool operator==(const t_particleSettings&) const = default;
};

}  // namespace platform
