// The game-over panel's calls into the running game scene: restart the run and leave to the
// main menu. Each does nothing when no game scene is running.
#pragma once

namespace GameOverMenuLinks {

// The game layer restarts the run (from the checkpoint or anew) and the scene closes the panel.
void restartRun(bool fromCheckpoint);
// The main menu replaces the game scene at once; the game layer stops its frame loop.
void goHome();

}  // namespace GameOverMenuLinks
