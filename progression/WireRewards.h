#pragma once
// Attaches the player level and the offline earnings to the main scene: LevelUpScript on the top bar's
// level bar with its claim panel, OffLinePanel on its panel (both laid out in assets/scene/hud.json),
// their amounts from assets/scene/rewards.json, and the offline panel handed to the HUD controller.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

inline constexpr const char* kRewardsAsset = "scene/rewards.json";

void WireRewards(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
