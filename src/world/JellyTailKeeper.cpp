/*
 * Builds an autoreleased node that draws nothing itself: its visit asks the avatar for its tails
 * until detach clears the pointer.
 */
#include "src/world/JellyTailKeeper.h"

#include "src/world/JellyFish.h"

JellyTailKeeper* JellyTailKeeper::create(JellyFish* jelly) {
    auto* keeper = new JellyTailKeeper();
    keeper->init();
    keeper->m_jelly = jelly;
    keeper->autorelease();
    return keeper;
}

void JellyTailKeeper::visit(platform::Renderer& renderer, const platform::AffineTransform& parentWorld) {
    (void)renderer;
    (void)parentWorld;
    if (isVisible() && m_jelly != nullptr) m_jelly->keepTailsDrawn();
}
