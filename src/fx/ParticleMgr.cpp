/*
 * Builds rings of particle systems on demand and plays them by restarting one slot at a time. A
 * play checks the distance to the avatar, finds or builds the ring, then recolours, moves and
 * restarts the systems at the next slot. Definitions and rings are tied by table index, and a
 * definition is built at most once. initWithLayer must come before any building: a ring made
 * without the root node stays without a parent.
 */
#include "src/fx/ParticleMgr.h"

#include <algorithm>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "src/app/DeviceUtil.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

struct t_definitionRow {
    PARTICLE_UNIQ_ID id;
    const char* file;
    int ringSize;
};

// In table order: lookups take the first row of an id, and rings remember their row.
constexpr t_definitionRow kDefinitions[ParticleMgr::kDefinitionCount] = {
    {0, "BabyDeath.plist", 5},           {1, "BabyHit.plist", 5},
    {20, "ptc_star_bonus.plist", 1},     {21, "ptc_star_blue.plist", 1},
    {22, "ptc_star_green.plist", 1},     {23, "ptc_star_orange.plist", 1},
    {24, "ptc_star_purple.plist", 1},    {25, "ptc_star_white.plist", 1},
    {26, "ptc_power_item.plist", 1},     {2, "EnemyAllHit.plist", 4},
    {3, "EnemySentinelDeath.plist", 5},  {7, "EnemyWarriorDeath.plist", 4},
    {4, "EnemySentinelDeath2.plist", 5}, {8, "EnemyWarriorDeath2.plist", 4},
    {5, "EnemySentinelDeath3.plist", 5}, {9, "EnemyWarriorDeath3.plist", 4},
    {6, "EnemySentinelDeath4.plist", 5}, {10, "EnemyWarriorDeath4.plist", 4},
    {11, "ptc_bossdeath.plist", 2},      {12, "EnemyBossDamage.plist", 2},
    {17, "ptc_spike_break.plist", 2},    {18, "ptc_powered_tail_spark.plist", 2},
    {13, "bonusplaneteffect.plist", 10}, {14, "bonusplaneteffect.plist", 10},
    {15, "ptc_ice_break.plist", 4},      {16, "ptc_fire_break.plist", 3},
    {19, "smallplanet_hit.plist", 4},
};

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

}  // namespace

ParticleMgr::ParticleMgr() {
    m_definitions.reserve(kDefinitionCount);
    // Copied in table order, so an index into m_definitions names the same row that a ring stores.
    for (const t_definitionRow& row : kDefinitions) {
        t_ParticleData data;
        data.id = row.id;
        data.files.push_back(row.file);
        data.ringSize = row.ringSize;
        m_definitions.push_back(std::move(data));
    }
}

ParticleMgr::~ParticleMgr() {
    // The root holds every pooled system; removing it with clean-up frees them.
    if (m_rootNode) {
        m_rootNode->removeAllChildrenWithCleanup(true);
        if (m_rootNode->getParent()) m_rootNode->removeFromParentAndCleanup(true);
        m_rootNode->release();
        m_rootNode = nullptr;
    }
    // Gives back the reference build took on each system, after the root has let go of them.
    for (auto& entry : m_rings)
        for (auto& systems : entry.second.systems)
            for (platform::ParticleSystem* system : systems) system->release();
    m_rings.clear();
}

void ParticleMgr::initWithLayer(platform::Node* layer) {
    m_windowSize = platform::Director::instance().getWinSize();
    // A 480 by 320 window gives a radius of 528, so an effect still plays slightly more than the
    // longer window side away from the avatar.
    m_cullRadius = 1.1f * std::max(m_windowSize.width, m_windowSize.height);
    if (!m_rootNode) {
        m_rootNode = platform::Node::create();
        m_rootNode->retain();
    }
    m_rootNode->setPosition(m_windowSize.width / 2, m_windowSize.height / 2);
    if (layer && m_rootNode->getParent() != layer) {
        // Detached without clean-up, since the pooled systems move to the new layer and go on
        // being used.
        if (m_rootNode->getParent()) m_rootNode->removeFromParentAndCleanup(false);
        layer->addChild(m_rootNode, kRootZOrder);
    }
}

int ParticleMgr::definitionIndex(PARTICLE_UNIQ_ID id) const {
    for (size_t i = 0; i < m_definitions.size(); ++i)
        if (m_definitions[i].id == id) return int(i);
    return -1;
}

