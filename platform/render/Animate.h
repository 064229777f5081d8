// The action that plays an Animation on a sprite: frame i shows from i * delay to (i + 1) *
// delay; the last frame stays when it ends (nothing is restored). On a node that is not a
// Sprite it changes nothing. Does not loop by itself: wrap it in RepeatForever.
#pragma once

#include "platform/core/ActionInterval.h"

namespace platform {

class Animation;
class Sprite;

class Animate : public ActionInterval {
public:
    // Null (one log line) without an animation. The action retains the animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return m_animation; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;

    Animation* m_animation = nullptr;
    Sprite* m_sprite = nullptr;  // the target as a sprite; null when it is none
    int m_shown = -1;            // index of the frame last set
};

}  // namespace platform
