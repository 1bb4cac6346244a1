#pragma once
// Attaches the truck fleet to the built main scene ("Controllers/ExportTruckHandler"): the binder
// fills the references it declares (truck templates, the earning text, the trucks' parent and the
// thirteen path roots), and each truck template gets its truck component. Its callers (the data
// store's delayed start, the farm's milk and skin truck requests, the queue taps) reach it through
// ExportTruckHandler::Instance(). A step of the main scene's build ("trucks").

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

void WireTrucks(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
