// Outer space: a fixed layout of 20 large planets (the zones) and 50 small ones (bumpers) on a
// 2000 x 2000 square that repeats in both directions; the sprites of the planets near the
// player, the gravity that pulls or deflects the flight, the small planets' drift and bounces,
// the planet the flight dives into, and the re-centring of the layout on it at the zone change.
// Does not move the player (the journey applies the gravity) and does not build the next stage.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace platform {
class Node;
class ParticleSystem;
class SpriteSheet;
}  // namespace platform
class OuterSphereObj;

enum PLANET_TYPE : int32_t {
    PT_PLANET_1 = 10000,
    PT_BONUS = 10001,
    PT_PLANET_3 = 10002,
    PT_PLANET_4 = 10003,
    PT_PLANET_5 = 10004,
    PT_SMALL = 20000,
};

// Layout cell x, layout cell y, placement index; the planet just left is (-1, -1, -1).
struct t_tag {
    int32_t x = -1;
    int32_t y = -1;
    int32_t index = -1;
    bool operator==(const t_tag&) const = default;
};

// One entry of the layout, in layout coordinates within [-1000, 1000].
struct t_planetPlacement {
    float x = 0, y = 0;
    int32_t kind = 0;  // 0 large, 1 small
    int32_t type = 0;  // PLANET_TYPE
    int32_t reserved = -1;
    float vx = 0, vy = 0;  // drift, units per second (small planets only)
};

// One shown planet.
struct t_planetDef {
    int32_t kind = 0;
    float x = 0, y = 0;  // world position: placement + 2000 x cell
    float value = 100;
    OuterSphereObj* sphere = nullptr;  // retained
    t_tag tag;
    bool touched = false;                      // small planet: hit effect already played
    platform::ParticleSystem* aura = nullptr;  // glow of a large planet (owned by the dead queue)
};

// What the planet the flight touched leads to, taken when it is touched: the zone change and
// the new stage read it after the layout has been re-centred, which moves that placement.
struct t_diveTarget {
    int32_t index = -1;       // placement index into the layout; -1: none
    int32_t planetType = -1;  // PLANET_TYPE of that placement: the next zone's planet id
    int32_t stageId = 0;      // inner stage it leads to; 0 when the data maps none
    b2Vec2 position{0, 0};    // world position where it was touched (outer-space units)
};

class PlanetMgr {
public:
    static constexpr int kLargeCount = 20;
    static constexpr int kSmallCount = 50;
    static constexpr float kCellSize = 2000;

    PlanetMgr() = default;
    virtual ~PlanetMgr();
    PlanetMgr(const PlanetMgr&) = delete;
    PlanetMgr& operator=(const PlanetMgr&) = delete;

    // Builds the field for a run whose current stage is stageId and answers the root node.
    // A stage id the data does not map logs one line and starts from the first planet type,
    // so the caller always gets a root.
    platform::Node* init(int32_t stageId);

    void setPlayerPos(const b2Vec2& position, bool withGravity);
    void updateSmallPlanetMovement(float dt);
    void onChangeCanvas(bool withGravity);
    void calculateGravity();
    void checkCollisionToPlanet();
    void createPlanet(const b2Vec2& position, float value, int32_t type, const t_tag& tag, bool isLeftPlanet);
    t_planetDef* getUnusedPlanet(const b2Vec2& position, int32_t limit);
    t_planetDef* getPlanetbyTag(const t_tag& tag);
    void applyOpacity(uint8_t opacity);
    void updateBonusPlanetStatus();
    void initDeathParticle();
    void clearDeadEmitter(bool all);
    void reorderAndCleanUpPlanetarySystem();
    void releaseAll();

    // --- the dive target -------------------------------------------------------------------
    // A planet was touched in this flight and the next stage has not been built yet.
    bool hasTarget() const { return m_target != -1; }
    // The placement index into the layout (never into the shown-planet list); -1 when none.
    int32_t getTargetIndex() const { return m_target; }
    // The planet touched: its type (the next zone's planet id), its stage and its position.
    const t_diveTarget& getDiveTarget() const { return m_diveTarget; }
    int32_t getTargetPlanetType() const { return m_diveTarget.planetType; }
    int32_t getTargetStageId() const { return m_diveTarget.stageId; }
    const b2Vec2& getTargetPosition() const { return m_targetPos; }
    // The new stage is built: the next flight may touch a planet again.
    void clearTarget();

    // --- the current zone ------------------------------------------------------------------
    // The type of the zone the field is centred on: the one init derived from its stage id, or
    // the one entered last. A restart reads it so the planet id matches the stage it starts in.
    int32_t getCurrentPlanetType() const { return m_currentType; }
    platform::SpriteSheet* getRoot() const { return m_root; }
    const b2Vec2& getGravity() const { return m_gravity; }
    void setHeading(const b2Vec2& heading) { m_heading = heading; }
    void setFlightTime(float seconds) { m_flightTime = seconds; }

    // Fields, in the order the journey and the game layer know them.
    platform::SpriteSheet* m_root = nullptr;  // retained
    std::vector<t_planetDef*> m_planets;
    t_planetDef* m_leftPlanet = nullptr;
    b2Vec2 m_currentPos{0, 0};
    int32_t m_currentKind = 0;
    int32_t m_currentType = 0;
    int32_t m_currentReserved = -1;
    b2Vec2 m_currentDrift{0, 0};
    float m_fade = 0;
    b2Vec2 m_playerPos{0, 0};
    b2Vec2 m_heading{0, 1};
    b2Vec2 m_gravity{0, 0};
    std::vector<t_planetPlacement> m_layout;
    t_tag m_captured;
    int32_t m_target = -1;
    b2Vec2 m_targetPos{0, 0};
    std::deque<platform::ParticleSystem*> m_deadEmitters;
    bool m_bonusShown = false;
    float m_flightTime = 0;
    int32_t m_zoneType = -1;
    int32_t m_prevZoneType = -1;

private:
    void deletePlanet(t_planetDef* def);
    void deleteAllPlanets();
    void giveAura(t_planetDef& def, int32_t type);
    void dropAura(t_planetDef& def);
    bool isHiddenBonus(int32_t type) const { return type == PT_BONUS && !m_bonusShown; }
    static int32_t typeOf(const t_planetDef& def);

    t_diveTarget m_diveTarget;
    bool m_hasPlayerPos = false;
};
