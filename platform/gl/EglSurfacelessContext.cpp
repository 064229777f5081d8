/*
 * Sets up a GLES 1 context without a window and gives it a framebuffer object to draw on. init()
 * goes from display to context, extensions and surface, each step needing the one before it. When
 * a step fails, create() drops the object and the destructor undoes what was reached, judging by
 * m_display and m_context.
 */
#include "platform/gl/EglSurfacelessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Contexts share the one surfaceless display; it is terminated when the last context goes.
int g_liveContexts = 0;

void* lookup(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

bool clientHasExtension(const char* name) {
    // Asked without a display, this lists the client extensions; it is null where EGL does not
    // support such a query.
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!all) return false;
    size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
        // Accepts whole words only, so a longer extension name that contains this one does not
        // match. at[-1] is read only when at is not the start of the string.
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

EGLDisplay surfacelessDisplay() {
    if (!clientHasExtension("EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    // The extension's entry point is tried first, then the EGL 1.5 one. Their attribute lists have
    // different element types, hence the two pointer types; both get a null list.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    auto getPlatformDisplay15 =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(eglGetProcAddress("eglGetPlatformDisplay"));
    if (getPlatformDisplay15)
        return getPlatformDisplay15(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EglSurfacelessContext> EglSurfacelessContext::create(int width, int height) {
    // make_unique cannot reach the private constructor, so the object is created with new.
    std::unique_ptr<EglSurfacelessContext> context(new EglSurfacelessContext());
    if (!context->init(width, height)) return nullptr;
    return context;
}

bool EglSurfacelessContext::init(int width, int height) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        logLine("EGL: no surfaceless platform display\n");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        logLine("EGL: eglInitialize failed (0x%x)\n", eglGetError());
        return false;
    }
    // Set only after eglInitialize() succeeded, because the destructor takes a null display to
    // mean that there is nothing to undo.
    m_display = display;
    ++g_liveContexts;  // from here on the destructor balances it
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logLine("EGL: OpenGL ES API not available (0x%x)\n", eglGetError());
        return false;
    }

    // The surface type is 0 because its default asks for window support, which would rule out
    // configs that have none.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE,
                                       8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0) {
        // Drivers with configless contexts still give a GLES 1 context without a config.
        config = nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logLine("EGL: no GLES 1 context (0x%x)\n", eglGetError());
        return false;
    }
    m_context = context;
    if (!makeCurrent()) return false;

    m_width = width;
    m_height = height;
    // Reads the extension string of the current context, so it has to follow makeCurrent().
    m_extensions.load(lookup);
    if (!m_extensions.framebufferObject) {
        logLine("EGL: GL_OES_framebuffer_object missing, surfaceless needs it for a surface\n");
        return false;
    }
    if (!m_surface.create(m_extensions, width, height)) return false;
    m_extensions.bindFramebuffer(GL_FRAMEBUFFER_OES, m_surface.framebuffer());
    glViewport(0, 0, width, height);
    return true;
}

EglSurfacelessContext::~EglSurfacelessContext() {
    if (!m_display) return;
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    if (m_context) {
        // The surface's GL names belong to this context, so it must be current while they are
        // deleted. It is then unbound, since EGL puts off destroying a context that is still
        // current.
        makeCurrent();
        m_surface.destroy();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(m_context));
    }
    // Also reached when init() failed after its increment. With two contexts alive, the first to
    // go leaves the count at 1 and the display stays up for the other.
    if (--g_liveContexts == 0) eglTerminate(display);
}

bool EglSurfacelessContext::makeCurrent() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(m_context))) {
        logLine("EGL: eglMakeCurrent failed (0x%x)\n", eglGetError());
        return false;
    }
    return true;
}

// There is no buffer to swap, so this waits until the drawing has been carried out.
void EglSurfacelessContext::present() { glFinish(); }

void* EglSurfacelessContext::procAddress(const char* name) const { return lookup(name); }

const char* EglSurfacelessContext::rendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString() gives null when no context is current; the empty string spares callers that
    // check.
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace platform
