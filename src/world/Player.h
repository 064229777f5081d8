// The journey of a run: inner play with the camera following the avatar, the rim, the flick
// out through the rift gate in slow motion, the zoom out to outer space, the flight under the
// planets' gravity, the dive and the fly-in of the next stage. Owns the avatar, the journey's
// effects and the per-frame order of the stage's managers; the game layer does the work of the
// states in which the screen changes and steps the physics.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/Node.h"
#include "src/app/Singleton.h"

class BlockElements;
class EnemyIndicator;
class JellyFish;
class ParticleOutwardBurst;
class ParticleTrail;
class PlanetMgr;

namespace platform {
class Camera;
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace platform

enum PLAYER_STATE : int16_t {
    PS_INNER = 0,
    PS_INNER_RIM = 1,
    PS_JUMP_OUT = 2,
    PS_ZOOM_OUT = 3,
    PS_OUTER_FLIGHT = 4,
    PS_DIVE = 5,
    PS_ZONE_CHANGE = 6,
    PS_NEW_STAGE = 7,
    PS_FADE_IN = 8,
    PS_ENTER = 9,
    PS_ENTER_DONE = 10,
};

class Player : public platform::Node, public Singleton<Player> {
public:
    // Stage geometry, world units from the stage centre.
    static constexpr float kRimRadius = 1056.0f;
    static constexpr float kEdgeRadius = 1320.0f;
    static constexpr float kSlowRadius = 1359.6f;
    static constexpr float kGateRadius = 1368.0f;
    static constexpr float kExitRadius = 1452.0f;
    static constexpr float kStageEntryRadius = 1518.0f;
    static constexpr float kRunEntryRadius = 1584.0001f;
    // Outer space is this many times smaller than an inner stage.
    static constexpr float kOuterScale = 20.625f;

    Player();
    ~Player() override;

    // --- driven by the game layer --------------------------------------------------------------
    void init(platform::Layer* layer);
    using platform::Node::init;
    void reset();
    void updateMove(float dt, bool paused);
    void moveTo(const b2Vec2& viewPoint);
    void startJumpSlomo(const b2Vec2& direction);
    void forceJumpOut();
    void clearAll();

    // --- queries -------------------------------------------------------------------------------
    bool isUncontrolable() const;
    platform::Camera* getCamera() override;

    // --- steps of updateMove -------------------------------------------------------------------
    void swarmUpdate(bool paused);
    void BlockAndPowerUpUpdate(float dt);
    void updatePlanetMgr(float dt);
    void updateBurstEffect(float dt);
    void clearDeadEmitter(bool all);
    void updateFlickStuff(float dt);
    void setupFlickDir(const b2Vec2& direction);
    void deleteEggsAndBabies();

    // The drawing scale of world positions: 2 on a tablet, 1 otherwise.
    static float drawScale();

    platform::Sprite* m_flame = nullptr;
    JellyFish* m_jelly = nullptr;
    platform::Node* m_avatarRoot = nullptr;
    platform::Sprite* m_flySprite = nullptr;
    platform::Sprite* m_riftGate = nullptr;
    platform::Sprite* m_flickArrow = nullptr;
    float m_flickFade = 0;
    BlockElements* m_blocks = nullptr;
    ParticleTrail* m_trail = nullptr;
    ParticleOutwardBurst* m_burst = nullptr;
    platform::Sprite* m_jumpLight = nullptr;
    float m_jumpLightTime = 0;
    bool m_jumpLightOn = false;
    platform::Camera* m_camera = nullptr;
    b2Vec2 m_position{0, 0};
    b2Vec2 m_direction{0, 1};
    PLAYER_STATE m_state = PS_INNER;
    float m_timeScale = 1.0f;
    float m_zoom = 1.0f;
    float m_planetFade = 1.0f;
    b2Vec2 m_outerVelocity{0, 0};
    PlanetMgr* m_planetMgr = nullptr;
    bool m_bounceLock = false;
    std::vector<platform::ParticleSystem*> m_gateEmitters;
    int32_t m_sweepCounter = 0;
    EnemyIndicator* m_enemyIndicator = nullptr;
    int32_t m_carriedLife = 5;
    bool m_tutorialDone = false;

private:
    void innerPlay(float dt, bool paused);
    // False when the step returned early (the tutorial exit): no tail then.
    bool jumpOut(float dt, bool paused);
    void zoomOut(float dt);
    void outerFlight(float dt);
    void newStage();
    void arrival(float dt, bool paused);
    void tail(float dt);
    void leaveStage(const b2Vec2& position, const b2Vec2& velocity);
    void startJumpLight(const b2Vec2& position);
    void placeBurst(const b2Vec2& position, int type);
    void createSharedEmitters();
    void buildAvatar(float angle, float force, bool shield, bool poweredTail);
    // The entry point of a run and its direction; answers the avatar's start angle (radians).
    float chooseRunEntry();
    void setCameraCentre(float x, float y);
    void showWorldSheets(bool show);

    platform::Layer* m_layer = nullptr;
    bool m_wantShield = false;
    bool m_wantPoweredTail = false;
    // The gate of the current jump has opened (the swarm is released and scored once).
    bool m_gateOpen = false;
};
