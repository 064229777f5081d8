/*
 * Forwards a menu's choice to the running game scene and its layer, looking both up afresh on each
 * call.
 */
#include "src/ui/GameOverMenuLinks.h"

#include "src/app/GameScene.h"
#include "src/scenes/SceneFactory.h"
#include "src/world/GameLayer.h"

namespace GameOverMenuLinks {

void restartRun(bool fromCheckpoint) {
    GameScene* scene = GameScene::running();
    if (scene == nullptr) return;
    if (GameLayer* layer = scene->getLayer()) layer->reset(fromCheckpoint);
    scene->setupGameOver(true);
}

void goHome() {
    // Looked up before the scene change is asked for, so the layer stopped below belongs to the
    // game being left.
    GameScene* scene = GameScene::running();
    SceneFactory::fadeTo(SceneFactory::mainMenuScene(true), 0.0f);
    if (scene != nullptr && scene->getLayer() != nullptr) scene->getLayer()->unscheduleStuff();
}

}  // namespace GameOverMenuLinks
