// The flash where a powered tail strikes: a burst that swells fast, then shrinks while it
// fades, over 20 updates. TailPowerBounce is the plain tail's, TailPowerBounce2 the mace's;
// each plays its strike sound and counts as a tail hit in the tutorial zone.
#pragma once

#include <string_view>

#include "src/fx/AnimatedQuad.h"

class TailPowerBounce : public AnimatedQuad {
public:
    static constexpr int kLife = 20;

    // At a display position, in the additive world sheet.
    TailPowerBounce(float x, float y);
    void update() override;

    float getScale() const { return m_scale; }
    int getOpacity() const { return m_opacity; }

protected:
    TailPowerBounce(std::string_view frameName, float x, float y);

private:
    void start(float x, float y);

    float m_scale = 0.3f;
    float m_growth = 1.05f;
    int m_opacity = 255;
};

class TailPowerBounce2 : public TailPowerBounce {
public:
    TailPowerBounce2(float x, float y);
};
