#pragma once
// The opening phase lasts until the tenth calf is bred; while it runs the camera stays still, world
// taps do nothing and the settings button only clicks.

namespace dalvony {

// False while the opening phase runs, and when there is no farm controller to ask.
bool OpeningPhaseOver();
// Calves bred since the game was installed (0 without a farm controller).
int CalvesBred();

}  // namespace dalvony
