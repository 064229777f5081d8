// The pooled particle effects of a run (deaths, hits, shells, stars, sparks): for each kind a
// small ring of ready-made systems from its particle file; playing an effect restarts the next
// system of the ring at a point, so a ring shows at most its size of overlapping copies.
// Effects far from the avatar during inner play are not played. Lives with the game layer.
#pragma once

#include <box2d/b2_math.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "src/app/Singleton.h"

namespace platform {
class Node;
class ParticleSystem;
}  // namespace platform

// Effect kinds by their number; the table in ParticleMgr.cpp gives file and ring size.
using PARTICLE_UNIQ_ID = int;

struct t_ParticleData {
    PARTICLE_UNIQ_ID id = 0;
    std::vector<std::string> files;
    bool initialised = false;
    platform::Node* anchorNode = nullptr;
    int ringSize = 0;
};

// The ring of one kind: one list of systems per file of its definition, all of the same length
// (shorter than the ring size, or empty, when a file could not be loaded).
struct t_particleSystemObj {
    std::vector<std::vector<platform::ParticleSystem*>> systems;
    int next = 0;
    int ringSize = 0;
    platform::Color4F startColour;
    platform::Color4F endColour;
};

class ParticleMgr : public Singleton<ParticleMgr> {
public:
    static constexpr int kDefinitionCount = 27;
    static constexpr int kRootZOrder = 12;

    ParticleMgr();
    // Removes the root node with every pooled system.
    ~ParticleMgr() override;

    // The root node at the window centre in layer (z-order 12) and the cull radius.
    void initWithLayer(platform::Node* layer);
    // Builds the ring of one kind, or of every kind for -1.
    void initEmitter(PARTICLE_UNIQ_ID id);
    // Plays an effect at a display position with the file's colours, or tinted (r, g, b).
    void triggerParticle(PARTICLE_UNIQ_ID id, const b2Vec2& position, bool buildIfMissing);
    void triggerParticle(PARTICLE_UNIQ_ID id, const b2Vec2& position, const platform::Color3B& colour,
                         bool buildIfMissing);
    // Restarts and stops at once (clearing what they show) the systems at one ring position,
    // or every system of the ring when index < 0.
    void resetstopEmitter(PARTICLE_UNIQ_ID id, int index);
    // The ring of a built kind, or null.
    t_particleSystemObj* getParticleSystem(PARTICLE_UNIQ_ID id);

    const std::vector<t_ParticleData>& definitions() const { return m_definitions; }
    platform::Node* getRootNode() const { return m_rootNode; }
    float getCullRadius() const { return m_cullRadius; }

private:
    int definitionIndex(PARTICLE_UNIQ_ID id) const;
    void build(int definition);
    // False when the effect is too far from the avatar to be worth playing.
    bool inView(const b2Vec2& position) const;
    void play(PARTICLE_UNIQ_ID id, const b2Vec2& position, const platform::Color4F* tint,
              bool buildIfMissing);

    platform::Node* m_rootNode = nullptr;
    std::vector<t_ParticleData> m_definitions;
    std::vector<std::pair<int, t_particleSystemObj>> m_rings;
    platform::Size m_windowSize;
    float m_cullRadius = 0;
};
