// Keeps the avatar's tails on screen in frames in which nobody updates the avatar (the frame
// the blackout lifts, the frame after the fly-in ends): strips last one frame only, so a frame
// without a submission would show the head without its tails. A node under the avatar's parent,
// ticking after the game layer's frame.
#pragma once

#include "platform/core/Node.h"

class JellyFish;

class JellyTailKeeper : public platform::Node {
public:
    static JellyTailKeeper* create(JellyFish* jelly);
    // The avatar is going away.
    void detach() { m_jelly = nullptr; }
    void tick(float dt);

private:
    JellyFish* m_jelly = nullptr;
};
