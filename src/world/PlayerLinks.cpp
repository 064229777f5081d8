/*
 * Starts the fade to the scene after the tutorial and swaps a sprite's picture by frame name.
 */
#include "src/world/PlayerLinks.h"

#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "src/scenes/SceneFactory.h"

namespace PlayerLinks {

void showTutorialFinished() {
    SceneFactory::fadeTo(SceneFactory::tutorialFinScene(), 1.0f);
}

void showFrame(platform::Sprite* sprite, const char* frame) {
    // Without a sprite the call ends before the lookup, so a missing frame is not logged.
    if (sprite == nullptr) return;
    platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(frame);
    if (f == nullptr) {
        platform::logLine("Player: no frame %s\n", frame);
        return;
    }
    if (!sprite->isFrameDisplayed(f)) sprite->setDisplayFrame(f);
}

}  // namespace PlayerLinks
