/*
 * Checks which application is the shared one, the order of launch callbacks and the effect of
 * background and foreground on the director. A probe application logs its callbacks and returns
 * preset results, so each launch case can be compared with the exact calls it should cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Director.h"

using namespace platform;

namespace {

struct Probe : Application {
    bool initResult = true;
    bool launchResult = true;
    std::vector<std::string> calls;
    bool initInstance() override {
        calls.push_back("init");
        return initResult;
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return launchResult;
    }
};

class DirectorApplication : public ::testing::Test {
protected:
    // The director is one instance shared by all tests, so it is ended after each of them.
    void TearDown() override { Director::instance().end(); }
};

TEST_F(DirectorApplication, ThereIsOneApplicationWhileItLives) {
    EXPECT_EQ(Application::sharedApplication(), nullptr);
    {
        Probe app;
        EXPECT_EQ(Application::sharedApplication(), &app);
    }
    EXPECT_EQ(Application::sharedApplication(), nullptr);
}

TEST_F(DirectorApplication, LaunchInitialisesThenFinishesAndStopsAtTheFirstFailure) {
    struct Case {
        bool init, launch;
        std::vector<std::string> calls;
        bool result;
    };
    const Case cases[] = {
        {true, true, {"init", "launched"}, true},
        {false, true, {"init"}, false},
        {true, false, {"init", "launched"}, false},
    };
    for (const Case& c : cases) {
        // A fresh probe starts with an empty call list. The last one was destroyed at the end of
        // its round, so two applications never exist together.
        Probe app;
        app.initResult = c.init;
        app.launchResult = c.launch;
        EXPECT_EQ(app.run(), c.result);
        EXPECT_EQ(app.calls, c.calls);
    }
}

TEST_F(DirectorApplication, BackgroundPausesTheDirectorAndForegroundResumesIt) {
    Probe app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(Director::instance().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(Director::instance().isPaused());
}

}  // namespace
