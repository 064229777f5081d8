// The net of the net item: twelve strands that open outward as a ring over 100 updates and
// catch the monsters inside the ring while it is still bright.
#pragma once

#include <box2d/b2_math.h>

#include "src/fx/AnimatedQuad.h"

namespace platform {
class Sprite;
}

class PowerNetWave : public AnimatedQuad {
public:
    static constexpr int kLife = 100;
    static constexpr int kStrands = 12;
    // Ring radius at size 1, world units (doubled on screen on a tablet).
    static constexpr float kRadius = 195.0f;
    // Above this opacity the ring still catches monsters.
    static constexpr int kTrapOpacity = 100;

    // At a display position, strands in the additive world sheet.
    PowerNetWave(float x, float y);
    // Takes the strands out of their sheet.
    ~PowerNetWave() override;
    void update() override;

    float getSize() const { return m_size; }
    int getOpacity() const { return m_opacity; }
    platform::Sprite* getStrand(int i) const { return m_strands[i]; }

private:
    void place();

    b2Vec2 m_centre;
    float m_size = 0;
    float m_growth = 0.05f;
    int m_opacity = 255;
    platform::Sprite* m_strands[kStrands] = {};
};
