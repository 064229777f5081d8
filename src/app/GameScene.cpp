/*
 * Builds one run of the game and takes it apart again. init settles the tutorial and checkpoint
 * state, then makes the physics worlds, the sheets, the HUD, the game layer and the menu, in that
 * order, and publishes the worlds through ZoruGlobal. onExit and the destructor both lead to
 * teardown, which does its work once: the layer's objects go first and the worlds last.
 */
#include "src/app/GameScene.h"

#include <box2d/b2_world.h>

#include "platform/core/Director.h"
#include "platform/core/TransitionScene.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/UserPref.h"
#include "src/ui/BonusUI.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/world/GameLayer.h"

namespace {

const platform::BlendFunc kAdditive{770, 1};

const char* pictureSuffix() {
    return isiPad() ? "-hd.png" : ".png";
}

}  // namespace

GameScene* GameScene::create(bool fromCheckpoint) {
    auto* scene = new GameScene();
    // init can give up at any step without cleaning up, because deleting the scene runs teardown
    // on whatever was built so far.
    if (!scene->init(fromCheckpoint)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::~GameScene() {
    // A scene that never reached the stage (or was dropped during a transition) still ends its
    // run and frees its worlds.
    teardown();
}

bool GameScene::init(bool fromCheckpoint) {
    ZoruGlobal::m_isTutorialZoneMode = false;
    if (!fromCheckpoint) {
        UserPref* profile = UserPref::Instance();
        const bool tutorialDone = profile->getIsDoneTutorialZone();
        ZoruGlobal::m_isTutorialZoneMode = !tutorialDone;
        // The replay request is used up here. It wins over a finished tutorial and, being tested
        // first, also skips resetCheckpoint, so the stored checkpoint survives a replay.
        if (ZoruGlobal::m_isReplayTutorialZone) {
            ZoruGlobal::m_isReplayTutorialZone = false;
            ZoruGlobal::m_isTutorialZoneMode = true;
        } else if (tutorialDone) {
            profile->resetCheckpoint();
        }
    }
    if (!platform::Scene::init()) return false;

    // Zero gravity: bodies move only by what the game applies to them. With continuous physics
    // off, Box2D does not sweep fast bodies between steps, so thin obstacles can be passed
    // through.
    m_physicsWorld = new b2World(b2Vec2(0, 0));
    m_physicsWorld->SetContinuousPhysics(false);
    m_physicsWorldLowPrec = new b2World(b2Vec2(0, 0));
    m_physicsWorldLowPrec->SetContinuousPhysics(false);
    // Set before GameLayer::node, so the globals already name this scene's worlds while the layer
    // is being built.
    ZoruGlobal::m_physicsWorld = m_physicsWorld;
    ZoruGlobal::m_physicsWorldLowPrec = m_physicsWorldLowPrec;

    const std::string suffix = pictureSuffix();
    m_uiSheet = platform::SpriteSheet::create("UIPack000" + suffix);
    m_uiAddSheet = platform::SpriteSheet::create("UIPackAdd000" + suffix);
    m_stringPackSheet = platform::SpriteSheet::create(getStringPackFilename() + suffix);
    // A sheet that did not load is left out and the build goes on. The z orders stack the game
    // layer (0) under the sheets (100), the additive sheet (101) and the menu (500).
    if (m_uiSheet != nullptr) addChild(m_uiSheet, 100);
    if (m_uiAddSheet != nullptr) {
        m_uiAddSheet->setBlendFunc(kAdditive);
        addChild(m_uiAddSheet, 101);
    }
    if (m_stringPackSheet != nullptr) addChild(m_stringPackSheet, 100);

    m_scoreUI = ScoreUI::Instance();
    m_scoreUI->init(this, m_uiSheet, m_uiAddSheet, m_stringPackSheet);
    ZoruGlobal::m_uiAdd001 = m_uiAddSheet;

    m_layer = GameLayer::node(fromCheckpoint);
    // Unlike the sheets and the menu, the layer is required: without it the whole scene is given
    // up.
    if (m_layer == nullptr) return false;
    addChild(m_layer, 0);

    m_gameOverMenu = GameOverMenuUI::create();
    if (m_gameOverMenu != nullptr) addChild(m_gameOverMenu, 500);
    return true;
}

void GameScene::setupGameOver(bool close) {
    if (m_scoreUI != nullptr && m_scoreUI->isPaused()) return;
    if (!close) {
        // The m_isOpen tests here and below let a repeated call leave the menu as it is.
        if (m_gameOverMenu != nullptr && !m_gameOverMenu->m_isOpen) m_gameOverMenu->open();
        if (m_scoreUI != nullptr) m_scoreUI->deckIn(true, true);
    } else {
        if (m_gameOverMenu != nullptr && m_gameOverMenu->m_isOpen) m_gameOverMenu->close();
        if (m_scoreUI != nullptr) m_scoreUI->deckOut(true);
    }
}

void GameScene::onExit() {
    // Leaving the stage ends the run here instead of the base's plain exit.
    teardown();
    platform::Scene::onExit();
}

void GameScene::teardown() {
    if (m_tornDown) return;
    // Set before any deletion, so the destructor's call after onExit, or a call made during the
    // teardown itself, returns at once.
    m_tornDown = true;
    // Runs while the HUD, the sheets and both worlds still exist.
    if (m_layer != nullptr) m_layer->destroyAll();
    // Null when init stopped before the HUD was fetched; the shared instance is then left alone.
    if (m_scoreUI != nullptr) {
        delete ScoreUI::m_instance;
        m_scoreUI = nullptr;
    }
    delete BonusUI::m_instance;
    removeAllChildrenWithCleanup(true);
    // These pointers hold no reference of their own, so they are cleared once the children are
    // removed and the getters return null from here on.
    m_layer = nullptr;
    m_gameOverMenu = nullptr;
    m_uiSheet = nullptr;
    m_uiAddSheet = nullptr;
    m_stringPackSheet = nullptr;
    ZoruGlobal::m_uiAdd001 = nullptr;
    // Every body and joint of the run lives in these two worlds; the objects that made them
    // were deleted above, so nothing refers to them any more.
    freePhysicsWorlds();
}

void GameScene::freePhysicsWorlds() {
    // Only this scene's own worlds: the globals may already name a newer scene's.
    if (ZoruGlobal::m_physicsWorld == m_physicsWorld) ZoruGlobal::m_physicsWorld = nullptr;
    if (ZoruGlobal::m_physicsWorldLowPrec == m_physicsWorldLowPrec)
        ZoruGlobal::m_physicsWorldLowPrec = nullptr;
    // Deleting null does nothing, so this also serves a scene whose init failed before the worlds
    // were made.
    delete m_physicsWorld;
    m_physicsWorld = nullptr;
    delete m_physicsWorldLowPrec;
    m_physicsWorldLowPrec = nullptr;
}

GameScene* GameScene::running() {
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    if (auto* transition = dynamic_cast<platform::TransitionScene*>(scene)) scene = transition->getInScene();
    // The cast gives null both for another kind of scene and for no scene at all.
    return dynamic_cast<GameScene*>(scene);
}
