#pragma once
// Attaches the cow agents, the product items, the milkers and the worker service to the built main
// scene and fills their references: the cow, item and milker templates get their components, the
// cow models their animation-event receiver, the worker service its templates and points, and the
// farm controller the queue parents, the breeding camera reference and its calls into the agents.
// A step of the main scene's build ("cows", services/GameWiring.cpp), after the farm controller is attached.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireCows(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
