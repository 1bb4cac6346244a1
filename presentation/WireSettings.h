#pragma once
// A step of the main scene's build, after the HUD: the sound controller goes onto "SoundController" and
// the settings panel onto the settings screen, with its toggles, buttons and the privacy address of the
// scene settings.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireSettings(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
