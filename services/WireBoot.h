#pragma once
// How the boot attaches itself to the loading scene: the game loader, the analytics and remote
// configuration component (woken by the loader's game-ready event, so the main scene loads only
// after consent), and the consent panel.

namespace engine {
class Scene;
}

namespace dalvony {

struct LoadingSceneAssets;

void WireBoot(engine::Scene& scene, const LoadingSceneAssets& assets);

}  // namespace dalvony
