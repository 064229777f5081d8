// The glow around a large outer planet: 50 slow particles tinted by the planet's kind.
#pragma once

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/particles/ParticleSystem.h"

class ParticleSmallPlanet : public platform::ParticleSystem {
public:
    static constexpr int kParticles = 50;

    // Autoreleased, emitting, at the window centre; planetType is a planet id (10000..10004).
    static ParticleSmallPlanet* node(int32_t planetType);
    // The glow's start colour for a planet id; black for any other id.
    static platform::Color3B glowColour(int32_t planetType);

protected:
    ParticleSmallPlanet() = default;
};
