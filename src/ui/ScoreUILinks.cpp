#include "src/ui/ScoreUILinks.h"

#include "platform/render/Sprite.h"
#include "src/world/Player.h"

namespace ScoreUILinks {

void createPauseMenu(ScoreUI* hud) {
    (void)hud;
}
void showPauseButton(bool shown) {
    (void)shown;
}
void openPauseMenu() {}
void closePauseMenu() {}
bool avatarAlive() {
    return true;
}
bool avatarJumpSignShown() {
    return false;
}
b2Vec2 avatarPosition() {
    return b2Vec2(0, 0);
}
int32_t playerState() {
    return Player::m_instance != nullptr ? Player::m_instance->m_state : 0;
}
b2Vec2 bonusIndicatorPos(EnemyIndicator* indicator) {
    (void)indicator;
    return b2Vec2(100000, 100000);
}
void jumpReadyEffect(float y) {
    (void)y;
}
void flashOnce(platform::Sprite* sprite, float duration) {
    (void)sprite;
    (void)duration;
}
bool readPad(GameLayer* layer, t_padState& pad) {
    (void)layer;
    (void)pad;
    return false;
}

}  // namespace ScoreUILinks
