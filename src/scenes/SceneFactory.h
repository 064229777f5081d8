// Where the front-end scenes are made and changed to, one function per target scene, so that a
// button names its destination without including it. A scene that cannot be built (or is not
// part of the game yet) answers null, which the scene runner ignores with a logged line, so the
// player stays on a working screen rather than an empty one.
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
// The end of the tutorial zone.
platform::Scene* tutorialFinScene();
// A run: from the saved checkpoint, or a new one.
platform::Scene* gameScene(bool fromCheckpoint);

// Replaces the running scene through a fade through black; a null scene is a logged no-op.
void fadeTo(platform::Scene* scene, float duration = kFadeTime);
// Replaces the running scene through a cross-fade; a null scene is a logged no-op.
void crossFadeTo(platform::Scene* scene, float duration);

}  // namespace SceneFactory
