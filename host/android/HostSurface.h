// The GL context the JNI host draws through. On a phone the Java side's GL surface view has
// made one current on the render thread and the library adopts it; when nothing is current
// (a desktop JVM, the tests) the library makes an EGL surfaceless context of its own.
// Does not draw or run frames.
#pragma once

namespace platform {
class GLContext;
}

namespace host {

// The context for a width x height surface: the library's own when it still has one, else the
// current one adopted, else a new surfaceless one. Null (one logged line) when none can be had.
platform::GLContext* acquireSurface(int width, int height);
// The surface is gone: the library's own context is destroyed (an adopted one is only
// forgotten; the platform destroyed it).
void loseSurface();
// Whether the current surface is the library's own.
bool ownsSurface();

}  // namespace host