void ParticleMgr::build(int definition) {
    t_ParticleData& data = m_definitions[size_t(definition)];
    if (!data.initialised) {
        t_particleSystemObj ring;
        ring.ringSize = data.ringSize;
        bool coloursTaken = false;
        for (const std::string& file : data.files) {
            std::vector<platform::ParticleSystem*> systems;
            for (int i = 0; i < data.ringSize; ++i) {
                platform::ParticleSystem* system = platform::ParticleSystem::create(file);
                // A file that cannot be read fails the same way every time: keep what was made
                // (nothing) and never hold an empty slot in the ring.
                if (!system) break;
                // A finished system must stay in the tree, because the ring restarts it later.
                system->setAutoRemoveOnFinish(false);
                system->setScale(tabletFactor());
                system->stopSystem();
                if (m_rootNode) m_rootNode->addChild(system);
                // The ring holds its own reference besides the root's; the destructor and the
                // trimming below give it back.
                system->retain();
                systems.push_back(system);
                // The first system made supplies the untinted colours for the whole ring.
                if (!coloursTaken) {
                    ring.startColour = system->getStartColor();
                    ring.endColour = system->getEndColor();
                    coloursTaken = true;
                }
            }
            ring.systems.push_back(std::move(systems));
        }
        // Every file's list is played together, so the ring is as long as the shortest.
        int length = ring.ringSize;
        // With lists of 5 and 3 systems the length is 3: the two surplus ones are detached and
        // released, so one slot number is valid in every list.
        for (const auto& systems : ring.systems) length = std::min(length, int(systems.size()));
        if (length < ring.ringSize) {
            platform::logLine("particle effect %d: %d of %d systems could be made\n", data.id, length,
                              ring.ringSize);
            for (auto& systems : ring.systems) {
                for (size_t i = size_t(length); i < systems.size(); ++i) {
                    systems[i]->removeFromParentAndCleanup(true);
                    systems[i]->release();
                }
                systems.resize(size_t(length));
            }
            ring.ringSize = length;
        }
        ring.next = 0;
        m_rings.emplace_back(definition, std::move(ring));
    }
    // Set even for an empty ring, so an unreadable file is tried and logged once and not at each
    // trigger.
    data.initialised = true;
}

void ParticleMgr::initEmitter(PARTICLE_UNIQ_ID id) {
    if (id == -1) {
        for (size_t i = 0; i < m_definitions.size(); ++i) build(int(i));
        return;
    }
    const int definition = definitionIndex(id);
    if (definition >= 0) build(definition);
}

// The result points into m_rings, which may move its elements when another kind is built; look the
// ring up again after a build.
t_particleSystemObj* ParticleMgr::getParticleSystem(PARTICLE_UNIQ_ID id) {
    const int definition = definitionIndex(id);
    if (definition < 0 || !m_definitions[size_t(definition)].initialised) return nullptr;
    for (auto& [index, ring] : m_rings)
        if (index == definition) return &ring;
    return nullptr;
}

bool ParticleMgr::inView(const b2Vec2& position) const {
    const Player* player = Player::m_instance;
    // Culling applies only up to PS_ZOOM_OUT; in states above it, or without an avatar, everything
    // plays.
    if (!player || player->m_state > PS_ZOOM_OUT || !player->m_jelly) return true;
    const float k = tabletFactor();
    // Back from display to world units to match the avatar: (400, 200) on a tablet becomes (200,
    // 100).
    const b2Vec2 p(position.x / k, position.y / k);
    const b2Vec2 avatar = player->m_jelly->getPosition();
    return (avatar - p).Length() <= m_cullRadius;
}

void ParticleMgr::play(PARTICLE_UNIQ_ID id, const b2Vec2& position, const platform::Color4F* tint,
                       bool buildIfMissing) {
    if (!inView(position)) return;
    t_particleSystemObj* ring = getParticleSystem(id);
    if (!ring && buildIfMissing) {
        initEmitter(id);
        ring = getParticleSystem(id);
    }
    // A ring whose file failed exists with size 0 and plays nothing.
    if (!ring || ring->ringSize < 1) return;
    if (ring->next >= ring->ringSize) ring->next = 0;
    const size_t at = size_t(ring->next);
    // In a ring of 4, slot 3 is followed by slot 0, so a fifth play restarts the first system even
    // if it is still showing.
    ring->next += 1;
    if (ring->next >= ring->ringSize) ring->next = 0;
    for (auto& systems : ring->systems) {
        platform::ParticleSystem* system = systems[at];
        // Set on each play, since an earlier one may have left a tint on this system.
        system->setStartColor(tint ? *tint : ring->startColour);
        system->setEndColor(tint ? *tint : ring->endColour);
        system->setPosition(position.x, position.y);
        system->resetSystem();
    }
}

void ParticleMgr::triggerParticle(PARTICLE_UNIQ_ID id, const b2Vec2& position, bool buildIfMissing) {
    play(id, position, nullptr, buildIfMissing);
}

void ParticleMgr::triggerParticle(PARTICLE_UNIQ_ID id, const b2Vec2& position,
                                  const platform::Color3B& colour, bool buildIfMissing) {
    // Bytes map to 0..1, so 51 becomes 0.2; play gives start and end this same opaque colour.
    const platform::Color4F tint{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f};
    play(id, position, &tint, buildIfMissing);
}

void ParticleMgr::resetstopEmitter(PARTICLE_UNIQ_ID id, int index) {
    t_particleSystemObj* ring = getParticleSystem(id);
    if (!ring) return;
    for (auto& systems : ring->systems) {
        for (size_t i = 0; i < systems.size(); ++i) {
            // An index past the end matches no slot and leaves the ring untouched.
            if (index >= 0 && size_t(index) != i) continue;
            systems[i]->resetSystem();
            systems[i]->stopSystem();
        }
    }
}
