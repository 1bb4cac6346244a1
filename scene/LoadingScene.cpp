#include "scene/LoadingScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/SetupSteps.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {

namespace {

SetupSteps<engine::Scene&>& Setups() {
    static SetupSteps<engine::Scene&> steps;
    return steps;
}

}  // namespace

std::optional<LoadingSceneAssets> LoadLoadingSceneAssets() {
    return ParseJsonAsset<LoadingSceneAssets>(kLoadingAsset, [](const Json& document) {
        return LoadingSceneAssets{ReadAt(document, "background", "", ReadColor),
                                  ReadAt(document, "screen", "", ParseUiNode)};
    });
}

void BuildLoadingScene(engine::Scene& scene, const LoadingSceneAssets& assets) {
    engine::GameObject& view = scene.CreateObject("Main Camera");
    view.SetTag(engine::Camera::kMainCameraTag);
    view.AddComponent<engine::Camera>().backgroundColor = assets.background;
    build::BuildScreenUi(scene, assets.screen);
    Setups().Run(scene);
}

bool BuildLoadingSceneFromAssets(engine::Scene& scene) {
    std::optional<LoadingSceneAssets> assets = LoadLoadingSceneAssets();
    if (!assets) {
        engine::Log::Error("loading scene not built: its asset is missing or damaged");
        return false;
    }
    BuildLoadingScene(scene, *assets);
    return true;
}

void AddLoadingSceneSetup(std::string_view name, LoadingSceneSetup step) {
    Setups().Add(name, std::move(step));
}

void ClearLoadingSceneSetups() {
    Setups().Clear();
}

}  // namespace dalvony
