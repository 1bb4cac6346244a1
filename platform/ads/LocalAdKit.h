#pragma once
// The ad kit of this build: ads made on the device. A load becomes a ready ad after the load delay
// (when the fill rate grants one); a shown ad lasts the video length in real time (unscaled: pausing
// or speeding up the game does not shorten it) and ends as the kit's interface says. The window client
// draws the ad on screen as a full-screen card with a countdown and a close button; headless nobody
// closes it, so it runs to its end.
//
// Scripts (the scenario runner, tests) can replace the settings' outcome for every ad from then on:
// ready (an ad is there at once and pays), none (no ad ever fills), fail (showing fails), close-early
// (the player closes the ad halfway).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace engine {

struct AdKitSettings {
    float loadDelay = 2;    // seconds from a load request to a ready ad
    float videoLength = 5;  // seconds an ad is on screen
    float fillRate = 1;     // chance, 0…1, that a load finds an ad
    float rewardedAfterInterstitial = 15;
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
};

enum class AdOutcome : std::uint8_t { FromSettings, Ready, None, Fail, CloseEarly };

enum class AdFormat : std::uint8_t { Rewarded, Interstitial };

class LocalAdKit : public AdKit, public EngineSystem {
public:
    // The current engine's local kit (installed on first use).
    static LocalAdKit& Get();

    // Out-of-range values are clamped (logged): delays and lengths at least 0, the fill rate 0…1.
    void Configure(AdKitSettings settings);
    const AdKitSettings& Settings() const { return settings_; }
    void SetOutcome(AdOutcome outcome) { outcome_ = outcome; }
    AdOutcome Outcome() const { return outcome_; }

    struct ShownAd {
        AdFormat format;
        std::string unitId;
        float length = 0;
        float elapsed = 0;
        bool displayed = false;
        bool closeRequested = false;
        AdShowRequest request;
        float SecondsLeft() const { return length > elapsed ? length - elapsed : 0; }
    };
    // The ad on screen, if any.
    const ShownAd* Showing() const { return shown_ ? &*shown_ : nullptr; }
    // The player closes the ad on screen; before its end it pays nothing.
    void CloseShownAd();

    // AdKit
    void Initialise() override { initialising_ = true; }
    bool IsInitialised() const override { return initialised_; }
    void OnInitialised(std::function<void()> listener) override;
    void LoadRewardedAd(const std::string& unitId) override { Load(rewarded_, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(rewarded_, unitId); }
    void ShowRewardedAd(const std::string& unitId, const AdShowRequest& request) override {
        Show(rewarded_, AdFormat::Rewarded, unitId, request);
    }
    void LoadInterstitial(const std::string& unitId) override { Load(interstitial_, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override {
        return IsReady(interstitial_, unitId);
    }
    void ShowInterstitial(const std::string& unitId, const AdShowRequest& request) override {
        Show(interstitial_, AdFormat::Interstitial, unitId, request);
    }
    bool IsBannerReady(const std::string&) const override { return false; }
    void HideBanner(const std::string&) override {}
    float RewardedAfterInterstitialSeconds() const override { return settings_.rewardedAfterInterstitial; }

    // EngineSystem
    void Update(const FrameTime& time) override;
    // The scene's callbacks go with it: an ad on screen is taken down without events.
    void OnSceneUnloading(Scene&) override;

private:
    enum class SlotState : std::uint8_t { Empty, Loading, Ready };
    // One ad unit's loaded ad (the kit keeps one per format).
    struct Slot {
        std::string unitId;
        SlotState state = SlotState::Empty;
        float loadLeft = 0;
    };
    struct Failure {
        std::string unitId;
        int errorCode;
        AdShowRequest request;
    };

    void Load(Slot& slot, const std::string& unitId);
    bool IsReady(const Slot& slot, const std::string& unitId) const;
    void Show(Slot& slot, AdFormat format, const std::string& unitId, const AdShowRequest& request);
    void AdvanceLoad(Slot& slot, float dt);
    void AdvanceShown(float dt);
    bool Fills();

    AdKitSettings settings_;
    AdOutcome outcome_ = AdOutcome::FromSettings;
    Slot rewarded_, interstitial_;
    std::optional<ShownAd> shown_;
    std::vector<Failure> failures_;
    std::vector<std::function<void()>> initialisedListeners_;
    bool initialising_ = false;
    bool initialised_ = false;
    // Fill draws only: the game's own random numbers are not touched by ads.
    Random random_{0xAD};
};

}  // namespace engine
