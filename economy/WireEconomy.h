#pragma once
// A step of the main scene's build: the data store goes onto "Controllers/DataStructure" with the
// stations' base values from assets/economy/base_values.json, and the game handler beside it.

namespace engine {
class Scene;
}

namespace dalvony {

void WireEconomy(engine::Scene& scene);

}  // namespace dalvony
