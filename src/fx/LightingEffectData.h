// The points of one lightning bolt, in display units from start to end.
#pragma once

#include <box2d/b2_math.h>

struct LightingEffectData {
    static constexpr int kMaxPoints = 256;

    b2Vec2 m_points[kMaxPoints];
    int m_count = 0;
};
