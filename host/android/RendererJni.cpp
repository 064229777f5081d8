// The natives of the host's renderer class org.morvalind.app.MorvalindRenderer: surface
// creation (nativeInit), the per-frame render, touches, tilt, pause and resume, the loss of the
// surface, and a few queries for test hosts. All run on the host's GL thread.
// Positions arrive in surface pixels, as a phone reports them; tilt in g with the game's axes
// (held upright reads (0, -1, 0)).
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "host/android/HostSurface.h"
#include "host/common/HostLifetime.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/gl/GLView.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/NativeInit.h"

#ifndef MORVALIND_DEFAULT_ASSET_DIR
#define MORVALIND_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxTouches = 10;

struct t_renderState {
    bool pathsSet = false;
    // 0: measure the real time between frames.
    float fixedFrameTime = 0;
    bool measuring = false;
    Clock::time_point lastFrame;
    // Seconds the game has been stepped by: touches carry it, so flicks are timed in game time.
    double clock = 0;
};

t_renderState& renderState() {
    static t_renderState s;
    return s;
}

std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) return {};
    std::string copy = chars;
    env->ReleaseStringUTFChars(value, chars);
    return copy;
}

// Surface pixels to view points, through the letterbox the design size is drawn in.
void toView(float& x, float& y) {
    const platform::Vec2 view = platform::Director::instance().convertSurfaceToView({x, y});
    x = view.x;
    y = view.y;
}

enum PHASE { PHASE_BEGIN, PHASE_MOVE, PHASE_END, PHASE_CANCEL };

void dispatch(PHASE phase, int n, const intptr_t* ids, const float* xs, const float* ys) {
    platform::TouchDispatcher& touches = platform::TouchDispatcher::instance();
    const double time = renderState().clock;
    switch (phase) {
        case PHASE_BEGIN:
            touches.handleTouchesBegin(n, ids, xs, ys, time);
            break;
        case PHASE_MOVE:
            touches.handleTouchesMove(n, ids, xs, ys, time);
            break;
        case PHASE_END:
            touches.handleTouchesEnd(n, ids, xs, ys, time);
            break;
        case PHASE_CANCEL:
            touches.handleTouchesCancel(n, ids, xs, ys, time);
            break;
    }
}

void oneTouch(PHASE phase, jint id, jfloat x, jfloat y) {
    intptr_t ids[1] = {id};
    float xs[1] = {x}, ys[1] = {y};
    toView(xs[0], ys[0]);
    dispatch(phase, 1, ids, xs, ys);
}

void manyTouches(JNIEnv* env, PHASE phase, jintArray idArray, jfloatArray xArray, jfloatArray yArray) {
    if (!idArray || !xArray || !yArray) return;
    jsize n =
        std::min({env->GetArrayLength(idArray), env->GetArrayLength(xArray), env->GetArrayLength(yArray)});
    n = std::min<jsize>(n, kMaxTouches);
    jint rawIds[kMaxTouches];
    intptr_t ids[kMaxTouches];
    float xs[kMaxTouches], ys[kMaxTouches];
    env->GetIntArrayRegion(idArray, 0, n, rawIds);
    env->GetFloatArrayRegion(xArray, 0, n, xs);
    env->GetFloatArrayRegion(yArray, 0, n, ys);
    for (jsize i = 0; i < n; ++i) {
        ids[i] = rawIds[i];
        toView(xs[i], ys[i]);
    }
    if (n > 0) dispatch(phase, n, ids, xs, ys);
}

}  // namespace

extern "C" {

// Before the first nativeInit: the asset bundle folder and the player's folder (empty: the
// defaults, the build's bundle and ~/.local/share/morvalind/).
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                               jstring assets,
                                                                               jstring writable) {
    std::string assetDir = text(env, assets);
    std::error_code ignored;
    if (assetDir.empty()) assetDir = MORVALIND_DEFAULT_ASSET_DIR;
    platform::FileUtils::instance().setAssetRoot(std::filesystem::absolute(assetDir, ignored).string());
    std::string writableDir = text(env, writable);
    platform::FileUtils::instance().setWritablePath(
        writableDir.empty() ? writableDir : std::filesystem::absolute(writableDir, ignored).string());
    renderState().pathsSet = true;
}

