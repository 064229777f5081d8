/*
 * Turns polylines into textured triangle strips, collects them in one vertex array and draws them
 * together. add asks room for space, then emit has calculatePoints find the band's two edges and
 * appends a pair of vertices per point. render moves the vertices into scene space, draws them and
 * resets the counts. Submitting and drawing have to happen under the same frame number, since a
 * change of it discards whatever is waiting.
 */
#include "src/fx/SwarmRibbons.h"

#include <cmath>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "src/app/ZoruGlobal.h"

using platform::Color4B;
using platform::Rect;
using platform::Vertex;

namespace {
// One strip's points: each takes two vertices.
constexpr int kMaxPoints = SwarmRibbons::kMaxVertices / 2;
}  // namespace

SwarmRibbons* SwarmRibbons::create(platform::Texture* texture) {
    auto* ribbons = new SwarmRibbons();
    ribbons->initWithTexture(texture);
    ribbons->autorelease();
    return ribbons;
}

SwarmRibbons::SwarmRibbons() = default;

SwarmRibbons::~SwarmRibbons() {
    if (m_texture) m_texture->release();
}

bool SwarmRibbons::initWithTexture(platform::Texture* texture) {
    // Sized once: a frame's strips never allocate.
    m_vertices.resize(kMaxVertices);
    m_stripLengths.resize(kMaxStrips);
    m_left.resize(kMaxPoints);
    m_right.resize(kMaxPoints);
    m_segmentLength.resize(kMaxPoints);
    setTexture(texture);
    return true;
}

void SwarmRibbons::setTexture(platform::Texture* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

// Writes scratch arrays that the next strip overwrites; outside 2 to 8192 points it returns and
// leaves their old contents.
void SwarmRibbons::calculatePoints(const b2Vec2* points, int n, float h) {
    if (!points || n < 2 || n > kMaxPoints) return;
    auto unit = [](b2Vec2 v) {
        const float length = v.Length();
        // Coinciding points give a zero direction instead of a division by zero.
        return length > 0 ? b2Vec2(v.x / length, v.y / length) : b2Vec2(0, 0);
    };
    for (int i = 0; i < n; ++i) {
        b2Vec2 d;
        if (i == 0) {
            d = unit(points[1] - points[0]);
        } else if (i == n - 1) {
            d = unit(points[n - 1] - points[n - 2]);
        } else {
            // The bisector keeps the band's width where the line bends.
            d = unit(unit(points[i] - points[i - 1]) + unit(points[i + 1] - points[i]));
        }
        // This is d turned by a quarter turn and scaled to h: for d (1, 0) and h 5 it is (0, -5).
        // Where the line doubles straight back on itself d is zero, and the band pinches to the
        // point.
        const b2Vec2 side(h * d.y, -h * d.x);
        m_left[i] = points[i] + side;
        m_right[i] = points[i] - side;
        m_segmentLength[i] = i == 0 ? 0.0f : (points[i] - points[i - 1]).Length();
    }
}

void SwarmRibbons::dropStaleStrips() {
    const unsigned long frame = platform::Director::instance().getTotalFrames();
    if (frame != m_frame) {
        m_frame = frame;
        m_stripCount = 0;
        m_vertexTotal = 0;
    }
}

bool SwarmRibbons::room(int count) {
    if (count < 2) return false;
    // Done before the limits are tested, so that they count this frame's strips only.
    dropStaleStrips();
    if (m_stripCount >= kMaxStrips) {
        platform::logLine("too many ribbons!: %d\n", m_stripCount);
        return false;
    }
    // Testing count by itself first keeps 2 * count from overflowing. With 16000 vertices in use,
    // 192 points fit exactly and 193 are refused.
    if (count > kMaxPoints || m_vertexTotal + 2 * count > kMaxVertices) {
        platform::logLine("too many ribbon vertices!: %d + %d\n", m_vertexTotal, 2 * count);
        return false;
    }
    return true;
}

void SwarmRibbons::emit(const Rect& rect, int count, const b2Vec2* points, const Color4B* colours,
                        Color4B single) {
    const float s = ZoruGlobal::m_contentScaleFactor;
    // Divided by s because the edges are multiplied by s below: width 32 at s 2 gives h 8, which
    // ends up as 16 pixels on each side.
    calculatePoints(points, count, rect.size.width * 0.5f / s);
    const float texW = m_texture ? float(m_texture->getPixelsWide()) : 1.0f;
    const float texH = m_texture ? float(m_texture->getPixelsHigh()) : 1.0f;
    const float uLeft = texW > 0 ? rect.origin.x / texW : 0.0f;
    const float uRight = texW > 0 ? (rect.origin.x + rect.size.width) / texW : 0.0f;
    Vertex* out = &m_vertices[m_vertexTotal];
    float along = 0;
    for (int i = 0; i < count; ++i) {
        // With s 2 and a texture 64 pixels high, a point 10 units along adds 20 / 64 = 0.3125 to
        // v; a long strip goes past 1.
        along += m_segmentLength[i];
        // The texture runs along the strip by distance, in texture pixels.
        const float v = texH > 0 ? (rect.origin.y + s * along) / texH : 0.0f;
        const Color4B colour = colours ? colours[i] : single;
        *out++ = {m_left[i].x * s, m_left[i].y * s, colour, uLeft, v};
        *out++ = {m_right[i].x * s, m_right[i].y * s, colour, uRight, v};
    }
    // At most 16384, so it fits into 16 bits.
    m_stripLengths[m_stripCount++] = static_cast<uint16_t>(2 * count);
    m_vertexTotal += 2 * count;
}

void SwarmRibbons::add(const Rect& rect, const b2Vec2* points, int count, uint8_t red, uint8_t green,
                       uint8_t blue, uint8_t alpha) {
    // room is asked last, so null points are skipped without a log line.
    if (!points || !room(count)) return;
    emit(rect, count, points, nullptr, Color4B{red, green, blue, alpha});
}

void SwarmRibbons::add(const Rect& rect, const b2Vec2* points, const Color4B* colours, int count) {
    if (!points || !colours || !room(count)) return;
    emit(rect, count, points, colours, Color4B{});
}

void SwarmRibbons::render(platform::Renderer& renderer, const platform::AffineTransform& world) {
    dropStaleStrips();
    if (m_stripCount > 0) {
        // Into scene points in place: the strips are spent once drawn.
        for (int i = 0; i < m_vertexTotal; ++i) {
            Vertex& v = m_vertices[i];
            // Both are saved first, since the second row still needs the old x after v.x is
            // overwritten.
            const float x = v.x, y = v.y;
            v.x = world.a * x + world.c * y + world.tx;
            v.y = world.b * x + world.d * y + world.ty;
        }
        renderer.drawTriangleStrips(
            m_texture, m_additive ? platform::BlendFunc::additive() : platform::BlendFunc::normal(),
            m_vertices.data(), m_stripLengths.data(), size_t(m_stripCount));
    }
    // The vertices have been transformed in place, so keeping them for another draw would
    // transform them twice.
    m_stripCount = 0;
    m_vertexTotal = 0;
}
