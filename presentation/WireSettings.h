#pragma once
// A step of the main scene's build, after the HUD: the sound controller goes onto "SoundController"
// (the HUD's, the farm's and the data store's sounds and vibrations are its and the haptics' calls) and
// the settings panel onto the settings screen, with its toggles, buttons and the privacy address of the
// scene settings.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireSettings(engine::Scene& scene, const MainSceneAssets& assets);
// The calls of the HUD, the farm and the data store into sound and haptics (part of WireSettings).
void ConnectSoundAndHaptics(const engine::Scene& scene);

}  // namespace dalvony
