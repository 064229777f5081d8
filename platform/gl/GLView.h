// The process's GL view: the surface the host draws through (its GLContext) and the GLRenderer
// on it, attached to the director. Its existence tells a first surface from a recreated one.
// Does not create a context or a window (the host does) and does not run frames.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/gl/GLContext.h"
#include "platform/gl/GLRenderer.h"

namespace platform {

class GLView {
public:
    // --- host side ---------------------------------------------------------------------------
    // The context of the surface the host has just created or recreated: current, alive for as
    // long as it is set, not owned. The host sets it before each surface call (nativeInit).
    static void setHostContext(GLContext* context);
    static GLContext* getHostContext();

    // --- game side (nativeInit) --------------------------------------------------------------
    // The attached view; null before the first surface and after detach().
    static GLView* shared();
    // First surface: a view of widthPx x heightPx pixels (also the director's surface size) on
    // the host's context, its renderer handed to the director. The attached view when there is
    // one already; null (one logged line) when the host set no context.
    static GLView* attach(int widthPx, int heightPx);
    // Forgets the view: the director loses its renderer and the renderer is destroyed (the
    // context, if it still exists, must be current). Process end and tests.
    static void detach();

    // Surface recreated: the renderer follows the host's context (the old GL names died with the
    // old one), every texture is decoded and uploaded again, and the reload listeners run.
    // Answers how many textures were uploaded.
    size_t reloadTextures();
    // The platform's default GL state (normal blending, texturing, the three client arrays) set
    // again now; every frame starts from the renderer's baseline anyway.
    void restoreDefaults();

    GLRenderer& getRenderer() { return *m_renderer; }
    GLContext& getContext() { return *m_context; }
    int getFrameWidth() const { return m_frameWidth; }
    int getFrameHeight() const { return m_frameHeight; }

    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

private:
    GLView(GLContext& context, int widthPx, int heightPx);

    GLContext* m_context;
    std::unique_ptr<GLRenderer> m_renderer;
    int m_frameWidth;
    int m_frameHeight;
};

}  // namespace platform
