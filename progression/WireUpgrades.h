#pragma once
// A step of the main scene's build (AddMainSceneSetup("upgrades", WireUpgrades)), after the HUD: the
// upgrade panel's controller goes onto its sheet (assets/scene/hud.json), with its pages, top buttons,
// button looks and effects, and every button of the sheet is bound; the HUD's upgrade button and the
// calls of the HUD, the camera and the unlocks reach it.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireUpgrades(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
