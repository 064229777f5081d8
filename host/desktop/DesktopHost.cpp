/*
 * Runs the game on a desktop: it settles the session's size, seed and language, builds a GL
 * context (a window, or surfaceless when there is no display), starts the game module and steps it
 * frame by frame. Mouse, keys, replayed events, injected lifecycle events and the bot's touches
 * all pass through feed(), which stamps them with the frame and clock, records them and hands them
 * to the game. The frame counter and the summed frame time are the shared timeline that makes a
 * recording line up with its replay. The context must exist before the game starts and outlive its
 * release, so setUp() and tearDown() keep a strict order.
 */
#include "host/desktop/DesktopHost.h"

#include <SDL.h>
#include <unistd.h>  // access, sysconf

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "host/autoplay/Bot.h"
#include "host/common/HostLifetime.h"
#include "host/desktop/Locale.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLView.h"
#include "platform/gl/SdlWindowContext.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"

#ifndef MORVALIND_DEFAULT_ASSET_DIR
// A relative default is resolved against the current directory in setUp(), so the program finds
// its bundle only when started from the right folder, unless the build defines another path or
// --assets is given.
#define MORVALIND_DEFAULT_ASSET_DIR "assets"
#endif

namespace host {

namespace {

// Atomic, so a stop asked for on another thread is seen by the loop in run(). It belongs to the
// process, not to one host, and nothing here sets it back to false.
std::atomic<bool> g_stop{false};

// A variable that is set but empty counts as no display.
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

DesktopHost::DesktopHost(t_options options) : m_options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    tearDown();
}

// Raises the flag and returns at once. The frame in progress still finishes, and the teardown
// happens on the thread that called run().
void DesktopHost::requestStop() {
    g_stop = true;
}

// Returns 0 after a full run and 1 when setup fails or a screenshot could not be written, so a
// script can rely on the exit status.
int DesktopHost::run() {
    if (!setUp()) {
        tearDown();
        return 1;
    }
    // A frame count from the options wins over the replay's own end, and -1 means no end. With
    // frames at 600 the loop leaves when m_frame reaches 600, so the last frame run is number 599.
    const long endFrame = m_options.frames > 0 ? m_options.frames : m_replay ? m_replay->stopFrame() : -1;
    m_pacer.reset();
    while (!m_quit && !g_stop && (endFrame < 0 || m_frame < endFrame)) frame();
    tearDown();
    if (m_shotsFailed > 0) {
        std::fprintf(stderr, "morvalind: %ld of %ld screenshots could not be written\n", m_shotsFailed,
                     m_shotsAsked);
        return 1;
    }
    return 0;
}

// Builds the settings in layers: the recorded header or the defaults first, then the command line
// on top, then the clock or the environment for what is still open. m_replay must be loaded before
// this is called.
t_sessionHeader DesktopHost::settleSession() {
    t_sessionHeader session = m_replay ? m_replay->header() : t_sessionHeader{};
    // Width and height come as a pair: the width alone is tested, so whoever fills the options
    // must set both.
    if (m_options.surfaceWidth) {
        session.surfaceWidth = *m_options.surfaceWidth;
        session.surfaceHeight = *m_options.surfaceHeight;
    }
    if (m_options.seed) session.seed = m_options.seed;
    // A recording must be repeatable, so it never runs on the clock.
    if (!session.seed && !m_options.recordFile.empty()) session.seed = static_cast<long>(std::time(nullptr));
    if (m_options.language)
        session.language = *m_options.language;
    else if (!m_replay)
        session.language = languageFromEnvironment();
    // The option can turn tablet mode on but not off: a session recorded as a tablet stays one.
    if (m_options.tablet) session.tablet = true;
    // Compared after the overrides, so an option that repeats the recorded value raises no
    // message. A difference is logged and the replay still goes ahead.
    if (m_replay) {
        const t_sessionHeader& recorded = m_replay->header();
        if (session.surfaceWidth != recorded.surfaceWidth ||
            session.surfaceHeight != recorded.surfaceHeight || session.seed != recorded.seed ||
            session.language != recorded.language || session.tablet != recorded.tablet)
            platform::logLine(
                "replay: the command line overrides the recorded settings; it may not repeat\n");
        if (!session.seed) platform::logLine("replay: the recording has no seed; it may not repeat\n");
    }
    return session;
}

// Stops at the first failure and may leave things half built; run() then calls tearDown(), which
// copes with whatever exists. The cheap checks of files and folders come before any context or
// game is created.
bool DesktopHost::setUp() {
    // Has to be in the environment before SDL opens its audio. The last argument replaces a driver
    // the user may have set.
    if (m_options.mute) setenv("SDL_AUDIODRIVER", "dummy", 1);

    if (!m_options.replayFile.empty()) {
        std::string error;
        std::optional<t_session> session = loadSession(m_options.replayFile, error);
        if (!session) {
            std::fprintf(stderr, "morvalind: replay: %s\n", error.c_str());
            return false;
        }
        m_replay.emplace(std::move(*session));
    }
    m_session = settleSession();

    std::string assets = m_options.assetDir.empty() ? MORVALIND_DEFAULT_ASSET_DIR : m_options.assetDir;
    // Taking an error code keeps the filesystem calls from throwing. Its value is not read,
    // because the folder tests that follow give the answer.
    std::error_code ignored;
    if (!std::filesystem::is_directory(assets, ignored)) {
        std::fprintf(stderr,
                     "morvalind: no asset bundle at %s (build the 'assets' target or pass --assets DIR)\n",
                     assets.c_str());
        return false;
    }
    // Made absolute here, so a later change of the current directory cannot move the bundle.
    platform::FileUtils::instance().setAssetRoot(std::filesystem::absolute(assets, ignored).string());
    // Relative folders mean the current one, not the bundle.
    if (!m_options.saveDir.empty())
        platform::FileUtils::instance().setWritablePath(
            std::filesystem::absolute(m_options.saveDir, ignored).string());
    // Nothing the player earns could be kept: better not to start.
    const std::string saveFolder = platform::FileUtils::instance().getWritablePath();
    // Creating a file in a folder needs both write and search permission on it, hence the two
    // flags.
    if (!std::filesystem::is_directory(saveFolder, ignored) || access(saveFolder.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "morvalind: the save folder %s is not a writable folder\n", saveFolder.c_str());
        return false;
    }
    if (!m_options.outDir.empty()) {
        // A folder that already exists is no error, so the check after this call decides rather
        // than its result.
        std::filesystem::create_directories(m_options.outDir, ignored);
        if (!std::filesystem::is_directory(m_options.outDir, ignored)) {
            std::fprintf(stderr, "morvalind: --out %s is not a folder\n", m_options.outDir.c_str());
            return false;
        }
    }

    // What a phone's host knows before the game asks.
    if (m_session.language >= 0) DeviceUtil_setLanguageID(m_session.language);
    if (m_session.tablet) DeviceUtil_setDeviceType(0);
    // The seed is optional and tested for presence, so 0 is a valid seed. Both generators are
    // seeded before nativeInit(), so that anything drawn while the game starts repeats too.
    if (m_session.seed) {
        Util::setFixedSeed(*m_session.seed);
        srand48(*m_session.seed);
    }

    // Opened with the settled session, so the values really in use are what the recording is
    // given. It must come before the first feed(), or the opening posture sent at the end of setup
    // would be missing from the recording.
    if (!m_options.recordFile.empty() && !m_recorder.open(m_options.recordFile, m_session)) return false;

    if (!makeContext()) return false;

    // The desktop has no host activity: its calls are shown instead.
    setHostCallObserver([](const t_hostCall& call) {
        if (call.text.empty())
            platform::logLine("host: %s\n", call.method.c_str());
        else
            platform::logLine("host: %s %s %lld\n", call.method.c_str(), call.text.c_str(),
                              static_cast<long long>(call.number));
    });
    // The hooks and the host context go in before nativeInit(), which is where the game first
    // needs a surface.
    host::installSurfaceHooks();
    platform::GLView::setHostContext(m_context.get());
    nativeInit(m_session.surfaceWidth, m_session.surfaceHeight);
    // Whether the start worked is judged by what it left behind: a shared view and an app
    // delegate.
    if (!platform::GLView::shared() || !getAppDelegate()) {
        std::fprintf(stderr, "morvalind: the game did not start\n");
        return false;
    }

    if (m_replay && (m_options.backgroundEvery > 0 || m_options.loseContextEvery > 0))
        platform::logLine(
            "replay: the recording brings its own background and surface events; "
            "--background-every and --lose-context-every stay off\n");

    if (m_options.autoplay) {
        if (m_replay) {
            platform::logLine("autoplay: a replay brings its own input; the bot stays off\n");
        } else {
            // The bot's touches go through feed() like a hand's, so a recording of it replays.
            m_autoplay = std::make_unique<autoplay::Bot>(
                [this](const autoplay::t_botTouch& t) {
                    // One touch makes one event, taken as a press until the phase says otherwise.
                    // The frame number is read when the bot calls, not when the callback is made.
                    t_inputEvent event{m_frame, INPUT_KIND::BEGAN, {{t.id, t.x, t.y}}};
                    if (t.phase == autoplay::TOUCH_MOVED) event.kind = INPUT_KIND::MOVED;
                    if (t.phase == autoplay::TOUCH_ENDED) event.kind = INPUT_KIND::ENDED;
                    feed(event);
                },
                m_session.seed ? *m_session.seed : static_cast<long>(std::time(nullptr)));
        }
    }

    // Upright from the first frame. A replay brings its own tilt; until its first, upright too.
    if (m_replay)
        m_tilt = postureSample(POSTURE::UPRIGHT);
    else
        setPosture(POSTURE::UPRIGHT);
    return true;
}

// Called at setup and again for each recreated surface. It starts from the headless option every
// time and falls back from window to surfaceless; false means that neither could be made.
bool DesktopHost::makeContext() {
    const int width = m_session.surfaceWidth, height = m_session.surfaceHeight;
    m_headless = m_options.headless;
    if (!m_headless && !haveDisplay()) {
        platform::logLine("no display (neither DISPLAY nor WAYLAND_DISPLAY): running headless\n");
        m_headless = true;
    }
    m_window = nullptr;
    if (!m_headless) {
        platform::GLContext::Settings settings;
        settings.width = width;
        settings.height = height;
        settings.window = true;
        settings.vsync = true;
        if (auto window = platform::SdlWindowContext::create(settings)) {
            m_window = window.get();
            m_context = std::move(window);
            // A new window starts portrait: show it in the posture the phone is in.
            POSTURE posture = m_posture;
            // Pretends the phone is upright so that turnWindow() sees a change. For a sideways
            // phone and a new 480x800 window it then swaps the size to 800x480; with the old
            // posture left in place it would see sideways to sideways and keep the portrait shape.
            m_posture = POSTURE::UPRIGHT;
            turnWindow(posture);
            // Vsync paces to 60 only on a 60 Hz display; anything else gets the limiter.
            SDL_DisplayMode mode;
            // A negative index means SDL could not tell the display, and the first one is asked
            // instead. Rates of 59 to 61 pass as 60, since SDL gives a whole number and 59.94 Hz
            // may be reported as 59.
            int display = SDL_GetWindowDisplayIndex(m_window->window());
            bool sixty = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
                         mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
            // Read back because a driver may refuse the vsync asked for in the settings. On a 144
            // Hz display this is false, so the swap interval goes to 0 and the pacer does the
            // limiting.
            bool vsync = sixty && SDL_GL_GetSwapInterval() != 0;
            if (!vsync) SDL_GL_SetSwapInterval(0);
            m_pacer.setLimit(!vsync);
        } else {
            platform::logLine("no window: running headless\n");
            m_headless = true;
        }
    }
    if (m_headless) {
        m_context = platform::EglSurfacelessContext::create(width, height);
        if (!m_context) {
            std::fprintf(stderr, "morvalind: no OpenGL ES 1.1 context (EGL surfaceless failed)\n");
            return false;
        }
        // Without the realtime option a headless run goes as fast as it can. Its game time is
        // unaffected, as frame() then steps by a fixed amount.
        m_pacer.setLimit(m_options.realtime);
    }
    return true;
}

// Reached from run() and from the destructor, so the flag lets the work happen once. Each step
// also has to hold when setup stopped early and its object was never made.
void DesktopHost::tearDown() {
    if (m_tornDown) return;
    m_tornDown = true;
    if (m_recorder.isOpen()) m_recorder.close(m_frame);
    if (m_autoplay) {
        // The summary goes to standard output, apart from the error messages, and is flushed
        // before the release steps begin. The bot goes before the game it plays.
        std::printf("%s\n", m_autoplay->summary().c_str());
        std::fflush(stdout);
        m_autoplay.reset();
    }
    // The game and its caches are released while the context still exists, because their textures
    // are GL names that belong to it.
    host::releaseGame();
    setHostCallObserver({});
    // Detaching the view needs its context current. The view's pointer to the context is cleared
    // before the context is destroyed, and m_window goes too, since it only borrows the window
    // that m_context owns.
    if (m_context) m_context->makeCurrent();
    platform::GLView::detach();
    platform::GLView::setHostContext(nullptr);
    m_window = nullptr;
    m_context.reset();
    // The sound device closes before SDL_Quit() takes SDL down under it.
    platform::AudioPlayer::instance().shutdown();
    SDL_Quit();
}

// --- one frame --------------------------------------------------------------------------------

void DesktopHost::frame() {
    // Input is gathered before the main loop runs, so it acts in this same frame: window, then
    // replay, then injected events, then tilt, then the bot.
    if (m_window) pollWindow();
    if (m_replay)
        for (const t_inputEvent& event : m_replay->take(m_frame)) feed(event);
    injectLifecycle();
    // Delivered each frame even when unchanged, as a sensor keeps reporting while the phone is
    // still.
    platform::Accelerometer::instance().deliver(m_tilt.x, m_tilt.y, m_tilt.z);

    // A window goes through wait() even when vsync does the pacing, because the measured time is
    // needed for the step. A headless run without a limit skips it.
    const bool paced = m_pacer.isLimiting() || m_window;
    double measured = paced ? m_pacer.wait() : FramePacer::kFrameSeconds;
    // Live windows run on the clock; replays and headless runs step exactly 1/60 s a frame.
    float dt = (m_window && !m_replay) ? static_cast<float>(measured)
                                       : static_cast<float>(FramePacer::kFrameSeconds);
    // No finger reaches an app that is not on the screen.
    if (m_autoplay && !m_background) m_autoplay->beforeFrame(m_frame, m_clock);
    platform::Director::instance().mainLoop(dt);
    // Counted after the main loop, so input for frame N is stamped N while pictures are named by
    // frames completed: with a screenshot every 60, the first is frame-000060.png, taken after
    // frames 0 to 59.
    ++m_frame;
    // The clock adds up the steps given to the game, so touch times follow game time even when
    // frames run faster than real time.
    m_clock += dt;

    if (m_options.screenshotEvery > 0 && m_frame % m_options.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld.png", m_frame);
        screenshot((std::filesystem::path(m_options.outDir) / name).string());
    }
    // F12 sets a flag while events are polled; the picture waits until this frame has been drawn.
    if (m_screenshotAsked) {
        m_screenshotAsked = false;
        screenshot(shotPath("morvalind"));
    }
    if (m_options.rssEvery > 0 && m_frame % m_options.rssEvery == 0) reportResidentMemory();
    m_recorder.flush();
}

// With a background every 300 frames, frame 300 sends the app away and frame 301 brings it back,
// so it spends one main loop in the background. A flag of its own marks the injected absence, so
// one caused by lost focus is not ended here.
void DesktopHost::injectLifecycle() {
    if (m_replay) return;
    if (m_injectedBackground) {
        m_injectedBackground = false;
        // Unless the window's focus brought it back already.
        if (m_background) {
            m_background = false;
            feed({m_frame, INPUT_KIND::FOREGROUND, {}});
        }
    }
    // 0 is a multiple of every interval, so without this test the events would fire before the
    // game had run a frame.
    if (m_frame == 0) return;
    if (m_options.backgroundEvery > 0 && m_frame % m_options.backgroundEvery == 0 && !m_background) {
        m_background = true;
        m_injectedBackground = true;
        feed({m_frame, INPUT_KIND::BACKGROUND, {}});
    }
    // When both fall on one frame the surface goes while the app is away, as a phone's usually
    // does: the next frame brings it back on the new surface.
    if (m_options.loseContextEvery > 0 && m_frame % m_options.loseContextEvery == 0)
        feed({m_frame, INPUT_KIND::RECREATE, {}});
}

void DesktopHost::reportResidentMemory() {
    // The second field of statm: resident pages.
    long pages = -1, resident = -1;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
        std::fclose(statm);
    }
    // Covers both a file that cannot be opened and a line that does not parse, since either leaves
    // -1.
    if (resident < 0) {
        platform::logLine("rss: frame %ld, unknown (no /proc/self/statm)\n", m_frame);
        return;
    }
    // With 4096-byte pages each page is 4 KB, so 25000 resident pages give 100000 KB.
    const long kb = resident * (sysconf(_SC_PAGESIZE) / 1024);
    platform::logLine("rss: frame %ld, KB %ld\n", m_frame, kb);
}

