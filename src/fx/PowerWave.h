// The shock wave of the shock item: a ring that grows quickly, then ever slower, to about six
// times its picture while it fades over 76 updates.
#pragma once

#include "src/fx/AnimatedQuad.h"

class PowerWave : public AnimatedQuad {
public:
    static constexpr int kLife = 76;

    // At a display position, in the additive world sheet.
    PowerWave(float x, float y);
    void update() override;

    float getScale() const { return m_scale; }
    int getOpacity() const { return m_opacity; }

private:
    float m_scale = 0;
    float m_growth = 0.25f;
    int m_opacity = 255;
};
