#pragma once
// Attaches what brings the farm to life without taking part in its economy to the built main scene:
// the supply trucks' spawner ("Controllers/TruckHandler") with its templates, points, the office's milk
// tank and bar; the wandering figures of the feeding and milking areas; the milking-point figures; the
// figures' animation events; the milk stands' triggers. A step of the main scene's build
// ("living farm"); without it the game plays the same, byte for byte.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireLivingFarm(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