// Input is recorded before it is applied, with the frame it really arrives in. New kinds of input
// should enter here too, or a replay will lack them.
void DesktopHost::feed(const t_inputEvent& event) {
    t_inputEvent recorded = event;
    recorded.frame = m_frame;
    // Touches carry the frame clock: a recorded time is kept, so a replay measures every flick
    // exactly as the recorded run did, however fast it steps.
    if (recorded.time < 0) recorded.time = m_clock;
    m_recorder.add(recorded);

    platform::TouchDispatcher& touches = platform::TouchDispatcher::instance();
    // The dispatcher gets at most ten touches, the size of the arrays below. The recorder has
    // already been given the whole event.
    const int n = static_cast<int>(std::min<size_t>(event.touches.size(), 10));
    intptr_t ids[10];
    float xs[10], ys[10];
    for (int i = 0; i < n; ++i) {
        ids[i] = event.touches[i].id;
        xs[i] = event.touches[i].x;
        ys[i] = event.touches[i].y;
    }
    // Taken from the stamped copy: the caller's event may still hold a negative time, which means
    // unset.
    const double time = recorded.time;
    switch (event.kind) {
        case INPUT_KIND::BEGAN:
            touches.handleTouchesBegin(n, ids, xs, ys, time);
            break;
        case INPUT_KIND::MOVED:
            touches.handleTouchesMove(n, ids, xs, ys, time);
            break;
        case INPUT_KIND::ENDED:
            touches.handleTouchesEnd(n, ids, xs, ys, time);
            break;
        case INPUT_KIND::CANCELLED:
            touches.handleTouchesCancel(n, ids, xs, ys, time);
            break;
        case INPUT_KIND::TILT:
            // Stored rather than sent: frame() delivers it. The window turns with it, so a
            // replayed tilt turns the picture as well.
            m_tilt = {event.x, event.y, event.z};
            turnWindow(postureOfSample(m_tilt, m_posture));
            break;
        case INPUT_KIND::BACKGROUND:
            // Going to the background cancels all touches, so the held buttons are forgotten too.
            // Releasing the mouse later then matches no finger and sends no second end for a touch
            // already cancelled.
            m_buttonOf[0] = m_buttonOf[1] = 0;
            host::enterBackground();
            break;
        case INPUT_KIND::FOREGROUND:
            host::enterForeground();
            break;
        case INPUT_KIND::RECREATE:
            recreateSurface();
            break;
    }
}

