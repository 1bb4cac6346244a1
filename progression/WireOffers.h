#pragma once
// Attaches the flying offers to the main scene: the offer panels' templates from
// assets/scene/offers.json, and RvHandler with its parents, templates, paths and frequencies.

namespace engine {
class Scene;
}

namespace dalvony {

struct MainSceneAssets;

inline constexpr const char* kOffersAsset = "scene/offers.json";

void WireOffers(engine::Scene& scene, const MainSceneAssets& assets);

}  // namespace dalvony
