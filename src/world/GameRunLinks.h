// What the level table and the profile learn about the run in progress, answered from the
// score keeper, the HUD, the avatar, the profile and the run flags. Installed when a game layer
// is built; every answer is safe when the object it reads does not exist.
#pragma once

struct t_runState;

namespace GameRunLinks {

// Installs the level table's run queries and the profile's run-state provider.
void install();

// The profile's run-state provider: false unless the score keeper, the HUD and the player (with
// its avatar) exist.
bool runState(t_runState& out);

}  // namespace GameRunLinks
