// A picture to draw into: a framebuffer object with an RGBA colour texture. Serves as the
// headless surface and as the renderer's cross-fade slots. Without non-power-of-two support the
// texture is padded to powers of two and only the lower-left width x height is drawn.
// Does not choose what is drawn into it, and needs the context it was made in to be current.
#pragma once

#include "platform/gl/GLExtensions.h"

namespace platform {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget() { destroy(); }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False (one logged line) when the extension is missing or the framebuffer is incomplete.
    bool create(const GLExtensions& extensions, int width, int height);
    // Frees the GL objects (the context must be current).
    void destroy();
    // Forgets the GL objects without freeing them: their context is already gone.
    void abandon();

    bool isValid() const { return m_framebuffer != 0; }
    GLuint framebuffer() const { return m_framebuffer; }
    GLuint texture() const { return m_texture; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The texture's own size (padded when the driver needs powers of two).
    int textureWidth() const { return m_textureWidth; }
    int textureHeight() const { return m_textureHeight; }

private:
    const GLExtensions* m_extensions = nullptr;
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    int m_width = 0, m_height = 0;
    int m_textureWidth = 0, m_textureHeight = 0;
};

// The smallest power of two not below n (n >= 1).
int nextPowerOfTwo(int n);

}  // namespace platform
