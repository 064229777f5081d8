/*
 * Tries the window when asked for and falls through to the headless way when that fails.
 */
#include "platform/gl/GLContext.h"

#include "platform/core/Log.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/SdlWindowContext.h"

namespace platform {

std::unique_ptr<GLContext> GLContext::create(const Settings& settings) {
    if (settings.window) {
        if (auto window = SdlWindowContext::create(settings)) return window;
    }
    if (auto headless = EglSurfacelessContext::create(settings.width, settings.height)) return headless;
    logLine("GL: no OpenGL ES 1.1 context: %sEGL surfaceless failed\n",
            settings.window ? "no SDL window and " : "");
    return nullptr;
}

// Describes a surface that fills its framebuffer; a context whose surface covers only a part of it
// has to override this.
void GLContext::surfaceViewport(int* x, int* y, int* width, int* height) const {
    *x = 0;
    *y = 0;
    *width = m_width;
    *height = m_height;
}

}  // namespace platform
