// Small services of the journey that reach beyond the stage: the change to the scene that
// follows the tutorial zone, and showing a named frame on a sprite.
#pragma once

namespace platform {
class Sprite;
}

namespace PlayerLinks {

// Leaves the run for the screen that follows the tutorial zone, through a 1 s fade via black.
void showTutorialFinished();
// Shows the named frame on the sprite when it is not shown already; a missing frame is logged.
void showFrame(platform::Sprite* sprite, const char* frame);

}  // namespace PlayerLinks
