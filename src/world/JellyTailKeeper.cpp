#include "src/world/JellyTailKeeper.h"

#include "src/world/JellyFish.h"

JellyTailKeeper* JellyTailKeeper::create(JellyFish* jelly) {
    auto* keeper = new JellyTailKeeper();
    keeper->init();
    keeper->m_jelly = jelly;
    keeper->schedule(&JellyTailKeeper::tick);
    keeper->autorelease();
    return keeper;
}

void JellyTailKeeper::tick(float dt) {
    (void)dt;
    if (m_jelly != nullptr) m_jelly->keepTailsDrawn();
}
