#pragma once
// Attaches the cow agents, the product items, the milkers and the worker service to the built main
// scene: the cow, item and milker templates get their components, the cow models their
// animation-event receiver, and the worker service the references it declares and its walk time.
// A step of the main scene's build ("cows", in the order of scene/SetupSteps.h).

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireCows(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
