// How a front-end layer is made and put on a scene of its own: kept (autoreleased) once it has
// built, deleted when it has not. Does not run or change scenes (SceneFactory does).
#pragma once

#include "platform/core/Scene.h"

// The layer, autoreleased, when it built; otherwise null, with the layer deleted.
template <class L>
L* keepIfBuilt(L* layer, bool built) {
    if (!built) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A new scene holding what makeLayer answers (nothing when it answers null). Null, without
// making the layer, when the scene cannot be made.
template <class F>
platform::Scene* sceneHolding(F makeLayer) {
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    if (auto* layer = makeLayer()) scene->addChild(layer);
    return scene;
}
