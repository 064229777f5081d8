// The twinkle of a star item: a tinted spark that swells and shrinks once along half a sine
// wave to a random peak size while it turns (about 40 updates).
#pragma once

#include "platform/core/Geometry.h"
#include "src/fx/AnimatedQuad.h"

class StarSparkling : public AnimatedQuad {
public:
    // At a display position, in the additive world sheet, tinted with colour. Draws one random
    // number (the peak size).
    StarSparkling(float x, float y, const platform::Color3B& colour);
    void update() override;

    float getScale() const { return m_scale; }
    float getPeak() const { return m_peak; }

private:
    float m_scale = 0;
    float m_rotation = 0;
    float m_phase = 0;
    int m_opacity = 255;
    float m_peak = 0;
};
