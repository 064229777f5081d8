// The layer the game world lives in: builds the world's drawing tree and the per-run
// singletons, runs the fixed-step frame (`updates`) in its fixed order, steps both physics
// worlds, turns touches into steering and jump flicks, changes the zone after a dive, keeps the
// backdrop and the full-window overlays on the camera, shakes the screen, and tears the run
// down. What each journey state does is the player's business (Player.h), not this layer's.
#pragma once

#include <box2d/b2_math.h>
#include <sys/time.h>

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/render/ColorLayer.h"

class EnvironmentalEffect;
class InnerSphere;
class Player;
class PlanetMgr;

namespace platform {
class ParticleSystem;
class Sprite;
class Texture;
class Touch;
}  // namespace platform

class GameLayer : public platform::ColorLayer {
public:
    // Fixed rule step outside the outer flight.
    static constexpr float kStep = 1.0f / 60;
    // A swipe: shorter than this many milliseconds ...
    static constexpr float kSwipeMaxMs = 200.0f;
    // ... and longer than this many points (twice on a tablet).
    static constexpr float kSwipeMinDistance = 50.0f;
    // Pad deflection below this many points (twice on a tablet) does not steer.
    static constexpr float kPadDeadZone = 10.0f;
    // Iterations per step (velocity, position) of the precise and the coarse world.
    static constexpr int kPreciseIterations = 60;
    static constexpr int kCoarseIterations = 8;

    // Null (the object deleted) when building fails.
    static GameLayer* node(bool fromCheckpoint);
    ~GameLayer() override;

    using platform::ColorLayer::init;
    bool init(bool fromCheckpoint);

    // The frame, scheduled while on stage.
    void updates(float dt);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(platform::Touch* touch) override;
    void ccTouchMoved(platform::Touch* touch) override;
    void ccTouchEnded(platform::Touch* touch) override;
    void ccTouchCancelled(platform::Touch* touch) override;

    // Stops only `updates` (the pause menu, before leaving for the main menu).
    void unscheduleStuff();
    // Restarts the run in place: from the checkpoint or from the start.
    void reset(bool fromCheckpoint);
    // The run's teardown, when the game scene leaves the stage.
    void destroyAll();
    // After the graphics context was recreated: texture parameters again, and every strip
    // renderer gets its texture back.
    void returnFromBackground();

    bool isOkToTouch() const;
    void updateControlType();
    // The unit vector from start to end when they lie far enough apart, else (0, 0).
    b2Vec2 getSwipeDir(b2Vec2 start, b2Vec2 end) const;
    // The same with the tablet factor given (2 on a tablet, 1 otherwise).
    static b2Vec2 getSwipeDirFor(b2Vec2 start, b2Vec2 end, float tabletFactor);
    // Milliseconds from start to end, rounded half up.
    static float getTimeDifference(timeval start, timeval end);

    // The bonus planet breaks up under a white flash; the flash's peak throws the avatar out.
    void initBreakaway();
    void finishPlanetDestroyedEffect();

    // --- read by the HUD, the score keeper and the tests ----------------------------------------
    // Screen shake, requested by the bonus-planet countdown.
    void setShake(bool shake);
    bool isShaking() const { return m_shake; }
    // The virtual pad: where the steering touch began and where it is now (view coordinates),
    // the unit vector between them and its length, and whether a pad touch is held.
    const platform::Vec2& getPadCentre() const { return m_padCentre; }
    const platform::Vec2& getPadCurrent() const { return m_padCurrent; }
    const b2Vec2& getPadDirection() const { return m_padDirection; }
    float getPadLength() const { return m_padLength; }
    bool isPadActive() const { return m_padActive; }
    int32_t getControlType() const { return m_controlType; }

    Player* getPlayer() const { return m_player; }
    PlanetMgr* getPlanetMgr() const { return m_planetMgr; }
    InnerSphere* getInnerSphere() const { return m_innerSphere; }
    EnvironmentalEffect* getEnvironmentalEffect() const { return m_environmentalEffect; }
    platform::Sprite* getBackground() const { return m_background; }
    platform::Sprite* getBlackOverlay() const { return m_blackOverlay; }
    platform::Sprite* getWhiteOverlay() const { return m_whiteOverlay; }
    platform::ParticleSystem* getOuterParticles() const { return m_outerParticles; }
    platform::Node* getCameraFollower() const { return m_cameraFollower; }
    int32_t getNextStageId() const { return m_nextStageId; }
    const platform::Touch* getPrimaryTouch() const { return m_primaryTouch; }
    const platform::Touch* getSecondTouch() const { return m_secondTouch; }

protected:
    GameLayer();

private:
    // Frame steps.
    void padSteering();
    void innerPlayStep(bool paused, float step);
    void zoomOutStep();
    void outerFlightStep();
    void zoneChange();
    void newStage();
    void cameraTail(int16_t state);
    void screenShake();

    // Building.
    void buildDrawingTree();
    void loadStripTextures();
    void buildBackdrop();
    void newEnvironmentalEffect(int zOrder);
    void newInnerSphere(int32_t stageId, bool bonus, int zOrder);
    void newPlanetMgr(int32_t stageId);
    void removeInnerSphere();
    void removeEnvironmentalEffect();
    void removeOuterParticles();
    void playStageMusic(int32_t planetId);
    // A window-sized full-screen picture, hidden, at z 20.
    platform::Sprite* makeOverlay(const char* file);

    // Touches.
    void beginTouch(platform::Touch* touch);
    void endTouch(platform::Touch* touch, bool cancelled);
    // The game clock's time of the touch's latest event.
    static timeval touchTime(const platform::Touch* touch, bool start);

    timeval m_primaryStartTime{};
    timeval m_secondStartTime{};
    platform::Vec2 m_primaryPosition;
    Player* m_player = nullptr;
    PlanetMgr* m_planetMgr = nullptr;
    InnerSphere* m_innerSphere = nullptr;
    platform::Sprite* m_background = nullptr;
    EnvironmentalEffect* m_environmentalEffect = nullptr;
    platform::Node* m_cameraFollower = nullptr;
    platform::ParticleSystem* m_outerParticles = nullptr;
    platform::Sprite* m_blackOverlay = nullptr;
    platform::Sprite* m_whiteOverlay = nullptr;
    int32_t m_nextStageId = 0;
    platform::Touch* m_primaryTouch = nullptr;
    platform::Touch* m_secondTouch = nullptr;
    platform::Vec2 m_primaryStartPoint;
    platform::Vec2 m_secondStartPoint;
    bool m_shake = false;
    platform::Vec2 m_padCentre;
    platform::Vec2 m_padCurrent;
    b2Vec2 m_padDirection{0, 0};
    float m_padLength = 0;
    bool m_padActive = false;
    int32_t m_controlType = 0;
    bool m_shakeSounded = false;
    platform::Texture* m_ribbonTexture = nullptr;
    platform::Texture* m_lightingTexture = nullptr;
    platform::Texture* m_powerLightTexture = nullptr;
    // Not a field of the layout above, but a strip texture all the same: kept so a lost
    // context can hand the torpedo trail its texture again.
    platform::Texture* m_trailTexture = nullptr;
    bool m_destroyed = false;
};
