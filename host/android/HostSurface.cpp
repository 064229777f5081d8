/*
 * Holds the single GL context the JNI host draws through, together with a flag telling whether it
 * was created here or adopted from the calling thread. Callers get a plain pointer that stays
 * owned here and dies at loseSurface or at the next adoption.
 */
#include "host/android/HostSurface.h"

#include <EGL/egl.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLContext.h"

namespace host {

namespace {

void* lookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// A context someone else made and shows (the Java side swaps buffers after each frame).
class AdoptedContext : public platform::GLContext {
public:
    // Must run while the context is current: the handles that makeCurrent later rebinds are read
    // from the calling thread.
    AdoptedContext(int width, int height)
        : m_display(eglGetCurrentDisplay()),
          m_draw(eglGetCurrentSurface(EGL_DRAW)),
          m_read(eglGetCurrentSurface(EGL_READ)),
          m_context(eglGetCurrentContext()) {
        m_width = width;
        m_height = height;
        m_extensions.load(lookup);
    }
    KIND kind() const override { return KIND::WINDOW; }
    bool makeCurrent() override { return eglMakeCurrent(m_display, m_draw, m_read, m_context) == EGL_TRUE; }
    void present() override {}
    void* procAddress(const char* name) const override { return lookup(name); }
    GLuint surfaceFramebuffer() const override { return 0; }

private:
    EGLDisplay m_display;
    EGLSurface m_draw;
    EGLSurface m_read;
    EGLContext m_context;
};

std::unique_ptr<platform::GLContext> g_surface;
bool g_own = false;

}  // namespace

platform::GLContext* acquireSurface(int width, int height) {
    // Tested before the current context, since our own may be the current one and would otherwise
    // be wrapped as adopted.
    if (g_surface && g_own) return g_surface.get();
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        g_surface = std::make_unique<AdoptedContext>(width, height);
        g_own = false;
        return g_surface.get();
    }
    g_surface = platform::EglSurfacelessContext::create(width, height);
    g_own = g_surface != nullptr;
    if (!g_surface) platform::logLine("JNI host: no GL context is current and EGL surfaceless failed\n");
    return g_surface.get();
}

void loseSurface() {
    // AdoptedContext has no destructor, so dropping it leaves the EGL objects alone.
    g_surface.reset();
    g_own = false;
}

bool ownsSurface() {
    return g_own;
}

}  // namespace host
