#include "scene/LoadingScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {

std::optional<LoadingSceneAssets> LoadLoadingSceneAssets() {
    std::optional<Json> document = LoadJsonAsset(kLoadingAsset);
    if (!document) return std::nullopt;
    try {
        return LoadingSceneAssets{ReadColor(Member(*document, "background", ""), "background"),
                                  ParseUiNode(Member(*document, "screen", ""), "screen")};
    } catch (const AssetError& error) {
        engine::Log::Error(std::string(kLoadingAsset) + ": " + error.what());
    }
    return std::nullopt;
}

void BuildLoadingScene(engine::Scene& scene, const LoadingSceneAssets& assets) {
    engine::GameObject& view = scene.CreateObject("Main Camera");
    view.SetTag(engine::Camera::kMainCameraTag);
    view.AddComponent<engine::Camera>().backgroundColor = assets.background;
    build::BuildScreenUi(scene, assets.screen);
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

}  // namespace dalvony
