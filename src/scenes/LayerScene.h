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

// A new scene holding what makeLayer answers. Null, without making the layer, when the scene
// cannot be made, and null when the layer cannot: an empty scene would be a black screen with
// no way out, while a null one leaves the player where they were.
template <class F>
platform::Scene* sceneHolding(F makeLayer) {
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr) return nullptr;
    auto* layer = makeLayer();
    if (layer == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}
