#pragma once
// Attaches the boosts paid in gems or for a video: the time-travel panel's template from
// assets/scene/timetravel.json (its packs, timer length and layout), made the bottom bar's panel, and the
// store screen's content from assets/scene/store.json with StoreHandler and its buttons.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

inline constexpr const char* kTimeTravelAsset = "scene/timetravel.json";
inline constexpr const char* kStoreAsset = "scene/store.json";
// The name the time-travel panel's template is registered under.
inline constexpr const char* kTimeTravelTemplate = "TimeTravelPanel";

void WireBoosts(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
