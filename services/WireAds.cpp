/*
 * Chooses the ad facade and attaches it to the main scene's ads object, reading the ad units and
 * the kit's settings from separate parts of the same asset. The choice has to be made before
 * WireAds runs, since a facade already attached is not exchanged.
 */
#include "services/WireAds.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/SceneReferences.h"
#include "services/DummyAdsIntegration.h"
#include "services/MaxIntegration.h"

namespace dalvony {
namespace {

AdsFacade& Selected() {
    // Mediation holds until SelectAdsFacade is called, and the choice then lasts across scenes.
    static AdsFacade facade = AdsFacade::Mediation;
    return facade;
}

struct AdUnits {
    std::string rewarded, interstitial, banner;
};

AdUnits ReadUnits(const Json& j) {
    const Json& units = Member(j, "units", "");
    return {ReadAt(units, "rewarded", "units", ReadString),
            ReadAt(units, "interstitial", "units", ReadString), ReadAt(units, "banner", "units", ReadString)};
}

engine::AdKitSettings ReadKit(const Json& j) {
    const Json& kit = Member(j, "kit", "");
    engine::AdKitSettings s;
    // Each fallback is the value the fresh settings object already has, so an asset that names
    // only fillRate changes nothing else.
    s.loadDelay = ReadFloatOr(kit, "loadDelay", s.loadDelay, "kit");
    s.videoLength = ReadFloatOr(kit, "videoLength", s.videoLength, "kit");
    s.fillRate = ReadFloatOr(kit, "fillRate", s.fillRate, "kit");
    s.rewardedAfterInterstitial =
        ReadFloatOr(kit, "rewardedAfterInterstitial", s.rewardedAfterInterstitial, "kit");
    s.rewardLabel = ReadStringOr(kit, "rewardLabel", s.rewardLabel, "kit");
    s.rewardAmount = ReadIntOr(kit, "rewardAmount", s.rewardAmount, "kit");
    return s;
}

void AttachMediation(engine::GameObject& home) {
    auto& max = home.AddComponent<MaxIntegration>();
    // The component is attached even when the asset cannot be read; its unit ids then keep their
    // initial empty text.
    if (auto units = ParseJsonAsset<AdUnits>(kAdsAsset, ReadUnits)) {
        max.rewardedAdUnitId = units->rewarded;
        max.interstitialAdUnitId = units->interstitial;
        max.bannerAdUnitId = units->banner;
    }
}

}  // namespace

void SelectAdsFacade(AdsFacade facade) {
    Selected() = facade;
}

AdsFacade SelectedAdsFacade() {
    return Selected();
}

// The match is exact and case-sensitive: "max" gives Mediation, "Max" gives nothing.
std::optional<AdsFacade> ParseAdsFacade(std::string_view word) {
    if (word == "test") return AdsFacade::Test;
    if (word == "max") return AdsFacade::Mediation;
    return std::nullopt;
}

engine::AdKitSettings LoadAdKitSettings() {
    if (auto settings = ParseJsonAsset<engine::AdKitSettings>(kAdsAsset, ReadKit)) return *settings;
    engine::Log::Warning("ad kit: using its default settings");
    return {};
}

void WireAds(engine::Scene& scene) {
    engine::GameObject* home = FindReference(scene, "AdsManager");
    // Without the object there is nowhere to attach a facade, and with an AdsManager already on it
    // a second call adds nothing.
    if (!home || home->GetComponent<AdsManager>()) return;
    if (Selected() == AdsFacade::Test)
        home->AddComponent<DummyAdsIntegration>();
    else
        AttachMediation(*home);
}

}  // namespace dalvony
