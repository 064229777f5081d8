// What the render benchmarks share: a renderer that only takes the quads over (as a GL backend
// must, at least by copying them), and a headless GL context pinned to the software rasteriser.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gl/EglSurfacelessContext.h"
#include "platform/render/Renderer.h"

namespace platform::bench {

class CopyingRenderer : public Renderer {
public:
    void drawQuads(Texture*, BlendFunc, const Quad* quads, size_t count) override {
        if (m_copy.size() < count) m_copy.resize(count);
        std::memcpy(m_copy.data(), quads, count * sizeof(Quad));
        ++m_stats.drawCalls;
        m_stats.spritesDrawn += static_cast<unsigned>(count);
    }
    // The GL backend puts the offset on its model-view matrix and reads the quads as they are.
    void drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                             Vec2) override {
        drawQuads(texture, blend, quads, count);
    }
    void drawCustom(Node&, const AffineTransform&) override { ++m_stats.drawCalls; }
    const std::vector<Quad>& copy() const { return m_copy; }

private:
    std::vector<Quad> m_copy;
};

inline std::unique_ptr<EglSurfacelessContext> headlessContext(int width, int height) {
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return EglSurfacelessContext::create(width, height);
}

}  // namespace platform::bench
