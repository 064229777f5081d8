// The tuning shared by every warrior class and by every sentinel class: steering strengths,
// turning gains, contact ranges, speeds and lead times, set on a freshly built monster before
// its common initialisation. The stage's speed multiplier is read when the monster is built.
#pragma once

class Enemy;

namespace platform {
class Node;
class SpriteFrame;
}  // namespace platform

namespace EnemyTuning {

// Kind 6: the stronger, heavier monsters (6 life casual, 8 advanced).
void applyWarrior(Enemy& enemy);
// Kind 5: weaker and quicker to give way (3 life).
void applySentinel(Enemy& enemy);
// The sentinels' own speed multiplier: slower than the warriors' at every swarm size.
float sentinelSpeedMultiplier();
// A picture by name, retained; null with one log line when no sheet has it.
platform::SpriteFrame* lookUpFrame(const char* name);
// The rest of a warrior's or sentinel's construction once its tuning is set: pictures (no tail
// picture for a segmented monster), the common initialisation at (x, y), then hidden: it holds
// no body until the camera comes near.
void finishOrdinary(Enemy& enemy, platform::Node* parent, float x, float y, const char* head,
                    const char* tail, float headAnchorX);
// The death particle at the head's display position, unless the monster was frozen (the ice
// break shows instead).
void deathParticle(const Enemy& enemy, int particle);

}  // namespace EnemyTuning
