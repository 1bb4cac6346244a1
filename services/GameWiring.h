#pragma once
// How the game's subsystems attach themselves to the main scene while it is built: the data store,
// the ad facade, the farm controller, the cows and items, the HUD and the camera, then the flying
// offers, in that order (each step relies on the ones before it). The boot attaches itself to the
// loading scene (GameSession).

namespace dalvony {

void RegisterGameSetups();

}  // namespace dalvony
