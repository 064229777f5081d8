// An action that shows its node, fades it in to full in the first third of the time, out to
// nothing by the end, and hides it (the HUD's life light).
#pragma once

#include "platform/core/ActionInterval.h"

class FadeInOutAndHide : public platform::ActionInterval {
public:
    static constexpr int kTag = 1002;

    // Autoreleased, tagged kTag.
    static FadeInOutAndHide* actionWithDuration(float seconds);

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    // 0 not started, 1 running, 2 done.
    int getPhase() const { return m_phase; }

private:
    FadeInOutAndHide() = default;
    int m_phase = 0;
};
