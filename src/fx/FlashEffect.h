// The red flash over the whole stage when the avatar is hurt: 25 drawn frames, full strength
// for the first five, then fading by 8 of alpha a frame. Counts drawn frames, so it runs on
// while the game is paused (drawing goes on then).
#pragma once

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"

class FlashEffect : public platform::Node {
public:
    static constexpr int kFrames = 25;
    static constexpr uint8_t kStartAlpha = 160;
    // Far beyond any window and any camera offset of a stage.
    static constexpr float kHalfSize = 4000.0f;

    // Autoreleased, idle.
    static FlashEffect* create();

    // Starts (or restarts) the flash at full strength.
    void trigger();
    int getFramesLeft() const { return m_framesLeft; }
    uint8_t getAlpha() const { return m_alpha; }

    // One untextured quad with normal blending while frames are left.
    void render(platform::Renderer& renderer, const platform::AffineTransform& world) override;

protected:
    FlashEffect() = default;

private:
    int m_framesLeft = 0;
    uint8_t m_alpha = kStartAlpha;
};
