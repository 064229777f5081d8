// Receiver of the host's achievement notifications. It keeps no behaviour of its own: the
// achievements are awarded by the score keeper and the profile, and the host shows them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/Ref.h"
#include "src/app/Singleton.h"

class AchievmentMgr : public Singleton<AchievmentMgr>, public platform::Ref {
public:
    AchievmentMgr() = default;
    ~AchievmentMgr() override;

    // Never scheduled; does nothing.
    virtual void update(float dt);

    // Lets go of the retained object, if any.
    void init();
    // A notification from the host (always 100 percent); nothing happens.
    void processArchievement(const std::string& name, float percent);
    void popAchievement();

    // Held with one reference until init() or destruction.
    void setRetained(platform::Ref* object);
    platform::Ref* getRetained() const { return m_retained; }

private:
    platform::Ref* m_retained = nullptr;
    std::deque<std::string> m_achievements;
    [[maybe_unused]] int32_t m_count = 0;
};
