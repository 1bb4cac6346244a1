#pragma once
// A step of the main scene's build: the farm controller goes onto "Controllers/CharacterHandler" and
// the binder fills the references it declares (CharacterHandler::kSceneReferences); the lock costs
// get their labels from the station table, and the controller its settings.

namespace engine {
class Scene;
}

namespace dalvony {

class CharacterHandler;
struct MainSceneAssets;

void WireFarm(engine::Scene& scene, const MainSceneAssets& assets);
// The cost label and background of every lock (the hand-built farm of the tests binds them too).
void BindLockCosts(CharacterHandler& h);

}  // namespace dalvony
