// The shell of a broken egg bursting: it swells for eight updates and fades over the last four.
#pragma once

#include "src/fx/AnimatedQuad.h"

class EggBreaking : public AnimatedQuad {
public:
    static constexpr int kLife = 8;

    // At a display position, in the additive world sheet.
    EggBreaking(float x, float y);
    void update() override;

    float getScale() const { return m_scale; }
    int getOpacity() const { return m_opacity; }

private:
    float m_scale = 0.5f;
    int m_opacity = 255;
};
