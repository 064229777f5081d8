// The avatar's calls into the rest of the run (HUD, score keeper, journey, swarm, effects),
// gathered so the avatar's rules read without the world's headers. Each reaches a singleton or
// a class-wide manager and does nothing (or answers "no") while that object does not exist, as
// when the avatar runs on its own in a test.
#pragma once

#include <box2d/b2_math.h>

namespace jellyLinks {

// Babies in the swarm, or the bonus planet's combo speed there.
int swarmSpeedCount();
bool isOKToJump();
bool isUncontrolable();
void setLife(int life);
void markGotHit();
void tutorialGotHit();
void reduceBonusPlanetLife();
void triggerGameOver();
void flash();
// Positions in display units.
void shieldBreaking(const b2Vec2& position);
void triggerParticle(int id, const b2Vec2& position);
void tailBounce(const b2Vec2& position, bool mace);

}  // namespace jellyLinks
