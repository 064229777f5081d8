// The windowed way to a GLES 1.1 context: an SDL2 window with an ES 1.1 context. The surface
// keeps its own pixel size whatever the window's: it is drawn into a framebuffer object and
// present() shows it letterboxed in the window, turned by the quarter turns the host asks for.
// Does not handle events or decide the turn: the host does.
#pragma once

#include <memory>

#include "platform/gl/GLContext.h"
#include "platform/gl/OffscreenTarget.h"

struct SDL_Window;

namespace platform {

class SdlWindowContext : public GLContext {
public:
    // Null (one logged line) when there is no display or no GLES 1.1 context.
    static std::unique_ptr<SdlWindowContext> create(const Settings& settings);
    ~SdlWindowContext() override;

    KIND kind() const override { return KIND::WINDOW; }
    bool makeCurrent() override;
    void present() override;
    void* procAddress(const char* name) const override;
    GLuint surfaceFramebuffer() const override { return m_surface.framebuffer(); }
    void surfaceViewport(int* x, int* y, int* width, int* height) const override;

    SDL_Window* window() const { return m_window; }
    // Clockwise quarter turns (0-3) of the surface as shown in the window.
    void setPresentTurn(int quarterTurns) { m_turn = ((quarterTurns % 4) + 4) % 4; }
    int presentTurn() const { return m_turn; }
    // A window position (SDL's window coordinates, origin top-left) to surface pixels (origin
    // top-left, y down). False when the position lies outside the shown picture.
    bool windowToSurface(float windowX, float windowY, float* surfaceX, float* surfaceY) const;

private:
    SdlWindowContext() = default;
    bool init(const Settings& settings);
    // Where the turned surface sits in the window's drawable, in pixels from the lower left.
    void pictureRect(int* x, int* y, int* width, int* height) const;

    SDL_Window* m_window = nullptr;
    void* m_glContext = nullptr;  // SDL_GLContext
    bool m_videoStarted = false;
    int m_turn = 0;
    // Invalid when the driver has no framebuffer objects: the surface is then the window's
    // default framebuffer, letterboxed, and cannot be turned.
    OffscreenTarget m_surface;
};

}  // namespace platform
