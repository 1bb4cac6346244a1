#include "scene/Scenes.h"

#include "platform/core/Engine.h"
#include "scene/LoadingScene.h"
#include "scene/MainScene.h"
#include "scene/SceneNames.h"

namespace dalvony {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kLoadingScene, [](engine::Scene& scene) { BuildLoadingSceneFromAssets(scene); });
    engine.RegisterScene(
        kMainScene, [&engine](engine::Scene& scene) { BuildMainSceneFromAssets(scene, engine.Resources()); });
}

}  // namespace dalvony
