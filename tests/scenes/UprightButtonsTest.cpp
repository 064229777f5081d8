// A phone held upright from the start: every front-end screen shows its buttons and captions
// upright on the first frame it is drawn, with no swing; turning the phone still turns them,
// through the spring, over the following frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/input/Accelerometer.h"
#include "src/app/DeviceUtil.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/scenes/TutorialFinScene.h"
#include "src/ui/RotatingLabel.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// The layout angle of a phone held upright (the interface is laid out landscape).
constexpr float kUpright = -90.0f;

struct t_screen {
    const char* name;
    std::function<platform::Scene*()> make;
};

const t_screen kScreens[] = {
    {"main menu", [] { return MainMenuScene::scene(false); }},
    {"options", [] { return OptionScene::scene(); }},
    {"statistics", [] { return StatisticScene::scene(); }},
    {"credits", [] { return CreditsScene::scene(); }},
    {"how-to page", [] { return HowToScene::scene(4, HowToScene::END_CALLBACK_MAIN_MENU); }},
    {"tutorial finished", [] { return TutorialFinScene::scene(); }},
};

class UprightButtons : public OptionScreensTest {
protected:
    // The host holds the phone upright from its first frame on: a sample every frame.
    static void holdUpright() { platform::Accelerometer::instance().deliver(0, -1, 0); }

    // Every node a turner of the shown screen keeps upright.
    std::vector<platform::Node*> turnedNodes() const {
        std::vector<platform::Node*> nodes;
        platform::Scene* scene = platform::Director::instance().getRunningScene();
        if (auto* transition = dynamic_cast<platform::TransitionScene*>(scene))
            scene = transition->getInScene();
        std::function<void(platform::Node*)> walk = [&](platform::Node* node) {
            if (auto* turner = dynamic_cast<RotatingLabel*>(node))
                for (platform::Node* turned : turner->getNodes()) nodes.push_back(turned);
            for (platform::Node* child : node->getChildren()) walk(child);
        };
        if (scene != nullptr) walk(scene);
        return nodes;
    }
};

TEST_F(UprightButtons, EveryScreenShowsItsButtonsUprightOnItsFirstFrame) {
    startProgram();
    // The splash has run for a while with the phone upright before any of these screens.
    for (int i = 0; i < 10; ++i) {
        holdUpright();
        runFrames(1);
    }
    for (const t_screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        platform::Director::instance().replaceScene(screen.make());
        holdUpright();
        runFrames(1);  // the frame the screen first draws in
        const std::vector<platform::Node*> nodes = turnedNodes();
        ASSERT_FALSE(nodes.empty());
        for (const platform::Node* node : nodes) EXPECT_NEAR(node->getRotation(), kUpright, 0.5f);
        // Nor do they start swinging a moment later.
        for (int i = 0; i < 20; ++i) {
            holdUpright();
            runFrames(1);
        }
        for (const platform::Node* node : turnedNodes()) EXPECT_NEAR(node->getRotation(), kUpright, 0.5f);
    }
}

// The host's first sample may arrive only after a screen was built (the first scene of all):
// the buttons still show upright in the first frame drawn with it.
TEST_F(UprightButtons, AScreenBuiltBeforeTheFirstSampleStillStartsUpright) {
    startProgram();
    for (const t_screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        DeviceUtil_reset();  // no sample has arrived yet
        platform::Director::instance().replaceScene(screen.make());
        holdUpright();
        runFrames(1);
        const std::vector<platform::Node*> nodes = turnedNodes();
        ASSERT_FALSE(nodes.empty());
        for (const platform::Node* node : nodes) EXPECT_NEAR(node->getRotation(), kUpright, 0.5f);
    }
}

TEST_F(UprightButtons, TurningThePhoneTurnsTheButtonsThroughTheSpring) {
    startProgram();
    holdUpright();
    runFrames(1);
    show<OptionScene>(OptionScene::scene());
    const std::vector<platform::Node*> nodes = turnedNodes();
    ASSERT_FALSE(nodes.empty());
    // Turned onto its side: the interface's own landscape, a few degrees either way of 0.
    auto turned = [] { platform::Accelerometer::instance().deliver(-1, 0, 0); };
    float previous = nodes.front()->getRotation();
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        turned();
        runFrames(1);
        const float now = nodes.front()->getRotation();
        // No jump: a spring starts slowly.
        EXPECT_LT(std::fabs(now - previous), 20.0f);
        moved = moved || now != previous;
        previous = now;
    }
    EXPECT_TRUE(moved);
    for (int i = 0; i < 600; ++i) {
        turned();
        runFrames(1);
    }
    for (const platform::Node* node : nodes) EXPECT_NEAR(node->getRotation(), 0.0f, 5.0f);
}

}  // namespace
