/*
 * Registers the single application object, runs its two launch steps in order and passes
 * background changes on to the director.
 */
#include "platform/core/Application.h"

#include "platform/core/Director.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) logLine("application: a second application object replaces the first\n");
    g_application = this;
}

Application::~Application() {
    // A later object may have taken the slot; destroying the earlier one must not clear it.
    if (g_application == this) g_application = nullptr;
}

Application* Application::sharedApplication() {
    return g_application;
}

void Application::applicationDidEnterBackground() {
    Director::instance().pause();
}

void Application::applicationWillEnterForeground() {
    // Resuming gives the next frame a fixed dt, so time spent in the background does not reach the
    // actions.
    Director::instance().resume();
}

bool Application::run() {
    if (!initInstance()) {
        logLine("application: instance initialisation failed\n");
        return false;
    }
    if (!applicationDidFinishLaunching()) {
        logLine("application: launch failed\n");
        return false;
    }
    return true;
}

}  // namespace platform
