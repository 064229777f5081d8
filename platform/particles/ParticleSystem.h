// A node that emits and draws particles, configured in code or from a particle file. Particles
// are free: each keeps the world point where it was born when the system or its parents move
// later. The director steps every system on stage once a frame, after the actions.
// Does not pick effects or positions: the game does; does not own GL: it submits quads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/render/Renderer.h"

namespace platform {

class Texture;

class ParticleSystem : public Node {
public:
    // Autoreleased; active (emitting) from the start, not removed when finished.
    static ParticleSystem* create(const t_particleSettings& settings);
    // From a particle file (docs/particles.md). Null, with one logged line, when the file is
    // missing or not a valid particle file.
    static ParticleSystem* create(const std::string& file);
    ~ParticleSystem() override;

    // Initialisers for subclasses (which construct with new and autorelease themselves).
    virtual bool initWithSettings(const t_particleSettings& settings);
    virtual bool initWithFile(const std::string& file);

    // --- emission ----------------------------------------------------------------------------
    // Kills every live particle at once and starts emitting from the beginning.
    void resetSystem();
    // No more emission; live particles finish their lives.
    void stopSystem();
    // Still emitting (duration not over, not stopped).
    bool isActive() const { return m_active; }
    unsigned particleCount() const { return m_count; }
    bool isFull() const;
    // One particle at the system's position now, whatever the emission rate or activity.
    // False when the pool is full.
    bool emitOne();

    // One step by hand or from the director: emission, then every particle moves by
    // dt x time factor. Subclasses may override it to adjust dt before calling this one.
    // The director already steps systems on stage: scheduling update() as well steps twice.
    void update(float dt) override;
    // Scales the dt of every step (slow motion). 1 by default.
    void setTimeFactor(float factor) { m_timeFactor = factor; }
    float getTimeFactor() const { return m_timeFactor; }

    // When on, the system leaves its parent (with clean-up) once it is inactive and empty.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    // --- settings ----------------------------------------------------------------------------
    const t_particleSettings& getSettings() const { return m_settings; }
    // Changes apply from the next emission or step; live particles keep what they were born with,
    // except gravity, which acts on them all. A new totalParticles resizes the pool then.
    t_particleSettings& settings() { return m_settings; }
    void setSettings(const t_particleSettings& settings) { m_settings = settings; }

    void setTotalParticles(int count) { m_settings.totalParticles = count; }
    int getTotalParticles() const { return m_settings.totalParticles; }
    void setDuration(float seconds) { m_settings.duration = seconds; }
    float getDuration() const { return m_settings.duration; }
    void setEmissionRate(float perSecond) { m_settings.emissionRate = perSecond; }
    // The rate emission runs at (the automatic rate resolved).
    float getEmissionRate() const;
    void setBlendFunc(const BlendFunc& blend) { m_settings.blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_settings.blend; }

    void setStartSize(float size) { m_settings.startSize = size; }
    float getStartSize() const { return m_settings.startSize; }
    void setStartSizeVar(float variance) { m_settings.startSizeVariance = variance; }
    float getStartSizeVar() const { return m_settings.startSizeVariance; }
    void setEndSize(float size) { m_settings.endSize = size; }
    float getEndSize() const { return m_settings.endSize; }
    void setEndSizeVar(float variance) { m_settings.endSizeVariance = variance; }
    float getEndSizeVar() const { return m_settings.endSizeVariance; }
    void setPosVar(const Vec2& variance) { m_settings.positionVariance = variance; }
    const Vec2& getPosVar() const { return m_settings.positionVariance; }
    void setSourcePosition(const Vec2& position) { m_settings.sourcePosition = position; }
    const Vec2& getSourcePosition() const { return m_settings.sourcePosition; }
    void setGravity(const Vec2& gravity) { m_settings.gravity = gravity; }
    const Vec2& getGravity() const { return m_settings.gravity; }
    void setAngle(float degrees) { m_settings.angle = degrees; }
    float getAngle() const { return m_settings.angle; }
    void setAngleVar(float degrees) { m_settings.angleVariance = degrees; }
    float getAngleVar() const { return m_settings.angleVariance; }

    void setStartColor(const Color4F& color) { m_settings.startColor = color; }
    const Color4F& getStartColor() const { return m_settings.startColor; }
    void setStartColorVar(const Color4F& variance) { m_settings.startColorVariance = variance; }
    const Color4F& getStartColorVar() const { return m_settings.startColorVariance; }
    void setEndColor(const Color4F& color) { m_settings.endColor = color; }
    const Color4F& getEndColor() const { return m_settings.endColor; }
    void setEndColorVar(const Color4F& variance) { m_settings.endColorVariance = variance; }
    const Color4F& getEndColorVar() const { return m_settings.endColorVariance; }

    // Retained. Null draws plain coloured squares.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }

    // --- node --------------------------------------------------------------------------------
    // All live particles in one drawQuads call.
    void render(Renderer& renderer, const AffineTransform& world) override;
    void onEnter() override;

protected:
    ParticleSystem();
    // Runs at the end of every step with the dt the particles moved by (time factor applied).
    virtual void onStep(float scaledDt) { (void)scaledDt; }

private:
    struct t_particle {
        // The free-space point of the system's origin when the particle was born.
        Vec2 start;
        // Offset from start in the system's units.
        Vec2 pos;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        // Radial mode: the circle's centre (offset from start), angle in radians.
        Vec2 centre;
        float angle, radiansPerSecond, radius, deltaRadius;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // Born in radial mode; the mode may change while it lives.
        bool radial;
    };

    // Parent chain without cameras: the space particles are born in, which scrolls with the
    // cameras as the world does.
    AffineTransform freeSpaceTransform() const;
    void fitPool();
    void emitAt(const AffineTransform& freeSpace);
    void moveParticles(float dt);

    t_particleSettings m_settings;
    std::vector<t_particle> m_particles;
    std::vector<Quad> m_quads;
    unsigned m_count = 0;
    Texture* m_texture = nullptr;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    float m_timeFactor = 1;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace platform
