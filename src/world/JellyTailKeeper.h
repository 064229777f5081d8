// Keeps the avatar's tails on screen in frames in which nobody updates the avatar (the frame
// the blackout lifts, the frame the fly-in ends): strips last one frame only, so a frame without
// a submission would show the head without its tails. A child of the tail strips' renderer,
// drawn just before it, so it looks after all of the frame's updates have run, whatever order
// the callbacks were scheduled in.
#pragma once

#include "platform/core/Node.h"

class JellyFish;

class JellyTailKeeper : public platform::Node {
public:
    // Drawn before its parent's own strips.
    static constexpr int kZOrder = -1;

    static JellyTailKeeper* create(JellyFish* jelly);
    // The avatar is going away.
    void detach() { m_jelly = nullptr; }
    void visit(platform::Renderer& renderer, const platform::AffineTransform& parentWorld) override;

private:
    JellyFish* m_jelly = nullptr;
};
