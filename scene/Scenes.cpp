#include "scene/Scenes.h"

#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scene/LoadingScene.h"
#include "scene/MainScene.h"
#include "scene/SceneNames.h"
#include "scene/models/FarmModels.h"

namespace dalvony {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kLoadingScene, [](engine::Scene& scene) { BuildLoadingSceneFromAssets(scene); });
    // The main scene's files are read and its models made before the build, one a frame when it loads
    // behind the loading bar.
    auto assets = std::make_shared<std::optional<MainSceneAssets>>();
    engine::Engine::ScenePreparation preparation{[assets] { *assets = LoadMainSceneAssets(); }};
    for (auto family : {RegisterAnimalModels, RegisterPeopleModels, RegisterVehicleModels,
                        RegisterBuildingModels, RegisterPropModels})
        preparation.push_back([&engine, family] {
            // Made once per run: the props come last and mark a complete set.
            if (!engine.Resources().FindModel("Ground")) family(engine.Resources());
        });
    engine.RegisterScene(
        kMainScene,
        [&engine, assets](engine::Scene& scene) {
            if (*assets)
                BuildMainScene(scene, engine.Resources(), **assets);
            else
                engine::Log::Error("main scene not built: its assets are missing or damaged");
            assets->reset();
        },
        std::move(preparation));
}

}  // namespace dalvony
