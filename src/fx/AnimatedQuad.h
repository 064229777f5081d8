// The base of the small scripted sprite effects: one sprite (or none) changed once per update
// for a fixed number of frames. AnimatedQuadManager runs them and deletes those whose life is
// spent. Subclasses own any further sprites they make.
#pragma once

#include <string_view>

#include "platform/core/BlockRecycler.h"

namespace platform {
class Node;
class Sprite;
}  // namespace platform

// Stored by the block recycler: effects are born every few frames of a fight.
class AnimatedQuad : public platform::Recycled {
public:
    AnimatedQuad(const AnimatedQuad&) = delete;
    AnimatedQuad& operator=(const AnimatedQuad&) = delete;
    // Takes the sprite out of its sheet.
    virtual ~AnimatedQuad();
    virtual void update() = 0;

    int getLife() const { return m_life; }
    void setLife(int life) { m_life = life; }
    platform::Sprite* getSprite() const { return m_sprite; }

protected:
    // With a frame name, a sprite of that frame goes into parent at z-order 0 (retained here);
    // an empty name, a frame the cache lacks or no parent leaves the quad without a sprite,
    // and it still runs its course.
    AnimatedQuad(std::string_view frameName, platform::Node* parent);

    // The manager deletes the quad once this is below 1.
    int m_life = 0;
    platform::Sprite* m_sprite = nullptr;
};
