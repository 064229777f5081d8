// The scene of a run: builds the two physics worlds, the UI sheets, the HUD, the game layer
// and the hidden game-over menu; opens and closes the game-over menu; and, when it leaves the
// stage, tears the run down and frees both physics worlds so no global points at them.
#pragma once

#include "platform/core/Scene.h"

class b2World;
class GameLayer;
class GameOverMenuUI;
class ScoreUI;

namespace platform {
class SpriteSheet;
}

class GameScene : public platform::Scene {
public:
    // Autoreleased; null when building fails.
    static GameScene* create(bool fromCheckpoint);
    ~GameScene() override;

    using platform::Scene::init;
    bool init(bool fromCheckpoint);

    virtual GameLayer* getLayer() const { return m_layer; }
    virtual ScoreUI* getScoreUI() const { return m_scoreUI; }
    virtual GameOverMenuUI* getGameOverMenuUI() const { return m_gameOverMenu; }

    // close false: the run ended, open the game-over menu and slide the HUD in; close true: a
    // restart, close the menu and slide the HUD out. Nothing while the pause menu is open.
    void setupGameOver(bool close);

    // The run's teardown.
    void onExit() override;

    // The running scene as a game scene (during a transition, the one coming in); null when
    // no game scene is shown.
    static GameScene* running();

protected:
    GameScene() = default;

private:
    void teardown();
    void freePhysicsWorlds();

    GameLayer* m_layer = nullptr;
    ScoreUI* m_scoreUI = nullptr;
    GameOverMenuUI* m_gameOverMenu = nullptr;
    platform::SpriteSheet* m_uiSheet = nullptr;
    platform::SpriteSheet* m_uiAddSheet = nullptr;
    platform::SpriteSheet* m_stringPackSheet = nullptr;
    // This scene's physics worlds (also in ZoruGlobal while it is the running game).
    b2World* m_physicsWorld = nullptr;
    b2World* m_physicsWorldLowPrec = nullptr;
    bool m_tornDown = false;
};
