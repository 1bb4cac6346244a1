#pragma once
// A step of the main scene's build ("hud"): the HUD controller, the top and bottom bars with their
// buttons, the message box, the first-run panel and the camera controllers go onto the scene's
// objects, and the farm's hints are kept on the screen.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireHud(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
