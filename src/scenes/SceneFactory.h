// Where the front-end scenes are made and changed to, one function per target scene, so that a
// button names its destination without including it. Scenes that are not part of the game yet
// answer null, which the scene runner ignores with a logged line.
// Does not decide when to change scenes: the buttons and timers of each scene do.
#pragma once

namespace platform {
class Scene;
}

namespace SceneFactory {

// Every front-end change fades through black in this time.
constexpr float kFadeTime = 1.0f;

platform::Scene* mainMenuScene(bool playMusic);
platform::Scene* optionScene();
platform::Scene* howToScene(int page, int endAction);
platform::Scene* statisticScene();
platform::Scene* creditsScene();
platform::Scene* storyScene(int page);
// A run: from the saved checkpoint, or a new one.
platform::Scene* gameScene(bool fromCheckpoint);

// Replaces the running scene through a fade through black; a null scene is a logged no-op.
void fadeTo(platform::Scene* scene, float duration = kFadeTime);

}  // namespace SceneFactory
