// The headless way to a GLES 1.1 context: EGL on Mesa's surfaceless platform (no X, no window,
// no environment variable needed). Surfaceless has no default framebuffer, so the surface is a
// framebuffer object of the requested size. Does not show anything: read the pixels back.
#pragma once

#include <memory>

#include "platform/gl/GLContext.h"
#include "platform/gl/OffscreenTarget.h"

namespace platform {

class EglSurfacelessContext : public GLContext {
public:
    // Null (one logged line naming the step that failed) when EGL surfaceless, a GLES 1
    // context or framebuffer objects cannot be had.
    static std::unique_ptr<EglSurfacelessContext> create(int width, int height);
    ~EglSurfacelessContext() override;

    KIND kind() const override { return KIND::HEADLESS; }
    bool makeCurrent() override;
    void present() override;
    void* procAddress(const char* name) const override;
    GLuint surfaceFramebuffer() const override { return m_surface.framebuffer(); }

    // GL_RENDERER of the context, for diagnostics ("llvmpipe ...").
    const char* rendererName() const;

private:
    EglSurfacelessContext() = default;
    bool init(int width, int height);

    void* m_display = nullptr;  // EGLDisplay
    void* m_context = nullptr;  // EGLContext
    OffscreenTarget m_surface;
};

}  // namespace platform
