#pragma once
// A step of the main scene's build (AddMainSceneSetup("hud", WireHud)), after the farm controller is
// attached: the HUD controller, the top and bottom bars with their buttons, the message box, the
// first-run panel and the camera controllers go onto the scene's objects; the farm controller gets
// its unlock and hint references and its calls into the HUD and the camera.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireHud(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
