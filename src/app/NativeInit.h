// The game side of the renderer's surface initialisation, which the hosts call each time their
// GL surface is created: the first time it picks the design size and launches the application;
// after a recreation it reloads every texture and hands the game its new GL names.
// Does not create a GL context, a window or a frame loop: the host does, through the hooks.
#pragma once

#include <functional>

#include "platform/core/Geometry.h"

class AppDelegate;

// What the host does on the GL side; an empty hook is skipped (reloadTextures then falls back to
// decoding every cached texture again, which a GL backend re-uploads on its next draw).
struct t_surfaceHooks {
    // The host already holds a GL view from an earlier surface. Empty: the first branch ran.
    std::function<bool()> hasView;
    // First start: make the view for a width x height surface and attach it to the director.
    std::function<void(int width, int height)> attachView;
    // Recreated surface: decode every texture again and upload it.
    std::function<void()> reloadTextures;
    // Recreated surface: the renderer's default GL state.
    std::function<void()> restoreGLDefaults;
};

// Replaces the hooks (an empty set restores the defaults).
void setSurfaceHooks(t_surfaceHooks hooks);

// The logical portrait size a surface of width x height pixels shows. 480 x 800 -> 320 x 534 and
// 480 x 854 -> 320 x 570; any other surface gets the one of 320 x 480, 320 x 534 and 320 x 570
// whose shape is nearest its own, and the director letterboxes what is left, so nothing is ever
// stretched. A tablet's layout is twice a phone's, as its art is the double-size art; the
// two-argument form asks the device type.
platform::Size designSizeForSurface(int width, int height);
platform::Size designSizeForSurface(int width, int height, bool tablet);

// The renderer's initialisation, once per surface creation.
void nativeInit(int width, int height);

// After a context loss: a game in progress re-applies its strip textures' GL names. Nothing
// when no game is in progress or no scene is running.
void reloadLLRRTexInGame();

// The application object nativeInit made, or null.
AppDelegate* getAppDelegate();

// Process end (and tests): destroys the application object, which deletes the long-lived
// services, and forgets that a view was attached.
void nativeShutdown();
