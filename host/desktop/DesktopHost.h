// The phone emulator around the game: a GL surface (portrait window or headless), the emulated
// phone's tilt and touches, background and foreground, recording and replay, screenshots and
// frame pacing, and the game's start through nativeInit. Holds no game rules.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/desktop/FramePacer.h"
#include "host/desktop/InputLog.h"
#include "host/desktop/Options.h"
#include "host/desktop/Posture.h"

union SDL_Event;

namespace platform {
class GLContext;
class SdlWindowContext;
}  // namespace platform

namespace autoplay {
class Bot;
}

namespace host {

class DesktopHost {
public:
    explicit DesktopHost(t_options options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The whole run: 0 when it ended normally, 1 when it could not start (no assets, no GL
    // context, an unreadable replay).
    int run();

    // Asks the loop to stop after the current frame (SIGINT, SIGTERM).
    static void requestStop();

private:
    bool setUp();
    void tearDown();
    // The settings a run repeats by: flags first, then the replay's header, then defaults.
    t_sessionHeader settleSession();
    bool makeContext();
    void frame();
    // The lifecycle faults asked for on the command line, due at the start of this frame.
    void injectLifecycle();
    void reportResidentMemory();

    // Everything the game is fed goes through here, so recording sees exactly what it got.
    void feed(const t_inputEvent& event);
    void recreateSurface();
    void pollWindow();
    void handleWindowEvent(const SDL_Event& event);
    // A mouse position to view points; false outside the shown surface.
    bool toView(float windowX, float windowY, float* x, float* y) const;
    void fingerDown(int finger, int button, float windowX, float windowY);
    void fingersMoved(float windowX, float windowY);
    void fingerUp(int finger, float windowX, float windowY);
    // Feeds the posture's sample (recorded like any input).
    void setPosture(POSTURE posture);
    // The window shows the surface as a phone in this posture does.
    void turnWindow(POSTURE posture);
    void screenshot(const std::string& path);
    std::string shotPath(const char* stem) const;

    t_options m_options;
    t_sessionHeader m_session;
    std::optional<InputReplay> m_replay;
    InputRecorder m_recorder;

    std::unique_ptr<platform::GLContext> m_context;
    // The same object as m_context when the surface is a window.
    platform::SdlWindowContext* m_window = nullptr;
    bool m_headless = false;
    FramePacer m_pacer{false};

    long m_frame = 0;
    // The host's frame clock: seconds the game has been stepped by (the sum of every frame's dt).
    double m_clock = 0;
    std::unique_ptr<autoplay::Bot> m_autoplay;
    bool m_quit = false;
    bool m_tornDown = false;
    bool m_background = false;
    // The background came from --background-every: the next frame brings the app back.
    bool m_injectedBackground = false;
    bool m_screenshotAsked = false;
    // Screenshots asked for and those that could not be written: any failure fails the run.
    long m_shotsAsked = 0;
    long m_shotsFailed = 0;
    POSTURE m_posture = POSTURE::UPRIGHT;
    t_tilt m_tilt;
    // The SDL mouse button holding each finger down (0: up). Finger 0 is the left button,
    // finger 1 the right button or Shift+left.
    int m_buttonOf[2] = {0, 0};
    // Each finger's last position in view points, for a release outside the picture.
    float m_lastX[2] = {0, 0}, m_lastY[2] = {0, 0};
};

}  // namespace host
