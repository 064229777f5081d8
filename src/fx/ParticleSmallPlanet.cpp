/*
 * Builds an endless glow in which only the colour depends on the planet id. node looks the colour
 * up through glowColour, fills the settings and centres the new system in the window. Speed and
 * accelerations are zero, so particles stay where they appear, scattered around the emitter, and
 * fade there.
 */
#include "src/fx/ParticleSmallPlanet.h"

#include "platform/core/Director.h"

platform::Color3B ParticleSmallPlanet::glowColour(int32_t planetType) {
    switch (planetType) {
        case 10000:
            return {29, 120, 140};
        case 10001:
            return {96, 96, 96};
        case 10002:
            return {4, 127, 18};
        case 10003:
            return {130, 91, 8};
        case 10004:
            return {161, 13, 148};
        // An unknown id gives black, which adds no light under additive blending, so its glow
        // stays invisible.
        default:
            return {0, 0, 0};
    }
}

ParticleSmallPlanet* ParticleSmallPlanet::node(int32_t planetType) {
    const platform::Color3B c = glowColour(planetType);
    platform::t_particleSettings s;
    s.totalParticles = kParticles;
    s.blend = platform::BlendFunc::additive();
    s.mode = platform::PARTICLE_MODE::GRAVITY;
    s.duration = platform::t_particleSettings::kDurationInfinite;
    s.gravity = {0, 0};
    s.speed = 0;
    s.speedVariance = 0;
    s.tangentialAcceleration = 0;
    s.tangentialAccelerationVariance = 0;
    s.radialAcceleration = 0;
    s.radialAccelerationVariance = 0;
    s.angle = 90;
    s.angleVariance = 360;
    s.positionVariance = {32, 32};
    s.life = 4;
    s.lifeVariance = 1;
    s.startSize = 10;
    s.startSizeVariance = 10;
    s.endSize = platform::t_particleSettings::kEndSizeEqualToStartSize;
    s.startColor = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.5f};
    s.startColorVariance = {0, 0, 0, 0.5f};
    s.endColor = {0, 0, 0, 1};
    s.endColorVariance = {0, 0, 0, 0};
    // 50 / 4 = 12.5 particles a second; over the mean life of 4 seconds that keeps about all 50 in
    // use.
    s.emissionRate = kParticles / 4.0f;

    auto* glow = new ParticleSmallPlanet();
    glow->initWithSettings(s);
    const platform::Size win = platform::Director::instance().getWinSize();
    glow->setPosition(win.width / 2, win.height / 2);
    glow->autorelease();
    return glow;
}
