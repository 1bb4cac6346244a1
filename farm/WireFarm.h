#pragma once
// A step of the main scene's build: the farm controller goes onto "Controllers/CharacterHandler" and
// gets its references from the scene's reference table, its templates and its settings.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireFarm(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