// Each time the GL surface is created: the first time starts the game, later ones reload.
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                           jint height) {
    t_renderState& s = renderState();
    if (!s.pathsSet) {
        platform::FileUtils::instance().setAssetRoot(MORVALIND_DEFAULT_ASSET_DIR);
        s.pathsSet = true;
    }
    platform::GLContext* surface = host::acquireSurface(width, height);
    if (!surface) return;
    platform::GLView::setHostContext(surface);
    host::installSurfaceHooks();
    nativeInit(width, height);
    // The first frame on a new surface runs with the first-frame step, not the gap before it.
    s.measuring = false;
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeRender(JNIEnv*, jclass) {
    if (!platform::GLView::shared()) return;
    t_renderState& s = renderState();
    Clock::time_point now = Clock::now();
    float dt = s.fixedFrameTime;
    if (dt <= 0) dt = s.measuring ? std::chrono::duration<float>(now - s.lastFrame).count() : 1.0f / 60;
    s.lastFrame = now;
    s.measuring = true;
    platform::Director::instance().mainLoop(dt);
    s.clock += dt;
}

// Seconds each frame steps by; 0 (the start value) measures the real time between frames.
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeSetFrameTime(JNIEnv*, jclass,
                                                                                   jfloat seconds) {
    renderState().fixedFrameTime = seconds > 0 ? seconds : 0;
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                   jfloat x, jfloat y) {
    oneTouch(PHASE_BEGIN, id, x, y);
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    oneTouch(PHASE_END, id, x, y);
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                  jintArray ids,
                                                                                  jfloatArray xs,
                                                                                  jfloatArray ys) {
    manyTouches(env, PHASE_MOVE, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                    jintArray ids,
                                                                                    jfloatArray xs,
                                                                                    jfloatArray ys) {
    manyTouches(env, PHASE_CANCEL, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeAccelerometer(JNIEnv*, jclass, jfloat x,
                                                                                    jfloat y, jfloat z) {
    platform::Accelerometer::instance().deliver(x, y, z);
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeOnPause(JNIEnv*, jclass) {
    host::enterBackground();
}

JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeOnResume(JNIEnv*, jclass) {
    host::enterForeground();
    renderState().measuring = false;
}

// The GL surface and its context are gone (on a phone the platform destroyed them; here the
// library's own context is destroyed). The next nativeInit brings a new one.
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeSurfaceLost(JNIEnv*, jclass) {
    platform::GLView::setHostContext(nullptr);
    host::loseSurface();
}

// Process end: the game's services, the scene, the caches and the surface, in that order.
JNIEXPORT void JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeShutdown(JNIEnv*, jclass) {
    host::releaseGame();
    if (platform::GLView* view = platform::GLView::shared()) view->getContext().makeCurrent();
    platform::GLView::detach();
    platform::GLView::setHostContext(nullptr);
    host::loseSurface();
    platform::AudioPlayer::instance().shutdown();
}

// --- queries for test hosts -------------------------------------------------------------------

// The design size nativeInit chose, {width, height} in points.
JNIEXPORT jfloatArray JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeGetDesignSize(JNIEnv* env,
                                                                                           jclass) {
    const platform::Size design = platform::Director::instance().getDesignSize();
    jfloat values[2] = {design.width, design.height};
    jfloatArray result = env->NewFloatArray(2);
    if (result) env->SetFloatArrayRegion(result, 0, 2, values);
    return result;
}

// A PNG of the surface as last drawn; false when there is no surface or the file failed.
JNIEXPORT jboolean JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeScreenshot(JNIEnv* env, jclass,
                                                                                     jstring path) {
    platform::GLView* view = platform::GLView::shared();
    return view && view->getRenderer().screenshot(text(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_org_morvalind_app_MorvalindRenderer_nativeGetFrameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(platform::Director::instance().getTotalFrames());
}

}  // extern "C"
