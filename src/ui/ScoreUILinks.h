// The HUD's calls into the game world and the in-game menus, gathered in one place so the
// HUD's rules read without the world's headers. Each answers a neutral value when what it
// reaches does not exist (no player, no avatar, no game layer).
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

class EnemyIndicator;
class GameLayer;
class ScoreUI;

namespace platform {
class Sprite;
}

namespace ScoreUILinks {

struct t_padState {
    bool active = false;
    b2Vec2 centre{0, 0};     // view coordinates
    b2Vec2 direction{0, 0};  // unit vector, view coordinates
    float length = 0;
};

// The avatar exists and has a life left.
bool avatarAlive();
// The avatar's jump sign (it is at the rim) is shown.
bool avatarJumpSignShown();
// The avatar's stage position, (0, 0) without one.
b2Vec2 avatarPosition();
// The journey state, 0 without a player.
int32_t playerState();
// The bonus key arrow's offset from the screen centre, (100000, 100000) when not shown.
b2Vec2 bonusIndicatorPos(EnemyIndicator* indicator);
// The side bars' jump-ready effect at (0, y) in pixels.
void jumpReadyEffect(float y);
// Fades the sprite in and out over the duration, then hides it.
void flashOnce(platform::Sprite* sprite, float duration);
// The game layer's virtual-pad state; false without one.
bool readPad(GameLayer* layer, t_padState& pad);

}  // namespace ScoreUILinks
