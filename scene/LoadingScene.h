#pragma once
// The small loading scene shown while the game boots: a camera and the screen of
// assets/scene/loading.json (title, progress bar at "LoadingCanvas/ProgressBar/FillImage"), with the
// boot's settings.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/render/Mesh.h"
#include "scene/UiLayout.h"

namespace engine {
class Scene;
}

namespace dalvony {

inline constexpr std::string_view kLoadingAsset = "scene/loading.json";

struct BootSettings {
    // How long a remote-configuration fetch may take before the defaults are used.
    float fetchTimeoutSeconds = 5;
};

struct LoadingSceneAssets {
    engine::Color background;
    UiNode screen;
    BootSettings boot;
};

std::optional<LoadingSceneAssets> LoadLoadingSceneAssets();
// The camera and the screen, then every setup step (the boot sequence attaches itself so).
void BuildLoadingScene(engine::Scene& scene, const LoadingSceneAssets& assets);
bool BuildLoadingSceneFromAssets(engine::Scene& scene);

// As for the main scene (MainScene.h): the steps run in the order of kLoadingSceneSteps (SetupSteps.h),
// and a step added again under its name replaces the earlier one.
using LoadingSceneSetup = std::function<void(engine::Scene&, const LoadingSceneAssets&)>;
void AddLoadingSceneSetup(std::string_view name, LoadingSceneSetup step);
void ClearLoadingSceneSetups();

}  // namespace dalvony