void DesktopHost::recreateSurface() {
    // The old context goes first, as on a phone: its GL names die with it.
    m_window = nullptr;
    // m_context owns the window, so the borrowed m_window is cleared first and nothing can reach a
    // destroyed window.
    m_context.reset();
    if (!makeContext()) {
        platform::logLine("recreate: no new surface; stopping\n");
        m_quit = true;
        return;
    }
    // The view must know the new context before nativeInit() runs again on it. The surface hooks
    // from setup are still installed and are not set again.
    platform::GLView::setHostContext(m_context.get());
    platform::logLine("surface recreated\n");
    nativeInit(m_session.surfaceWidth, m_session.surfaceHeight);
}

// Goes through feed() instead of setting m_tilt, so a posture chosen by key is recorded like a
// real sensor reading.
void DesktopHost::setPosture(POSTURE posture) {
    t_tilt sample = postureSample(posture);
    feed({m_frame, INPUT_KIND::TILT, {}, sample.x, sample.y, sample.z});
}

void DesktopHost::turnWindow(POSTURE posture) {
    // An odd number of quarter turns lies sideways. This is read before m_posture changes, as the
    // size swap below depends on crossing between portrait and landscape: turning from one
    // sideways posture to the other keeps the size.
    const bool wasSideways = postureTurn(m_posture) % 2 == 1;
    m_posture = posture;
    if (!m_window) return;
    m_window->setPresentTurn(postureTurn(posture));
    if (wasSideways != (postureTurn(posture) % 2 == 1)) {
        int w = 0, h = 0;
        // Swaps the window's present size rather than the session's, so a window the user has
        // resized keeps its scale.
        SDL_GetWindowSize(m_window->window(), &w, &h);
        SDL_SetWindowSize(m_window->window(), h, w);
    }
}

