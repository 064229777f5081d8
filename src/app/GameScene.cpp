#include "src/app/GameScene.h"

#include "platform/core/Director.h"
#include "platform/core/TransitionScene.h"

GameScene* GameScene::create(bool fromCheckpoint) {
    auto* scene = new GameScene();
    if (!scene->init(fromCheckpoint)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::~GameScene() = default;

bool GameScene::init(bool fromCheckpoint) {
    (void)fromCheckpoint;
    return platform::Scene::init();
}

void GameScene::setupGameOver(bool close) {
    (void)close;
}

void GameScene::onExit() {
    platform::Scene::onExit();
}

GameScene* GameScene::running() {
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    if (auto* transition = dynamic_cast<platform::TransitionScene*>(scene)) scene = transition->getInScene();
    return dynamic_cast<GameScene*>(scene);
}

void GameScene::teardown() {}
void GameScene::freePhysicsWorlds() {}
