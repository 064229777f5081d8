// Runs the scripted sprite effects: each frame of play every live quad is updated once, in the
// order they were added, and a quad whose life has run out is deleted on the next update (so
// one that ends inside its update still shows that frame). Class-wide state; the list owns
// its quads.
#pragma once

#include <vector>

class AnimatedQuad;

class AnimatedQuadManager {
public:
    AnimatedQuadManager() = delete;

    // Takes ownership. Safe from inside a quad's update: the new quad is updated in the same pass.
    static void add(AnimatedQuad* quad);
    static void update();
    // Deletes every quad (end of a run).
    static void denit();

    static std::vector<AnimatedQuad*> m_quadList;
};
