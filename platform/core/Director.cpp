#include "platform/core/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TransitionScene.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
constexpr Size kDefaultSurface{480, 854};
constexpr Size kDefaultDesign{320, 570};

bool isLandscape(int orientation) {
    return orientation == ORIENTATION_LANDSCAPE_LEFT || orientation == ORIENTATION_LANDSCAPE_RIGHT;
}

// Only the scene on stage takes touches; the outgoing one still draws during a transition.
void setTouchRoot(Scene* scene) {
    TouchDispatcher::instance().setActiveRoot(scene);
}

// While one scene fades into another neither takes touches: a tap on a fading screen would
// otherwise act on the one coming in, which the player cannot see yet.
void holdTouches(bool held) {
    TouchDispatcher::instance().setHeld(held);
}

// A scene leaves the stage for good: hooks, then its callbacks and actions stop.
void leave(Scene* scene) {
    scene->onExit();
    scene->cleanup();
}
}  // namespace

struct Director::State {
    Size surface = kDefaultSurface;
    Size design = kDefaultDesign;
    int orientation = ORIENTATION_LANDSCAPE_LEFT;
    double animationInterval = 1.0 / 60;
    bool displayFPS = false;

    Scene* running = nullptr;               // retained
    Scene* pending = nullptr;               // retained; a transition or a plain scene
    TransitionScene* transition = nullptr;  // retained while it runs
    bool paused = false;
    bool firstFrame = false;
    float dt = 0;
    unsigned long frames = 0;
    double clock = 0;

    Renderer* renderer = nullptr;
    std::vector<FrameListener*> listeners;
    bool listenersDirty = false;

    void finishTransition();
    bool applyPending();
    AffineTransform viewToGL() const;
};

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : m_state(new State()) {}

// --- display --------------------------------------------------------------------------------

void Director::setSurfaceSize(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) {
        logLine("director: surface size %d x %d refused\n", widthPx, heightPx);
        return;
    }
    m_state->surface = Size(static_cast<float>(widthPx), static_cast<float>(heightPx));
}

Size Director::getSurfaceSize() const {
    return m_state->surface;
}

void Director::setDesignSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        logLine("director: design size %g x %g refused\n", width, height);
        return;
    }
    m_state->design = Size(width, height);
}

Size Director::getDesignSize() const {
    return m_state->design;
}

void Director::setDeviceOrientation(int orientation) {
    if (orientation < ORIENTATION_LANDSCAPE_RIGHT || orientation > ORIENTATION_PORTRAIT_UPSIDE_DOWN) {
        logLine("director: orientation %d refused\n", orientation);
        return;
    }
    m_state->orientation = orientation;
}

int Director::getDeviceOrientation() const {
    return m_state->orientation;
}

Size Director::getWinSize() const {
    const Size& d = m_state->design;
    return isLandscape(m_state->orientation) ? Size(d.height, d.width) : d;
}

float Director::getContentScaleFactor() const {
    return 1;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_state->animationInterval = seconds;
}

double Director::getAnimationInterval() const {
    return m_state->animationInterval;
}

void Director::setDisplayFPS(bool on) {
    m_state->displayFPS = on;
}

bool Director::isDisplayingFPS() const {
    return m_state->displayFPS;
}

bool Director::enableRetinaDisplay(bool on) {
    (void)on;
    return false;
}

AffineTransform Director::State::viewToGL() const {
    // View points: the portrait surface, origin top-left, y down.
    const Size& d = design;
    switch (orientation) {
        case ORIENTATION_LANDSCAPE_LEFT:
            return {0, 1, 1, 0, 0, 0};  // (y, x)
        case ORIENTATION_LANDSCAPE_RIGHT:
            return {0, -1, -1, 0, d.height, d.width};  // (h - y, w - x)
        case ORIENTATION_PORTRAIT_UPSIDE_DOWN:
            return {-1, 0, 0, 1, d.width, 0};  // (w - x, y)
        default:
            return {1, 0, 0, -1, 0, d.height};  // (x, h - y)
    }
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return m_state->viewToGL().apply(viewPoint);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    return m_state->viewToGL().inverse().apply(glPoint);
}

AffineTransform Director::getSceneToSurfaceTransform() const {
    const Size& d = m_state->design;
    const Rect box = getDesignViewport();
    float sx = box.size.width / d.width;
    float sy = box.size.height / d.height;
    AffineTransform viewToPixels{sx, 0, 0, -sy, box.origin.x, box.maxY()};
    return viewToPixels * m_state->viewToGL().inverse();
}

Rect Director::getDesignViewport() const {
    const Size& surface = m_state->surface;
    const Size& d = m_state->design;
    // A stretched picture turns round buttons into ovals: one scale, the rest is bars.
    const float scale = std::min(surface.width / d.width, surface.height / d.height);
    auto span = [scale](float surfaceSide, float designSide) {
        const float fitted = designSide * scale;
        return surfaceSide - fitted < 1 ? surfaceSide : std::round(fitted);
    };
    const float width = span(surface.width, d.width);
    const float height = span(surface.height, d.height);
    return Rect(std::floor((surface.width - width) / 2), std::floor((surface.height - height) / 2), width,
                height);
}

