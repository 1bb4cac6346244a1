/*
 * Loads the three assets of the main scene, then builds the world, the paths and the HUD from them
 * in a fixed order. The build context carries the scene, the resources, the farm layout and the
 * view rotation from one builder to the next. Loading yields either the complete set or nothing,
 * and building starts only from the complete set. Registered setup steps live in a process-wide
 * list, separate from any scene, and run at the end of each build.
 */
#include "scene/MainScene.h"

#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "scene/AssetFiles.h"
#include "scene/SceneReferences.h"
#include "scene/SetupSteps.h"
#include "scene/build/BuildHelpers.h"
#include "scene/build/ReferenceBuilder.h"
#include "scene/build/TemplateBuilder.h"
#include "scene/build/UiBuilder.h"
#include "scene/build/WorldBuilders.h"
#include "scene/models/FarmModels.h"

namespace dalvony {

namespace {

SetupSteps<engine::Scene&, const MainSceneAssets&>& Setups() {
    static SetupSteps<engine::Scene&, const MainSceneAssets&> steps{kMainSceneSteps};
    return steps;
}

// A model name that names no model draws nothing: say so once per name, and build on.
void ReportUnknownModels(const engine::Scene& scene, const engine::Resources& resources) {
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(renderers, true);
    std::set<std::string> reported;
    // The name goes into the set only when the lookup fails, and `second` is false for a name
    // already there: three renderers sharing one unknown model give a single line, naming the
    // first of them.
    for (const engine::MeshRenderer* renderer : renderers)
        if (!resources.FindModel(renderer->model) && reported.insert(renderer->model).second)
            engine::Log::Error("scene: unknown model \"" + renderer->model + "\" (first at " +
                               renderer->gameObject().Name() + ")");
}

}  // namespace

std::optional<MainSceneAssets> LoadMainSceneAssets() {
    auto farm = ParseJsonAsset<FarmLayout>(kFarmAsset, ParseFarmLayout);
    auto paths = ParseJsonAsset<PathLayout>(kPathsAsset, ParsePathLayout);
    auto hud = ParseJsonAsset<UiNode>(kHudAsset, [](const Json& j) { return ParseUiNode(j, ""); });
    // The check waits until all three files have been read, so a fault in the first does not keep
    // the other two from being examined in the same run.
    if (!farm || !paths || !hud) return std::nullopt;
    return MainSceneAssets{std::move(*farm), std::move(*paths), std::move(*hud)};
}

void BuildMainScene(engine::Scene& scene, engine::Resources& resources, const MainSceneAssets& assets) {
    RegisterFarmModels(resources);
    build::BuildContext context{scene, resources, assets.farm,
                                build::LookAlong(assets.farm.camera.ViewDirection())};
    build::RegisterTemplates(context);
    build::BuildCamera(context);
    build::BuildSounds(context);
    build::BuildGround(context);
    for (const SceneReference& reference : MainSceneReferences()) build::BuildReference(context, reference);
    build::BuildPaths(context, assets.paths);
    build::BuildScreenUi(scene, assets.hud);
    // This needs the registered models and the finished objects, so it follows both; renderers
    // that a setup step adds afterwards are not looked at.
    ReportUnknownModels(scene, resources);
    Setups().Run(scene, assets);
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

void AddMainSceneSetup(std::string_view name, MainSceneSetup step) {
    Setups().Add(name, std::move(step));
}

void ClearMainSceneSetups() {
    Setups().Clear();
}

}  // namespace dalvony
