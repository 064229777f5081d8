/*
 * Keeps one reference to the object handed to setRetained(); the update and notification calls do
 * nothing.
 */
#include "src/app/AchievmentMgr.h"

AchievmentMgr::~AchievmentMgr() {
    if (m_retained != nullptr) m_retained->release();
}

void AchievmentMgr::update(float dt) {
    (void)dt;
}

void AchievmentMgr::init() {
    if (m_retained == nullptr) return;
    m_retained->release();
    // Cleared so that the destructor does not release it a second time.
    m_retained = nullptr;
}

void AchievmentMgr::processArchievement(const std::string& name, float percent) {
    (void)name;
    (void)percent;
}

void AchievmentMgr::popAchievement() {}

void AchievmentMgr::setRetained(platform::Ref* object) {
    platform::assignRetained(m_retained, object);
}
