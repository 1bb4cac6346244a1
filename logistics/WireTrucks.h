#pragma once
// Attaches the truck fleet to the built main scene ("Controllers/ExportTruckHandler") with its truck
// templates (each given its truck component), the earning text, the trucks' parent and the thirteen
// path roots, and connects the calls into it: the data store's delayed start, the farm's milk and skin
// truck requests and the queue taps. A step of the main scene's build ("trucks"), after the workers.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireTrucks(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
