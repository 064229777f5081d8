// The base of the game's application object: the launch steps and the background/foreground
// notices that a host calls. It owns no window and no loop; the host drives the frames.
#pragma once

namespace platform {

class Application {
public:
    virtual ~Application();
    // The one application object, or null before it is built and after it is destroyed.
    static Application* sharedApplication();

    // Before launching finishes: build the long-lived services. Failing stops the launch.
    virtual bool initInstance() { return true; }
    virtual bool applicationDidFinishLaunching() = 0;
    // Default: pause and resume the director.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // The host's launch: initInstance, then applicationDidFinishLaunching; false if either fails.
    bool run();

protected:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace platform
