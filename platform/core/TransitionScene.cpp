/*
 * Keeps the clock and the two retained scenes of a transition. Initialisation retains the incoming
 * scene, begin() sets the leaving one and zeroes the clock, advance() moves time on, and visit()
 * passes the combined transform to the subclass's drawScenes().
 */
#include "platform/core/TransitionScene.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

TransitionScene::~TransitionScene() {
    releaseScenes();
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        logLine("transition without an incoming scene\n");
        return false;
    }
    if (!Scene::init()) return false;
    m_duration = std::max(duration, 0.0f);
    assignRetained(m_inScene, inScene);
    return true;
}

float TransitionScene::getProgress() const {
    // Keeps a zero duration out of the division, where the first frame would compute 0 / 0.
    if (m_duration <= 0) return 1;
    return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

void TransitionScene::begin(Scene* outScene) {
    assignRetained(m_outScene, outScene);
    m_elapsed = 0;
}

void TransitionScene::advance(float dt) {
    m_elapsed += std::max(dt, 0.0f);
}

void TransitionScene::releaseScenes() {
    // Out first: the director expects the leaving scene gone before the incoming one hears of it.
    Scene* out = m_outScene;
    // Cleared before release(), so code that runs during the release finds null here and a second
    // call does nothing.
    m_outScene = nullptr;
    if (out) out->release();
    Scene* in = m_inScene;
    m_inScene = nullptr;
    if (in) in->release();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) return;
    drawScenes(renderer, parentWorld * nodeToParentTransform());
}

}  // namespace platform
