// Scenes and nodes that write their lifecycle hooks, callbacks and destruction into one shared
// journal, and a fixture that leaves the director, scheduler and actions clean after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/RecordingRenderer.h"

namespace director_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline void note(const std::string& entry) {
    journal().push_back(entry);
}

// Drawn through drawCustom, so the recording names the scene that drew.
struct Marker : platform::DrawNode {
    static Marker* make(const std::string& owner) {
        auto* m = new Marker();
        m->owner = owner;
        m->autorelease();
        return m;
    }
    void draw() override { note(owner + ":draw"); }
    std::string owner;
};

struct HookScene : platform::Scene {
    static HookScene* make(const std::string& name) { return named(new HookScene(), name); }
    // Names, initialises, marks and autoreleases a new scene of this family.
    template <class T>
    static T* named(T* s, const std::string& name) {
        s->name = name;
        s->init();
        s->marker = Marker::make(name);
        s->addChild(s->marker);
        s->autorelease();
        return s;
    }
    ~HookScene() override { note(name + ":dtor"); }
    void onEnter() override {
        note(name + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note(name + ":didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note(name + ":exit");
        Scene::onExit();
    }
    // Per-frame callback: schedule with schedule(&HookScene::tick).
    void tick(float dt) {
        dts.push_back(dt);
        if (logTicks) note(name + ":tick");
    }

    std::string name;
    Marker* marker = nullptr;
    std::vector<float> dts;
    bool logTicks = false;
};

// Which scenes' markers reached the picture in the last recorded frame, in drawing order.
inline std::vector<std::string> drawnScenes(const platform::RecordingRenderer& r) {
    std::vector<std::string> out;
    for (const platform::Node* n : r.customNodes()) out.push_back(static_cast<const Marker*>(n)->owner);
    return out;
}

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        director().setRenderer(&renderer);
    }
    void TearDown() override {
        director().end();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::TouchDispatcher::instance().reset();
        journal().clear();
    }

    static platform::Director& director() { return platform::Director::instance(); }

    // Runs the scene and lets it settle on stage.
    void start(platform::Scene* scene) {
        director().runWithScene(scene);
        director().mainLoop(1 / 60.f);
        journal().clear();
    }

    platform::RecordingRenderer renderer;
};

}  // namespace director_test
