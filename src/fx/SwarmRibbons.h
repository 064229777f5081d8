// Textured strips that the game hands in anew every frame as polylines (the avatar's and the
// monsters' tails, lightning bolts, dart trails). Each polyline becomes a band of constant width
// whose texture runs along it by distance. All strips of one renderer reach the platform
// renderer in one call, through the texture object itself, so they draw without a GL name in
// game code, batch, survive a lost context and show in recordings (docs/strips.md).
// Does not decide what to draw: callers submit their strips before the frame is drawn.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"

namespace platform {
class Texture;
}

class SwarmRibbons : public platform::Node {
public:
    // Vertex room of one frame: two vertices per submitted point.
    static constexpr int kMaxVertices = 16384;
    // Strips of one frame. The avatar's three tails plus the tails of every monster a busy stage
    // holds (about 90) fit with room to spare.
    static constexpr int kMaxStrips = 128;

    // Autoreleased. The texture is retained for the renderer's life (null draws untextured);
    // its pixel size maps strip rectangles to texture coordinates.
    static SwarmRibbons* create(platform::Texture* texture);
    ~SwarmRibbons() override;

    // Additive strips blend with (source alpha, one); otherwise with normal blending.
    void setAddictive(bool on) { m_additive = on; }
    bool isAddictive() const { return m_additive; }
    void setTexture(platform::Texture* texture);
    platform::Texture* getTexture() const { return m_texture; }

    // One strip for this frame: points in display units, all of one colour. rect is in texture
    // pixels: its width is the strip's full width and its x range the texture's u range, its y
    // the v at the first point. A strip that does not fit (strip count or vertex room) is
    // refused with one log line; one of fewer than two points has no direction and is skipped.
    void add(const platform::Rect& rect, const b2Vec2* points, int count, uint8_t red, uint8_t green,
             uint8_t blue, uint8_t alpha);
    // The same with one colour per point.
    void add(const platform::Rect& rect, const b2Vec2* points, const platform::Color4B* colours, int count);

    // Side points and segment lengths of a polyline for half width h (scratch of add()).
    void calculatePoints(const b2Vec2* points, int n, float h);
    const b2Vec2& leftPoint(int i) const { return m_left[i]; }
    const b2Vec2& rightPoint(int i) const { return m_right[i]; }
    float segmentLength(int i) const { return m_segmentLength[i]; }

    // What is waiting to be drawn this frame.
    int getStripCount() const { return m_stripCount; }
    int getVertexTotal() const { return m_vertexTotal; }
    // Vertices in the renderer's own space (display units × content scale), as submitted.
    const platform::Vertex* vertices() const { return m_vertices.data(); }
    const uint16_t* stripLengths() const { return m_stripLengths.data(); }

    // Draws this frame's strips in one renderer call and forgets them: strips show for one
    // frame only.
    void render(platform::Renderer& renderer, const platform::AffineTransform& world) override;

protected:
    SwarmRibbons();
    bool initWithTexture(platform::Texture* texture);

private:
    // Strips left from a frame in which the renderer was not drawn (hidden, off stage) are
    // dropped before the first strip of a new frame, so they neither pile up nor show late.
    void dropStaleStrips();
    bool room(int count);
    void emit(const platform::Rect& rect, int count, const b2Vec2* points, const platform::Color4B* colours,
              platform::Color4B single);

    platform::Texture* m_texture = nullptr;
    bool m_additive = false;
    std::vector<platform::Vertex> m_vertices;
    std::vector<uint16_t> m_stripLengths;
    int m_vertexTotal = 0;
    int m_stripCount = 0;
    std::vector<b2Vec2> m_left, m_right;
    std::vector<float> m_segmentLength;
    unsigned long m_frame = 0;
};
