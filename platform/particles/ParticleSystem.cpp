/*
 * Emits, moves and draws particles from a fixed pool. A single frame listener calls update on each
 * running system, which adds new particles at the emission rate, ages and moves the live ones, and
 * stops itself when its duration is over; render then turns the live ones into quads. Live
 * particles fill the slots 0 to m_count - 1 of m_particles, and m_quads has the same size; fitPool
 * keeps both in line with the settings and must run before anything is emitted. Each particle
 * remembers where the system stood at its birth, so a system that moves leaves its particles
 * behind.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// The one frame listener of all systems: steps those on stage in the order they were created,
// whatever their places in the tree.
class ParticleStepper final : public FrameListener {
public:
    // Never destroyed, so systems that outlive static teardown can still sign off.
    static ParticleStepper& instance() {
        static ParticleStepper* stepper = new ParticleStepper();
        return *stepper;
    }

    // The pointer is not retained. The constructor adds and the destructor removes, so an entry
    // lasts as long as its system.
    void add(ParticleSystem* system) { m_systems.push_back(system); }

    void remove(ParticleSystem* system) {
        auto it = std::find(m_systems.begin(), m_systems.end(), system);
        if (it == m_systems.end()) return;
        // Erasing during the loop would shift the later entries down, so one system would miss its
        // step and the index could pass the end. The slot is emptied instead.
        if (m_stepping) {
            *it = nullptr;  // erased once the frame's loop is over
            m_dirty = true;
        } else {
            m_systems.erase(it);
        }
    }

    void frameStep(float dt) override {
        // A counter, not a flag: if a step leads to another frameStep, only the outermost call may
        // compact the list.
        ++m_stepping;
        // Systems created during the loop start next frame.
        const size_t count = m_systems.size();
        // Goes by index because a system created in an update may make the vector reallocate.
        // Entries are read afresh each round, as one may have been emptied meanwhile.
        for (size_t i = 0; i < count; ++i) {
            ParticleSystem* system = m_systems[i];
            if (!system || !system->isRunning()) continue;
            // A finished system may remove itself from its parent, which may free it.
            system->retain();
            system->update(dt);
            system->release();
        }
        if (--m_stepping == 0 && m_dirty) {
            std::erase(m_systems, nullptr);
            m_dirty = false;
        }
    }

private:
    std::vector<ParticleSystem*> m_systems;
    int m_stepping = 0;
    bool m_dirty = false;
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Takes four random numbers, red first, even where the variance is 0, so changing a variance does
// not shift later draws. A base of 0.9 with variance 0.2 ranges from 0.7 to 1.1 and is cut to 1.
Color4F varied(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(base.r + variance.r * ParticleRandom::symmetric());
    c.g = clamp01(base.g + variance.g * ParticleRandom::symmetric());
    c.b = clamp01(base.b + variance.b * ParticleRandom::symmetric());
    c.a = clamp01(base.a + variance.a * ParticleRandom::symmetric());
    return c;
}

// Adding a half rounds to the nearest step: 0.5 gives 128 and 1 gives 255. The clamp matters
// because colours in flight are advanced without one and can drift slightly out of range.
uint8_t toByte(float v) {
    return uint8_t(clamp01(v) * 255.0f + 0.5f);
}

// Compares whole path parts, so "a/../b" is a match and "a..b.png" is not. The loop includes start
// == size, where substr is still legal and gives an empty last part; after the last part, start
// becomes size + 1 and ends it.
bool hasParentStep(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// --- creation -------------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const t_particleSettings& settings) {
    auto* system = new ParticleSystem();
    if (!system->initWithSettings(settings)) {
        // The constructor has already signed the system on with the stepper; deleting it signs it
        // off again.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(file)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() {
    ParticleStepper::instance().add(this);
}

ParticleSystem::~ParticleSystem() {
    ParticleStepper::instance().remove(this);
    if (m_texture) m_texture->release();
}

bool ParticleSystem::initWithSettings(const t_particleSettings& settings) {
    m_settings = settings;
    fitPool();
    resetSystem();
    return true;
}

// Fails only when the particle file itself cannot be found, read or accepted. The settings are
// applied before the picture is looked up, so a missing picture still leaves a working system.
bool ParticleSystem::initWithFile(const std::string& file) {
    FileUtils& files = FileUtils::instance();
    const std::string path = file.empty() ? std::string() : files.fullPathForFilename(file);
    if (path.empty() || !files.isFileExist(path)) {
        logLine("particles: no particle file '%s'\n", file.c_str());
        return false;
    }
    auto bytes = files.getFileData(path);
    if (!bytes) return false;  // FileUtils logged why
    t_particleFile parsed;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!ParticleFile::fromPlist(text, parsed, file)) return false;
    initWithSettings(parsed.settings);

    if (parsed.texture.empty()) return true;
    // Pictures sit beside their particle file.
    std::string picture = parsed.texture;
    // For a path of "/fx/fire.plist" the last slash is at 3, so the first 4 characters, "/fx/", go
    // in front of the name. Without a slash, npos + 1 wraps to 0 and the prefix is empty.
    if (picture.front() != '/') picture = path.substr(0, path.find_last_of('/') + 1) + picture;
    if (hasParentStep(parsed.texture) || !files.isFileExist(picture)) {
        logLine("particles: %s: no picture '%s', drawing plain squares\n", file.c_str(),
                parsed.texture.c_str());
        return true;
    }
    setTexture(TextureCache::instance().addImage(picture));
    return true;
}

// --- emission -------------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_count = 0;
}

// Ends emission only: particles in flight go on until their time is up.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_settings.duration;
    m_emitCounter = 0;
}

bool ParticleSystem::isFull() const {
    // Measured against the settings, not the pool, so a changed totalParticles counts before the
    // next fitPool.
    return int(m_count) >= m_settings.totalParticles;
}

float ParticleSystem::getEmissionRate() const {
    // Any negative rate means automatic: 100 particles with a life of 1 second give 100 per
    // second. A life of 0 gives a rate of 0 instead of a division by zero.
    if (m_settings.emissionRate >= 0) return m_settings.emissionRate;
    return m_settings.life > 0 ? float(m_settings.totalParticles) / m_settings.life : 0.0f;
}

// Works on a stopped system too, and leaves the emission counter alone. False means the pool is
// full.
bool ParticleSystem::emitOne() {
    fitPool();
    if (m_count >= m_particles.size()) return false;
    emitAt(freeSpaceTransform());
    return true;
}

void ParticleSystem::update(float dt) {
    // A negative time factor stands still rather than making particles younger.
    const float step = std::max(0.0f, dt * m_timeFactor);
    fitPool();
    if (m_active) {
        const float rate = getEmissionRate();
        // With a full pool the counter does not advance, so a long full spell is not followed by a
        // burst.
        if (rate > 0 && m_count < m_particles.size()) {
            const float interval = 1.0f / rate;
            m_emitCounter += step;
            if (m_emitCounter >= interval) {
                const AffineTransform freeSpace = freeSpaceTransform();
                // The rest carries over to the next update, which keeps the rate independent of
                // the frame rate: at 100 per second and a step of 0.025, two particles leave and
                // 0.005 stays.
                while (m_count < m_particles.size() && m_emitCounter >= interval) {
                    emitAt(freeSpace);
                    m_emitCounter -= interval;
                }
            }
        }
        m_elapsed += step;
        // Tested after emission, so a duration of 0 still emits during one update. The endless
        // value -1 fails the first condition and never stops here.
        if (m_settings.duration >= 0 && m_elapsed >= m_settings.duration) stopSystem();
    }
    moveParticles(step);
    onStep(step);
    // Must stay last, since removal can drop the parent's reference; the stepper's own retain
    // keeps the system alive until this call returns.
    if (m_autoRemoveOnFinish && !m_active && m_count == 0 && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::fitPool() {
    const size_t size = size_t(std::max(0, m_settings.totalParticles));
    if (m_particles.size() == size) return;
    m_particles.resize(size);
    m_quads.resize(size);
    // Shrinking cuts off the highest slots, live ones included, so the count has to follow.
    // Growing leaves the live particles as they are.
    m_count = std::min(m_count, unsigned(size));
}

AffineTransform ParticleSystem::freeSpaceTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = getParent(); p; p = p->getParent()) t = p->nodeToParentTransform() * t;
    return t;
}

void ParticleSystem::emitAt(const AffineTransform& freeSpace) {
    const t_particleSettings& s = m_settings;
    // Needs a free slot: both callers check m_count against the pool size first. The slot may hold
    // a dead particle's values, so whatever its mode reads later is set anew below.
    t_particle& p = m_particles[m_count++];
    // The draws happen in this fixed order, so one seed gives one picture (one statement each:
    // a call's arguments are evaluated in an order of the compiler's choosing).
    p.start = freeSpace.apply({0, 0});
    const float offsetX = s.positionVariance.x * ParticleRandom::symmetric();
    const float offsetY = s.positionVariance.y * ParticleRandom::symmetric();
    p.pos = s.sourcePosition + Vec2(offsetX, offsetY);
    p.timeToLive = std::max(0.0f, s.life + s.lifeVariance * ParticleRandom::symmetric());
    // The changes below are stored per second: a colour going from 1 to 0 over 2 seconds gets
    // -0.5. A life of 0 gets no change at all and ends at the next move.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    const Color4F start = varied(s.startColor, s.startColorVariance);
    const Color4F end = varied(s.endColor, s.endColorVariance);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, s.startSize + s.startSizeVariance * ParticleRandom::symmetric());
    // Equal to start means this particle's size after its variance, not the base value; no number
    // is drawn for the end then.
    float endSize = p.size;
    if (s.endSize != t_particleSettings::kEndSizeEqualToStartSize)
        endSize = std::max(0.0f, s.endSize + s.endSizeVariance * ParticleRandom::symmetric());
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = s.startSpin + s.startSpinVariance * ParticleRandom::symmetric();
    const float endSpin = s.endSpin + s.endSpinVariance * ParticleRandom::symmetric();
    p.deltaRotation = (endSpin - p.rotation) * perSecond;

    const float angle = (s.angle + s.angleVariance * ParticleRandom::symmetric()) * kDegToRad;
    // Kept per particle, so those in flight finish on their own path when the system's mode
    // changes.
    p.radial = s.mode == PARTICLE_MODE::RADIAL;
    if (!p.radial) {
        const float speed = s.speed + s.speedVariance * ParticleRandom::symmetric();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration =
            s.radialAcceleration + s.radialAccelerationVariance * ParticleRandom::symmetric();
        p.tangentialAcceleration =
            s.tangentialAcceleration + s.tangentialAccelerationVariance * ParticleRandom::symmetric();
    } else {
        p.centre = p.pos;
        p.angle = angle;
        p.radius = std::max(0.0f, s.startRadius + s.startRadiusVariance * ParticleRandom::symmetric());
        float endRadius = p.radius;
        if (s.endRadius != t_particleSettings::kEndRadiusEqualToStartRadius)
            endRadius = std::max(0.0f, s.endRadius + s.endRadiusVariance * ParticleRandom::symmetric());
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.radiansPerSecond =
            (s.rotatePerSecond + s.rotatePerSecondVariance * ParticleRandom::symmetric()) * kDegToRad;
        // Puts the particle on its circle at once, so it is in place even if it is drawn before
        // its first move.
        p.pos = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
}

void ParticleSystem::moveParticles(float dt) {
    // Read from the settings at each step, so a change bends particles already in flight, whereas
    // their own accelerations were fixed at birth.
    const Vec2 gravity = m_settings.gravity;
    unsigned i = 0;
    while (i < m_count) {
        t_particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle takes the dead one's slot, so the live ones stay packed.
            p = m_particles[--m_count];
            // The index stays, because the slot now holds a particle not yet moved. With 5 alive
            // and slot 1 dying, the particle from slot 4 lands in 1 and the count becomes 4.
            continue;
        }
        if (!p.radial) {
            Vec2 radial;
            const float length = p.pos.length();
            // The position is relative to where the system stood at birth. Exactly there no
            // direction exists, and dividing by the length would be a division by zero.
            if (length > 0) radial = p.pos * (1.0f / length);
            // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 acceleration =
                radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity;
            p.velocity = p.velocity + acceleration * dt;
            p.pos = p.pos + p.velocity * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            p.pos = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

// --- look -----------------------------------------------------------------------------------

void ParticleSystem::setTexture(Texture* texture) {
    assignRetained(m_texture, texture);
}

void ParticleSystem::onEnter() {
    // Signing on here, not once: the director forgets its listeners when it ends.
    Director::instance().addFrameListener(&ParticleStepper::instance());
    Node::onEnter();
}

void ParticleSystem::render(Renderer& renderer, const AffineTransform& world) {
    if (m_count == 0) return;
    // Free space to scene points: the cameras above (and of) this node, nothing else.
    const AffineTransform toScene = world * freeSpaceTransform().inverse();
    // Offsets in the system's units take its current scale and rotation.
    auto linear = [&world](float x, float y) {
        // Leaves out the translation, because these are offsets; the location comes from the
        // particle's start point.
        return Vec2(world.a * x + world.c * y, world.b * x + world.d * y);
    };

    for (unsigned i = 0; i < m_count; ++i) {
        const t_particle& p = m_particles[i];
        const Vec2 centre = toScene.apply(p.start) + linear(p.pos.x, p.pos.y);
        const float half = p.size * 0.5f;
        float cr = 1, sr = 0;
        if (p.rotation != 0) {
            // Clockwise on screen, like node rotation.
            const float r = -p.rotation * kDegToRad;
            cr = std::cos(r);
            sr = std::sin(r);
        }
        // Half edges of the square: with size 16, no rotation and an identity transform, ex is (8,
        // 0) and ey is (0, 8), so the bottom left corner lies at centre - (8, 8).
        const Vec2 ex = linear(half * cr, half * sr);
        const Vec2 ey = linear(-half * sr, half * cr);
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};

        Quad& q = m_quads[i];
        const Vec2 bl = centre - ex - ey, br = centre + ex - ey, tl = centre - ex + ey, tr = centre + ex + ey;
        // Texture rows run top to bottom, so the top corners take v = 0.
        q.bl = {bl.x, bl.y, color, 0, 1};
        q.br = {br.x, br.y, color, 1, 1};
        q.tl = {tl.x, tl.y, color, 0, 0};
        q.tr = {tr.x, tr.y, color, 1, 0};
    }
    // One call draws the whole system, and only the first m_count quads were filled above; the
    // rest of the array is stale.
    renderer.drawQuads(m_texture, m_settings.blend, m_quads.data(), m_count);
}

}  // namespace platform
