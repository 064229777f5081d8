/*
 * Creates a scene sized to the director's window and already autoreleased, so whoever keeps it
 * past the next drain must retain it.
 */
#include "platform/core/Scene.h"

#include "platform/core/Director.h"

namespace platform {

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace platform
