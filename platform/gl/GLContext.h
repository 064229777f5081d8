// One way of getting an OpenGL ES 1.1 context and a surface to draw on. Each way lives in its
// own file (EglSurfacelessContext: headless; SdlWindowContext: a desktop window); create()
// picks one. A context does not draw and does not know the scene graph.
#pragma once

#include <memory>

#include "platform/gl/GLExtensions.h"

namespace platform {

class GLContext {
public:
    enum class KIND { HEADLESS, WINDOW };

    struct Settings {
        // The surface in pixels, portrait as a phone's surface is.
        int width = 480;
        int height = 854;
        // Ask for a window; without a display the headless way is taken instead.
        bool window = false;
        const char* title = "Morvalind";
        bool vsync = true;
    };

    // A window when asked for and possible, else headless; null (one logged line) when
    // neither way gives a GLES 1 context.
    static std::unique_ptr<GLContext> create(const Settings& settings);

    virtual ~GLContext() = default;
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    virtual KIND kind() const = 0;
    virtual bool makeCurrent() = 0;
    // Shows what was drawn since the last call (a window swaps; headless finishes the work).
    virtual void present() = 0;
    virtual void* procAddress(const char* name) const = 0;

    // Where the surface is drawn: a framebuffer name (0 = the default one) and the rectangle
    // of it that the surface covers, in pixels from the lower left.
    virtual GLuint surfaceFramebuffer() const = 0;
    virtual void surfaceViewport(int* x, int* y, int* width, int* height) const;

    int surfaceWidth() const { return m_width; }
    int surfaceHeight() const { return m_height; }
    const GLExtensions& extensions() const { return m_extensions; }

protected:
    GLContext() = default;
    int m_width = 0;
    int m_height = 0;
    GLExtensions m_extensions;
};

}  // namespace platform
