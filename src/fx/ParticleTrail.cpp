/*
 * Builds an endless trail emitter: dots appear exactly at the emitter, head off in all directions
 * at almost no speed and are pushed apart by a small outward acceleration.
 */
#include "src/fx/ParticleTrail.h"

#include "platform/core/Director.h"

ParticleTrail* ParticleTrail::node() {
    platform::t_particleSettings s;
    s.totalParticles = kParticles;
    s.blend = platform::BlendFunc::additive();
    s.mode = platform::PARTICLE_MODE::GRAVITY;
    s.duration = platform::t_particleSettings::kDurationInfinite;
    s.gravity = {0, 0};
    s.radialAcceleration = 15;
    s.radialAccelerationVariance = 15;
    s.speed = 1;
    s.speedVariance = 1;
    s.angle = 90;
    s.angleVariance = 360;
    s.positionVariance = {0, 0};
    s.life = 5;
    s.lifeVariance = 0.5f;
    s.startSize = 5;
    s.startSizeVariance = 5;
    s.endSize = platform::t_particleSettings::kEndSizeEqualToStartSize;
    s.startColor = {1, 1, 1, 1};
    s.startColorVariance = {0, 0, 0, 0};
    // Black adds nothing under additive blending, so a dot dims away over its life.
    s.endColor = {0, 0, 0, 1};
    s.endColorVariance = {0, 0, 0, 0};
    // 350 / 5 = 70 a second, which over the mean life of 5 seconds adds up to the 350 particles
    // allowed.
    s.emissionRate = kParticles / 5.0f;

    auto* trail = new ParticleTrail();
    trail->initWithSettings(s);
    const platform::Size win = platform::Director::instance().getWinSize();
    trail->setPosition(win.width / 2, win.height / 2);
    trail->autorelease();
    return trail;
}
