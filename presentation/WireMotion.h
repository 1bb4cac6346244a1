#pragma once
// A step of the main scene's build, after the farm and the HUD: the small visual behaviours go onto
// the objects and templates that carry them (banner and lock pulses, the dust's self-removal, truck
// wheels, world canvases that keep facing the camera, transient hints, the developers' money gesture).

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireMotion(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
