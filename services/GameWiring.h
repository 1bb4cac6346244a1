#pragma once
// How the game's subsystems attach themselves to the main scene while it is built: each adds its step
// under its name, and the steps run in the order declared in scene/SetupSteps.h (kMainSceneSteps).
// The boot attaches itself to the loading scene (GameSession).

namespace dalvony {

void RegisterGameSetups();

}  // namespace dalvony
