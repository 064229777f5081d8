/*
 * Lets the HUD read the player's jellyfish, the bonus indicator and the touch pad, and start two
 * effects, through free functions that look up their source afresh on each call and give a
 * fallback when it is null.
 */
#include "src/ui/ScoreUILinks.h"

#include "platform/render/Sprite.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/FadeInOutAndHide.h"
#include "src/fx/JumpReadyUIEffect.h"
#include "src/world/GameLayer.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace ScoreUILinks {

namespace {

// Null both without a Player and when the Player has no jellyfish, so callers need one test.
const JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

}  // namespace

bool avatarAlive() {
    const JellyFish* jelly = avatar();
    return jelly != nullptr && jelly->getCurrentLife() > 0;
}

bool avatarJumpSignShown() {
    const JellyFish* jelly = avatar();
    if (jelly == nullptr) return false;
    const platform::Sprite* sign = jelly->getJumpSign(0);
    return sign != nullptr && sign->isVisible();
}

// Without an avatar this gives the origin, which a caller cannot tell from a real position there.
b2Vec2 avatarPosition() {
    const JellyFish* jelly = avatar();
    return jelly != nullptr ? jelly->getPosition() : b2Vec2(0, 0);
}

int32_t playerState() {
    return Player::m_instance != nullptr ? Player::m_instance->m_state : 0;
}

// A null indicator gives a point far from the origin, not (0, 0) as avatarPosition does.
b2Vec2 bonusIndicatorPos(EnemyIndicator* indicator) {
    if (indicator == nullptr) return b2Vec2(100000, 100000);
    return indicator->getBonusIndicatorPos();
}

void jumpReadyEffect(float y) {
    AnimatedQuadManager::add(new JumpReadyUIEffect(0, y));
}

void flashOnce(platform::Sprite* sprite, float duration) {
    if (sprite == nullptr) return;
    // Stopped first so that a repeated flash restarts instead of two fades driving one sprite.
    sprite->stopActionByTag(FadeInOutAndHide::kTag);
    sprite->runAction(FadeInOutAndHide::actionWithDuration(duration));
}

// On false, pad is left untouched, so check the result before reading it.
bool readPad(GameLayer* layer, t_padState& pad) {
    if (layer == nullptr) return false;
    pad.active = layer->isPadActive();
    pad.centre = b2Vec2(layer->getPadCentre().x, layer->getPadCentre().y);
    pad.direction = layer->getPadDirection();
    pad.length = layer->getPadLength();
    return true;
}

}  // namespace ScoreUILinks
