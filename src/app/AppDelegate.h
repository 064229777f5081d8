// The application object the platform drives: builds the long-lived services (profile, sound,
// achievements) before launch, sets the display up and shows the splash, pauses and resumes the
// scene runner around the background, and deletes the services in reverse order at the end.
// Does not create the GL view or drive frames: the host does (see NativeInit.h).
#pragma once

#include "platform/core/Application.h"

class AppDelegate : public platform::Application {
public:
    AppDelegate() = default;
    // Achievements, then sound, then the profile: the reverse of their creation.
    ~AppDelegate() override;

    // Profile (loaded from the save), sound, achievements, in that order.
    bool initInstance() override;
    // Display settings, the content scale factor, then the splash scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

protected:
    // The three start-up steps, one service each.
    virtual void startProfile();
    virtual void startSound();
    virtual void startAchievements();
};
