/*
 * Builds a short particle burst and re-aims it for later uses. create fills the settings both
 * types share, then applyType writes those that differ into the live system. reSetting reuses the
 * same object: it sets angle and gravity, which applyType leaves alone, and restarts the system
 * last so that it runs on the new values.
 */
#include "src/fx/ParticleOutwardBurst.h"

#include "platform/core/Director.h"
#include "src/app/UtilMath.h"

ParticleOutwardBurst* ParticleOutwardBurst::create(int particleCount, const b2Vec2& direction,
                                                   OUTWARDBURST_TYPE type) {
    platform::t_particleSettings s;
    s.totalParticles = particleCount;
    s.blend = platform::BlendFunc::additive();
    s.mode = platform::PARTICLE_MODE::GRAVITY;
    s.radialAcceleration = 0;
    s.radialAccelerationVariance = 0;
    s.startSize = 12;
    s.startSizeVariance = 10;
    s.endSize = platform::t_particleSettings::kEndSizeEqualToStartSize;
    s.startColor = {1, 1, 1, 1};
    s.startColorVariance = {0, 0, 0, 0};
    // With additive blending black adds no light, so particles fade by darkening while their alpha
    // stays at 1.
    s.endColor = {0, 0, 0, 1};
    s.endColorVariance = {0, 0, 0, 0};
    s.gravity = {-190 * direction.x, -190 * direction.y};

    auto* burst = new ParticleOutwardBurst();
    burst->m_particleCount = particleCount;
    burst->initWithSettings(s);
    burst->setTimeFactor(1.0f);
    // Comes after initWithSettings because it edits the system's own settings, and after
    // m_particleCount, from which it derives the emission rate.
    burst->applyType(type);
    const platform::Size win = platform::Director::instance().getWinSize();
    burst->setPosition(win.width / 2, win.height / 2);
    burst->autorelease();
    return burst;
}

void ParticleOutwardBurst::applyType(OUTWARDBURST_TYPE type) {
    m_type = type;
    platform::t_particleSettings& s = settings();
    if (type == OB_ARRIVE) {
        s.duration = 0.1f;
        s.life = 1.5f;
        s.lifeVariance = 1.0f;
        s.speed = 180;
        s.speedVariance = 50;
        s.angleVariance = 180;
        s.emissionRate = float(m_particleCount);
    } else {
        s.duration = 0;
        s.life = 4.5f;
        s.lifeVariance = 4.0f;
        s.speed = 450;
        s.speedVariance = 150;
        s.angleVariance = 60;
        s.emissionRate = 2.0f * float(m_particleCount);
    }
}

void ParticleOutwardBurst::reSetting(const b2Vec2& direction, OUTWARDBURST_TYPE type) {
    m_type = type;
    // Mirrored in y before measuring: straight up, (0, 1), becomes (0, -1), from which +x lies a
    // quarter turn counter-clockwise.
    settings().angle = Util::orientedAngle(Util::normalize(b2Vec2(direction.x, -direction.y)), b2Vec2(1, 0));
    settings().gravity = {0, 0};
    applyType(type);
    resetSystem();
}
