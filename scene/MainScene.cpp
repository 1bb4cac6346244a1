#include "scene/MainScene.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/SceneReferences.h"
#include "scene/build/ReferenceBuilder.h"
#include "scene/build/TemplateBuilder.h"
#include "scene/build/UiBuilder.h"
#include "scene/build/WorldBuilders.h"
#include "scene/build/BuildHelpers.h"
#include "scene/models/FarmModels.h"

namespace dalvony {

namespace {

std::vector<MainSceneSetup>& Setups() {
    static std::vector<MainSceneSetup> steps;
    return steps;
}

template <class T, class Parse>
std::optional<T> ParseAsset(std::string_view name, Parse parse) {
    std::optional<Json> document = LoadJsonAsset(name);
    if (!document) return std::nullopt;
    try {
        return parse(*document);
    } catch (const AssetError& error) {
        engine::Log::Error(std::string(name) + ": " + error.what());
    } catch (const Json::exception& error) {
        engine::Log::Error(std::string(name) + ": " + error.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<MainSceneAssets> LoadMainSceneAssets() {
    auto farm = ParseAsset<FarmLayout>(kFarmAsset, ParseFarmLayout);
    auto paths = ParseAsset<PathLayout>(kPathsAsset, ParsePathLayout);
    auto hud = ParseAsset<UiNode>(kHudAsset, [](const Json& j) { return ParseUiNode(j, ""); });
    if (!farm || !paths || !hud) return std::nullopt;
    return MainSceneAssets{std::move(*farm), std::move(*paths), std::move(*hud)};
}

void BuildMainScene(engine::Scene& scene, engine::Resources& resources, const MainSceneAssets& assets) {
    RegisterFarmModels(resources);
    build::BuildContext context{scene, resources, assets.farm, build::LookAlong(assets.farm.camera.ViewDirection())};
    build::RegisterTemplates(context);
    build::BuildCamera(context);
    build::BuildSounds(context);
    build::BuildGround(context);
    for (const SceneReference& reference : MainSceneReferences()) build::BuildReference(context, reference);
    build::BuildPaths(context, assets.paths);
    build::BuildScreenUi(scene, assets.hud);
    for (const MainSceneSetup& step : Setups()) step(scene, assets);
}

bool BuildMainSceneFromAssets(engine::Scene& scene, engine::Resources& resources) {
    std::optional<MainSceneAssets> assets = LoadMainSceneAssets();
    if (!assets) {
        engine::Log::Error("main scene not built: its assets are missing or damaged");
        return false;
    }
    BuildMainScene(scene, resources, *assets);
    return true;
}

void AddMainSceneSetup(MainSceneSetup step) { Setups().push_back(std::move(step)); }

void ClearMainSceneSetups() { Setups().clear(); }

}  // namespace dalvony