Vec2 Director::convertSurfaceToView(const Vec2& surfacePixel) const {
    const Size& d = m_state->design;
    const Rect box = getDesignViewport();
    const float top = m_state->surface.height - box.maxY();
    return {(surfacePixel.x - box.origin.x) * d.width / box.size.width,
            (surfacePixel.y - top) * d.height / box.size.height};
}

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (m_state->running) logLine("director: runWithScene while a scene runs; replacing it\n");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logLine("director: replaceScene with no scene ignored\n");
        return;
    }
    // A change asked for while one is on its way would cut the running fade short.
    if (m_state->transition) {
        logLine("director: replaceScene during a transition ignored\n");
        return;
    }
    assignRetained(m_state->pending, scene);
}

Scene* Director::getRunningScene() const {
    return m_state->running;
}

bool Director::isInTransition() const {
    return m_state->transition != nullptr;
}

void Director::State::finishTransition() {
    TransitionScene* t = transition;
    transition = nullptr;
    if (Scene* out = t->getOutScene()) leave(out);
    // The outgoing scene goes before the incoming one hears that the transition ended, so what
    // it held (textures above all) is already free then.
    t->releaseScenes();
    t->release();
    holdTouches(false);
    if (running) running->onEnterTransitionDidFinish();
}

bool Director::State::applyPending() {
    Scene* next = pending;  // our reference now
    pending = nullptr;
    if (transition) finishTransition();
    auto* t = dynamic_cast<TransitionScene*>(next);
    Scene* incoming = t ? t->getInScene() : next;
    if (!incoming || incoming == running) {
        logLine("director: replacing a scene by itself ignored\n");
        next->release();
        return false;
    }

    Scene* outgoing = running;
    // Fingers still down on the outgoing scene are cancelled there before it loses touches.
    if (t) holdTouches(true);
    setTouchRoot(incoming);
    if (!t) {
        // The old scene still counts as running while it leaves.
        if (outgoing) {
            leave(outgoing);
            running = nullptr;
            outgoing->release();
        }
        running = incoming;
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        return true;
    }

    incoming->retain();
    running = incoming;
    transition = t;
    t->begin(outgoing);
    if (outgoing) outgoing->release();  // the transition keeps it until it has left
    incoming->onEnter();
    if (transition == t && t->isDone()) finishTransition();
    return true;
}

void Director::pause() {
    m_state->paused = true;
}

void Director::resume() {
    if (!m_state->paused) return;
    m_state->paused = false;
    m_state->firstFrame = true;
}

bool Director::isPaused() const {
    return m_state->paused;
}

// --- frame ----------------------------------------------------------------------------------

void Director::setRenderer(Renderer* renderer) {
    m_state->renderer = renderer;
}

Renderer* Director::getRenderer() const {
    return m_state->renderer;
}

void Director::addFrameListener(FrameListener* listener) {
    auto& l = m_state->listeners;
    if (!listener || std::find(l.begin(), l.end(), listener) != l.end()) return;
    l.push_back(listener);
}

void Director::removeFrameListener(FrameListener* listener) {
    auto& l = m_state->listeners;
    auto it = std::find(l.begin(), l.end(), listener);
    if (it == l.end()) return;
    // Nulled rather than erased: the frame may be iterating the list.
    *it = nullptr;
    m_state->listenersDirty = true;
}

void Director::mainLoop(float realDt) {
    State& s = *m_state;
    float dt = std::isnan(realDt) ? 0.0f : std::clamp(realDt, 0.0f, kMaxDt);
    if (s.firstFrame) {
        dt = kFirstFrameDt;
        s.firstFrame = false;
    }

    // (1) transition time, then the replacement asked for during the last frame.
    if (s.transition && !s.paused) {
        s.transition->advance(dt);
        if (s.transition->isDone()) s.finishTransition();
    }
    if (s.pending && s.applyPending()) dt = kFirstFrameDt;
    s.dt = dt;

    if (!s.paused) {
        Scheduler::instance().tick(dt);           // (2)
        ActionManager::instance().update(dt);     // (3)
        const size_t count = s.listeners.size();  // (4) listeners added now start next frame
        for (size_t i = 0; i < count; ++i)
            if (FrameListener* l = s.listeners[i]) l->frameStep(dt);
        if (s.listenersDirty) {
            std::erase(s.listeners, nullptr);
            s.listenersDirty = false;
        }
    }

    if (Renderer* r = s.renderer) {  // (5) drawing goes on while paused
        r->resetStats();
        r->beginFrame(Color4B{0, 0, 0, 255});
        if (s.transition)
            s.transition->visit(*r, AffineTransform::identity());
        else if (s.running)
            s.running->visit(*r, AffineTransform::identity());
        r->endFrame();
    }

    AutoreleasePool::drain();  // (6)
    ++s.frames;
    s.clock += dt;
}

float Director::getDeltaTime() const {
    return m_state->dt;
}

double Director::getFrameClock() const {
    return m_state->clock;
}

unsigned long Director::getTotalFrames() const {
    return m_state->frames;
}

void Director::end() {
    State& s = *m_state;
    if (s.pending) {
        s.pending->release();
        s.pending = nullptr;
    }
    if (s.transition) {
        TransitionScene* t = s.transition;
        s.transition = nullptr;
        if (Scene* out = t->getOutScene()) leave(out);
        t->releaseScenes();
        t->release();
    }
    setTouchRoot(nullptr);
    holdTouches(false);
    if (Scene* running = s.running) {
        leave(running);
        s.running = nullptr;
        running->release();
    }
    delete m_state;
    m_state = new State();
}

}  // namespace platform
