#pragma once
// The small loading scene shown while the game boots: a camera and the screen of
// assets/scene/loading.json (title, progress bar at "LoadingCanvas/ProgressBar/FillImage").

#include <optional>

#include "platform/render/Mesh.h"
#include "scene/UiLayout.h"

namespace engine {
class Scene;
}

namespace dalvony {

inline constexpr std::string_view kLoadingAsset = "scene/loading.json";

struct LoadingSceneAssets {
    engine::Color background;
    UiNode screen;
};

std::optional<LoadingSceneAssets> LoadLoadingSceneAssets();
void BuildLoadingScene(engine::Scene& scene, const LoadingSceneAssets& assets);
bool BuildLoadingSceneFromAssets(engine::Scene& scene);

}  // namespace dalvony
