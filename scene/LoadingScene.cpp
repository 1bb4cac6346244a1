/*
 * Reads the boot screen's asset into a plain struct and builds a tagged camera and the UI from it.
 * Parsing is finished before the scene is touched, so an unusable asset adds nothing to it. Setup
 * steps are kept in one process-wide list, which must be filled before the build, since the build
 * runs it last.
 */
#include "scene/LoadingScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/SetupSteps.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {

namespace {

SetupSteps<engine::Scene&, const LoadingSceneAssets&>& Setups() {
    // Constructed on first use, so a step can be registered before any scene exists; the steps
    // stay for later builds until they are cleared.
    static SetupSteps<engine::Scene&, const LoadingSceneAssets&> steps{kLoadingSceneSteps};
    return steps;
}

BootSettings ReadBootSettings(const Json& document) {
    BootSettings settings;
    if (!HasMember(document, "boot")) return settings;
    const Json& boot = document.at("boot");
    settings.fetchTimeoutSeconds =
        ReadFloatOr(boot, "fetchTimeoutSeconds", settings.fetchTimeoutSeconds, "boot");
    // The lower bound is exclusive and the upper one inclusive: 0 is refused, 60 is accepted.
    if (!(settings.fetchTimeoutSeconds > 0) || settings.fetchTimeoutSeconds > 60)
        FailAsset("boot.fetchTimeoutSeconds", "expected more than 0 and at most 60 seconds");
    return settings;
}

}  // namespace

std::optional<LoadingSceneAssets> LoadLoadingSceneAssets() {
    return ParseJsonAsset<LoadingSceneAssets>(kLoadingAsset, [](const Json& document) {
        // Braced initialisers are evaluated left to right, so with several faults the first in
        // this order is the one that throws.
        return LoadingSceneAssets{ReadAt(document, "background", "", ReadColor),
                                  ReadAt(document, "screen", "", ParseUiNode), ReadBootSettings(document)};
    });
}

void BuildLoadingScene(engine::Scene& scene, const LoadingSceneAssets& assets) {
    engine::GameObject& view = scene.CreateObject("Main Camera");
    view.SetTag(engine::Camera::kMainCameraTag);
    view.AddComponent<engine::Camera>().backgroundColor = assets.background;
    build::BuildScreenUi(scene, assets.screen);
    Setups().Run(scene, assets);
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
