// A stage and a frame loop for action tests: scheduled callbacks, then the action step, then the
// pool drain, as the director runs them; and a node that writes what happens to a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Actions.h"
#include "platform/core/Node.h"
#include "platform/core/Scheduler.h"

namespace actiontest {

using Journal = std::vector<std::string>;

// Journals its callbacks as "name@frame"; knows when it is destroyed.
struct Probe : platform::Node {
    static Probe* make(Journal* journal, const int* frame, bool* destroyed = nullptr) {
        auto* p = new Probe();
        p->journal = journal;
        p->frame = frame;
        p->destroyed = destroyed;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }
    void note(const std::string& what) { journal->push_back(what + "@" + std::to_string(*frame)); }
    void mark() { note("mark"); }
    void markA() { note("a"); }
    void markB() { note("b"); }
    void markC() { note("c"); }

    Journal* journal = nullptr;
    const int* frame = nullptr;
    bool* destroyed = nullptr;
};

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stage = platform::Node::create();
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override {
        platform::ActionManager::instance().removeAllActions();
        platform::Scheduler::instance().unscheduleAll();
        stage->onExit();
        stage->release();
        platform::AutoreleasePool::drain();
    }

    // A probe on stage.
    Probe* addProbe(bool* destroyed = nullptr) {
        Probe* p = Probe::make(&journal, &frameNo, destroyed);
        stage->addChild(p);
        return p;
    }
    // Frames are numbered from 1; frameNo is the number of the frame running (or last run).
    void frame(float dt) {
        ++frameNo;
        platform::Scheduler::instance().tick(dt);
        platform::ActionManager::instance().update(dt);
        platform::AutoreleasePool::drain();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    platform::Node* stage = nullptr;
    Journal journal;
    int frameNo = 0;
};

}  // namespace actiontest