// --- window input -----------------------------------------------------------------------------

void DesktopHost::pollWindow() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleWindowEvent(event);
}

void DesktopHost::handleWindowEvent(const SDL_Event& event) {
    // A replay owns the game's input; the window still answers quit and screenshots.
    const bool live = !m_replay;
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (!live) break;
            // The background flag pairs the two events: repeated focus messages do nothing, and
            // focus regained during an injected absence ends it early.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !m_background) {
                m_background = true;
                feed({m_frame, INPUT_KIND::BACKGROUND, {}});
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && m_background) {
                m_background = false;
                feed({m_frame, INPUT_KIND::FOREGROUND, {}});
            }
            break;
        case SDL_KEYDOWN: {
            // A held arrow key would otherwise keep turning the phone.
            if (event.key.repeat) break;
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE) m_quit = true;
            if (key == SDLK_F12) m_screenshotAsked = true;
            if (!live) break;
            if (key == SDLK_LEFT) setPosture(turnPosture(m_posture, false));
            if (key == SDLK_RIGHT) setPosture(turnPosture(m_posture, true));
            if (key == SDLK_UP) setPosture(POSTURE::UPRIGHT);
            if (key == SDLK_PAGEUP) setPosture(POSTURE::FACE_UP);
            if (key == SDLK_PAGEDOWN) setPosture(POSTURE::FACE_DOWN);
            if (key == SDLK_F5) feed({m_frame, INPUT_KIND::RECREATE, {}});
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (!live) break;
            const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
            const int button = event.button.button;
            // Shift with the left button plays the second finger, as the right button does, for a
            // mouse or touchpad where holding both buttons is awkward.
            if (button == SDL_BUTTON_LEFT) fingerDown(shift ? 1 : 0, button, event.button.x, event.button.y);
            if (button == SDL_BUTTON_RIGHT) fingerDown(1, button, event.button.x, event.button.y);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (!live) break;
            // Matched by the button that put the finger down, not by Shift, so letting go of Shift
            // before the button still lifts the right finger.
            for (int finger = 0; finger < 2; ++finger)
                if (m_buttonOf[finger] == event.button.button)
                    fingerUp(finger, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (live) fingersMoved(event.motion.x, event.motion.y);
            break;
        default:
            break;
    }
}

