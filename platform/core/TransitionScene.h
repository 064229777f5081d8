// The base of scene transitions: a timed stand-in that the director shows while one scene gives
// way to another. It keeps time and draws the pair; the director runs both scenes' lifecycles.
#pragma once

#include "platform/core/Scene.h"

namespace platform {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }
    // Elapsed share of the duration in [0, 1]; a zero duration is complete at once.
    float getProgress() const;
    bool isDone() const { return m_elapsed >= m_duration; }

    // Director side: starts the clock with the scene that leaves (may be null), advances it by
    // the frame time, and lets go of both scenes once the director is done with them.
    void begin(Scene* outScene);
    void advance(float dt);
    void releaseScenes();

    // Draws the outgoing and the incoming scene as the progress dictates.
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

protected:
    TransitionScene() = default;
    // Negative durations count as zero. Fails on a null scene.
    bool initWithDuration(float duration, Scene* inScene);
    virtual void drawScenes(Renderer& renderer, const AffineTransform& world) = 0;

    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0;
    float m_elapsed = 0;
};

}  // namespace platform
