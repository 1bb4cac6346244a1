#pragma once
// The ad facade in the main scene: MaxIntegration over the ad kit (the default), or
// DummyAdsIntegration, the test facade, when the game was started with `--ads test`. The kit's ad
// units and its own settings come from assets/services/ads.json.

#include <optional>
#include <string_view>

#include "platform/ads/LocalAdKit.h"

namespace engine {
class Scene;
}

namespace dalvony {

inline constexpr std::string_view kAdsAsset = "services/ads.json";

enum class AdsFacade { Mediation, Test };

// Process-wide: the start-up option chooses it before any scene is built.
void SelectAdsFacade(AdsFacade facade);
AdsFacade SelectedAdsFacade();
// "test" or "max"; nothing for any other word.
std::optional<AdsFacade> ParseAdsFacade(std::string_view word);

// The kit's settings from the asset; the defaults (logged) when it is missing or unsound.
engine::AdKitSettings LoadAdKitSettings();

void WireAds(engine::Scene& scene);

}  // namespace dalvony
