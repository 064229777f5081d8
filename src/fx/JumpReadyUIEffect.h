// The HUD's flash when a jump becomes possible: a large additive glow that brightens and fades
// once along half a sine wave (about 63 updates).
#pragma once

#include "src/fx/AnimatedQuad.h"

class JumpReadyUIEffect : public AnimatedQuad {
public:
    static constexpr float kScale = 5.5f;

    // At a position in the HUD's additive sheet, in pixels.
    JumpReadyUIEffect(float x, float y);
    void update() override;

    float getPhase() const { return m_phase; }
    int getOpacity() const { return m_opacity; }

private:
    float m_phase = 0;
    int m_opacity = 0;
};
