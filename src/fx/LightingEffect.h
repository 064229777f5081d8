// Jagged lightning bolts: a line between two points split again and again at randomly
// displaced midpoints, then drawn as a white strip on a strip renderer.
// Keeps no bolts: callers own their LightingEffectData records and redraw them each frame.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

#include "src/fx/LightingEffectData.h"

class SwarmRibbons;

class LightingEffect {
public:
    // 2^depth + 1 points must fit the record: depth 7 fills 129 of them, depth 8 would need 257.
    static constexpr int kMaxDepth = 7;
    // Bolt width in points before the content scale (doubled on a tablet).
    static constexpr float kBoltWidth = 6.0f;

    // Fills data with a bolt from `from` to `to` (world units; stored × 2 on a tablet). Depth 0
    // gives the two end points; deeper bolts are capped at kMaxDepth. Each split draws two
    // random numbers from the game's source.
    static void generateLighting(const b2Vec2& from, const b2Vec2& to, int depth, float displacement,
                                 LightingEffectData* data);
    // Submits the bolt as one white strip with this alpha (0..255).
    static void draw(SwarmRibbons* ribbons, int alpha, const LightingEffectData* data);

    // The record being filled and its count while a bolt is generated.
    static LightingEffectData* m_lightingPoint;
    static int m_lpLength;

private:
    static void genLightingPoint(const b2Vec2& a, const b2Vec2& b, int depth, float r);
    static void append(const b2Vec2& p);
};
