#pragma once
// The main scene "Dalvony New": the farm built from assets/scene/farm.json (objects and settings),
// paths.json (truck routes, flight paths) and hud.json (the screen's skeleton). The assets are read and
// checked first; only a complete, sound set is built, so a damaged file leaves the scene empty with
// the reason in the log.

#include <functional>
#include <optional>

#include "scene/FarmLayout.h"
#include "scene/PathLayout.h"
#include "scene/UiLayout.h"

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace dalvony {

inline constexpr std::string_view kFarmAsset = "scene/farm.json";
inline constexpr std::string_view kPathsAsset = "scene/paths.json";
inline constexpr std::string_view kHudAsset = "scene/hud.json";

struct MainSceneAssets {
    FarmLayout farm;
    PathLayout paths;
    UiNode hud;
};

// Nothing (logged) when a file is missing or any value in it is unsound.
std::optional<MainSceneAssets> LoadMainSceneAssets();

// Models, templates, the farm, its paths and the HUD; then every setup step (below) in order.
void BuildMainScene(engine::Scene& scene, engine::Resources& resources, const MainSceneAssets& assets);
// Loads and builds; false (logged, scene left empty) when the assets cannot be used.
bool BuildMainSceneFromAssets(engine::Scene& scene, engine::Resources& resources);

// The game's subsystems attach their components to the built scene through these steps; they run
// inside the build, in the order declared in scene/SetupSteps.h (kMainSceneSteps), so every reference
// is in place before any component wakes. A step added again under its name replaces the earlier one
// (a second registration from another session in the same process must not wire the scene twice).
using MainSceneSetup = std::function<void(engine::Scene&, const MainSceneAssets&)>;
void AddMainSceneSetup(std::string_view name, MainSceneSetup step);
void ClearMainSceneSetups();

}  // namespace dalvony
