/*
 * Maps each destination to the static maker of its scene class, and hands a made scene to the
 * director through a transition. Callers nest the two steps, as in fadeTo(creditsScene()), so the
 * target is made before the running scene is replaced. Nothing is stored between calls.
 */
#include "src/scenes/SceneFactory.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/TransitionCrossFade.h"
#include "platform/core/TransitionFade.h"
#include "src/app/GameScene.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/scenes/StoryScene.h"
#include "src/scenes/TutorialFinScene.h"

namespace SceneFactory {

platform::Scene* mainMenuScene(bool playMusic) {
    return MainMenuScene::scene(playMusic);
}

platform::Scene* optionScene() {
    return OptionScene::scene();
}

// endAction is a plain int, so it is narrowed to two endings here: the new-run value passes
// through and every other number becomes the main menu ending.
platform::Scene* howToScene(int page, int endAction) {
    return HowToScene::scene(page, endAction == HowToScene::END_CALLBACK_NEW_RUN
                                       ? HowToScene::END_CALLBACK_NEW_RUN
                                       : HowToScene::END_CALLBACK_MAIN_MENU);
}

platform::Scene* statisticScene() {
    return StatisticScene::scene();
}

platform::Scene* creditsScene() {
    return CreditsScene::scene();
}

platform::Scene* storyScene(int page) {
    return StoryScene::scene(page);
}

platform::Scene* tutorialFinScene() {
    return TutorialFinScene::scene();
}

platform::Scene* gameScene(bool fromCheckpoint) {
    return GameScene::create(fromCheckpoint);
}

void fadeTo(platform::Scene* scene, float duration) {
    platform::Director& director = platform::Director::instance();
    // A null target goes to the director bare, without a transition around it, so the director
    // sees the null itself; crossFadeTo does the same.
    if (scene == nullptr) {
        director.replaceScene(nullptr);
        return;
    }
    director.replaceScene(platform::TransitionFade::create(duration, scene, platform::Color3B{0, 0, 0}));
}

void crossFadeTo(platform::Scene* scene, float duration) {
    platform::Director& director = platform::Director::instance();
    if (scene == nullptr) {
        director.replaceScene(nullptr);
        return;
    }
    director.replaceScene(platform::TransitionCrossFade::create(duration, scene));
}

}  // namespace SceneFactory