// Returns false without a window or outside the picture, and then leaves x and y untouched, which
// fingerUp() depends on.
bool DesktopHost::toView(float windowX, float windowY, float* x, float* y) const {
    float px = 0, py = 0;
    if (!m_window || !m_window->windowToSurface(windowX, windowY, &px, &py)) return false;
    // Surface pixels to view points, through the letterbox the design size is drawn in.
    const platform::Vec2 view = platform::Director::instance().convertSurfaceToView({px, py});
    *x = view.x;
    *y = view.y;
    return true;
}

void DesktopHost::fingerDown(int finger, int button, float windowX, float windowY) {
    float x = 0, y = 0;
    // A finger already down ignores a second button. With Shift and left held, a right click also
    // means finger 1 and is dropped, so a touch never begins twice.
    if (m_buttonOf[finger] != 0 || !toView(windowX, windowY, &x, &y)) return;
    m_buttonOf[finger] = button;
    m_lastX[finger] = x;
    m_lastY[finger] = y;
    feed({m_frame, INPUT_KIND::BEGAN, {{finger, x, y}}});
}

// There is one pointer, so when both fingers are held they move to the same point, sent together
// as one event. Outside the picture nothing is sent and the fingers stay where they were.
void DesktopHost::fingersMoved(float windowX, float windowY) {
    float x = 0, y = 0;
    if (!toView(windowX, windowY, &x, &y)) return;
    t_inputEvent moved{m_frame, INPUT_KIND::MOVED, {}};
    for (int finger = 0; finger < 2; ++finger) {
        if (m_buttonOf[finger] == 0) continue;
        m_lastX[finger] = x;
        m_lastY[finger] = y;
        moved.touches.push_back({finger, x, y});
    }
    if (!moved.touches.empty()) feed(moved);
}

void DesktopHost::fingerUp(int finger, float windowX, float windowY) {
    float x = m_lastX[finger], y = m_lastY[finger];
    // Released outside the picture: the finger leaves where it was last seen.
    toView(windowX, windowY, &x, &y);
    // Freed even when the release falls outside the picture; otherwise the finger would stay down
    // and block the next press.
    m_buttonOf[finger] = 0;
    feed({m_frame, INPUT_KIND::ENDED, {{finger, x, y}}});
}

// --- screenshots ------------------------------------------------------------------------------

std::string DesktopHost::shotPath(const char* stem) const {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%06ld.png", stem, m_frame);
    std::filesystem::path dir = m_options.outDir.empty() ? std::string(".") : m_options.outDir;
    return (dir / name).string();
}

// A missing view counts as a failed shot, just like a write error. run() turns the two counts into
// its message and exit status.
void DesktopHost::screenshot(const std::string& path) {
    ++m_shotsAsked;
    platform::GLView* view = platform::GLView::shared();
    if (view && view->getRenderer().screenshot(path))
        platform::logLine("screenshot: %s\n", path.c_str());
    else
        ++m_shotsFailed;
}

}  // namespace host
