/*
 * Holds its own reference to one sprite from construction to destruction, so the pointer stays
 * valid even if the parent lets go first.
 */
#include "src/fx/AnimatedQuad.h"

#include "platform/render/Sprite.h"

AnimatedQuad::AnimatedQuad(std::string_view frameName, platform::Node* parent) {
    if (frameName.empty() || !parent) return;
    m_sprite = platform::Sprite::createWithSpriteFrameName(frameName);
    if (!m_sprite) return;
    m_sprite->retain();
    parent->addChild(m_sprite, 0);
}

AnimatedQuad::~AnimatedQuad() {
    if (!m_sprite) return;
    if (m_sprite->getParent()) m_sprite->removeFromParentAndCleanup(true);
    m_sprite->release();
}
