// The trail of soft dots behind the flight sprite in outer space: 350 particles that linger
// five seconds and drift apart slowly. The flight gives it its texture.
#pragma once

#include "platform/particles/ParticleSystem.h"

class ParticleTrail : public platform::ParticleSystem {
public:
    static constexpr int kParticles = 350;

    // Autoreleased, emitting, at the window centre.
    static ParticleTrail* node();

protected:
    ParticleTrail() = default;
};
