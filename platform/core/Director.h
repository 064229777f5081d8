// The scene runner: surface and design size, orientation, the running scene and its deferred
// replacement, transitions, pause and resume, and the frame order. Does not create a GL context
// or a window (the hosts do) and does not draw by itself (a Renderer is handed in).
#pragma once

#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

class Renderer;
class Scene;

// Something stepped once a frame after the actions (the particle systems).
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void frameStep(float dt) = 0;
};

// Interface orientation codes, numbered as the game's orientation codes: the angle the
// interface is turned by from landscape-left is 0, 180, -90 and 90 for 2, 0, 1 and 3.
enum ORIENTATION {
    ORIENTATION_LANDSCAPE_RIGHT = 0,
    ORIENTATION_PORTRAIT = 1,
    ORIENTATION_LANDSCAPE_LEFT = 2,
    ORIENTATION_PORTRAIT_UPSIDE_DOWN = 3,
};

class Director {
public:
    static Director& instance();

    // Frame times are clamped to this, and the first frame after a resume or a scene change
    // runs with kFirstFrameDt whatever the host measured.
    static constexpr float kMaxDt = 0.1f;
    static constexpr float kFirstFrameDt = 1.0f / 60;

    // --- display ---------------------------------------------------------------------------
    // Until the host says otherwise (and again after end()): the phone the game targets, a
    // 480 x 854 surface, a 320 x 570 design size, landscape-left.
    // The host's surface in pixels, portrait as a phone's surface is (e.g. 480 x 854).
    void setSurfaceSize(int widthPx, int heightPx);
    Size getSurfaceSize() const;
    // The logical portrait size the surface maps onto (e.g. 320 x 570).
    void setDesignSize(float width, float height);
    Size getDesignSize() const;
    // Device orientation code (ORIENTATION); 2 is landscape-left, which makes the window
    // landscape. Other codes are refused with a logged line.
    void setDeviceOrientation(int orientation);
    int getDeviceOrientation() const;
    // The window in points as the game sees it (landscape after orientation 2).
    Size getWinSize() const;
    // Always 1: custom draws work in points and the projection scales points to pixels.
    float getContentScaleFactor() const;
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayFPS(bool on);
    bool isDisplayingFPS() const;
    // Answers false: there is no high-resolution mode, the content scale factor stays 1.
    bool enableRetinaDisplay(bool on);
    // View coordinates (points, origin top-left of the portrait surface, y down) to scene points.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    // Scene points to surface pixels with the origin at the surface's lower-left (GL window
    // coordinates): the projection a GL backend sets up for the current orientation.
    AffineTransform getSceneToSurfaceTransform() const;
    // The part of the surface the design size is drawn on, in pixels from the lower-left: as
    // large as fits with one scale both ways, centred, the rest left as bars. A bar thinner
    // than a pixel is not left; the design spans the surface that way instead.
    Rect getDesignViewport() const;
    // A surface pixel as hosts report touches (origin top-left, y down) to view points; points
    // on the bars land outside the view.
    Vec2 convertSurfaceToView(const Vec2& surfacePixel) const;

    // --- scenes ----------------------------------------------------------------------------
    // The first scene; like replaceScene, it takes effect at the start of the next frame.
    void runWithScene(Scene* scene);
    // Deferred to the start of the next frame; a later call before then wins. A null scene is
    // ignored with a logged line. Without a transition the old scene leaves (and is released)
    // before the new one enters; with one, the incoming scene enters when it starts and the
    // outgoing one leaves when it ends, and meanwhile both draw and run their callbacks but
    // neither takes touches. A replacement asked for while a transition runs is ignored with a
    // logged line, so a second tap or timer cannot cut the first change short.
    void replaceScene(Scene* scene);
    // During a transition: the incoming scene.
    Scene* getRunningScene() const;
    bool isInTransition() const;
    // Stops scheduled callbacks, actions, frame listeners and transition time; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const;

    // --- frame -----------------------------------------------------------------------------
    // Not owned. Without a renderer frames run but nothing is drawn.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;
    // Not owned; a listener removed during a frame is not stepped again.
    void addFrameListener(FrameListener* listener);
    void removeFrameListener(FrameListener* listener);
    // One frame with the real elapsed time: transition time and a pending replacement,
    // scheduled callbacks, actions, frame listeners, drawing, then the autorelease pool drains.
    void mainLoop(float realDt);
    // The dt the last frame ran with, after clamping.
    float getDeltaTime() const;
    unsigned long getTotalFrames() const;
    // Seconds the director has been stepped by (the sum of every frame's dt after clamping):
    // the game's clock, which touches default to when a host gives no time of its own.
    double getFrameClock() const;
    // Ends the running scene and forgets everything (process end, tests).
    void end();

private:
    Director();
    struct State;
    State* m_state;
};

}  // namespace platform
