/*
 * Builds a bolt by splitting a line at displaced midpoints into the caller's record, then submits
 * such a record as one strip. The record pointer and count are shared statics set for the length
 * of one generateLighting call, so bolts must be generated one at a time.
 */
#include "src/fx/LightingEffect.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Geometry.h"
#include "platform/render/Texture.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"

LightingEffectData* LightingEffect::m_lightingPoint = nullptr;
int LightingEffect::m_lpLength = 0;

namespace {
float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}
// lrand48 scaled to [0, 1).
float unitRandom() {
    return float(double(lrand48()) / 2147483648.0);
}
}  // namespace

void LightingEffect::append(const b2Vec2& p) {
    if (!m_lightingPoint || m_lpLength >= LightingEffectData::kMaxPoints) return;
    const float k = tabletFactor();
    m_lightingPoint->m_points[m_lpLength++] = b2Vec2(p.x * k, p.y * k);
    m_lightingPoint->m_count = m_lpLength;
}

void LightingEffect::generateLighting(const b2Vec2& from, const b2Vec2& to, int depth, float displacement,
                                      LightingEffectData* data) {
    if (!data) return;
    m_lightingPoint = data;
    m_lpLength = 0;
    data->m_count = 0;
    append(from);
    genLightingPoint(from, to, std::clamp(depth, 0, kMaxDepth), displacement);
    append(to);
    m_lightingPoint = nullptr;
}

void LightingEffect::genLightingPoint(const b2Vec2& a, const b2Vec2& b, int depth, float r) {
    // Drawn even at depth 0, where the midpoint goes unused, so a bolt of depth 1 takes six random
    // numbers.
    const float u = unitRandom();
    const float v = unitRandom();
    const b2Vec2 m(0.5f * (a.x + b.x) + r * (u - 0.5f), 0.5f * (a.y + b.y) + r * (v - 0.5f));
    if (depth > 0) {
        // First half, midpoint, second half: this order keeps the points running from start to
        // end. Depth 2 appends 3 midpoints, which makes 5 points with the ends.
        genLightingPoint(a, m, depth - 1, r / 2);
        append(m);
        genLightingPoint(m, b, depth - 1, r / 2);
    }
}

void LightingEffect::draw(SwarmRibbons* ribbons, int alpha, const LightingEffectData* data) {
    if (!ribbons || !data || data->m_count < 2) return;
    const float width = kBoltWidth * ZoruGlobal::m_contentScaleFactor * tabletFactor();
    // The bolt takes the middle of the texture's cross-section, where it is brightest.
    const platform::Texture* texture = ribbons->getTexture();
    const float texW = texture ? float(texture->getPixelsWide()) : width;
    // A 64-pixel texture and a width of 6 start the strip at 29; a texture narrower than the bolt
    // starts it at 0.
    const platform::Rect rect(std::max(0.0f, 0.5f * (texW - width)), 0, width, 0);
    ribbons->add(rect, data->m_points, data->m_count, 255, 255, 255, uint8_t(std::clamp(alpha, 0, 255)));
}
