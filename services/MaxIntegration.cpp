/*
 * Forwards the game's ad calls to the ad kit and turns the kit's events into log lines, audio
 * changes, time stamps and the reward payment. Init fills the show requests with their callbacks,
 * so it has to run before a Display call hands one to the kit. From then on the outcome of a show
 * comes back through those callbacks, not from the call itself. The unit ids are read at each call
 * and not by Init, so they may be assigned after it.
 */
#include "services/MaxIntegration.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "presentation/SoundController.h"

namespace dalvony {
namespace {

engine::AdKit& Kit() {
    return engine::AdKit::Get();
}

std::string Unit(const std::string& unitId) {
    return " :: Ad Unit ID = " + unitId;
}

}  // namespace

void MaxIntegration::Init() {
    // The kit's start-up changes nothing the game uses.
    Kit().OnInitialised([] {});
    // The callbacks are filled in without waiting for the kit to report that it has started.
    SetUpInterstitial();
    SetUpBanner();
    SetUpRewarded();
    // Set last, so that once it is true the requests have their callbacks.
    initDone = true;
}

// Both ad stamps come from the engine's clock, so compare them with that clock and not with the
// time of day.
float MaxIntegration::EngineTime() {
    return float(engine::Time().time);
}

// The sound controller's mute for ads (its listener off, the music and the cows muted), and the master
// volume too, so that a scene without the controller is silent as well.
void MaxIntegration::DisableAudio() {
    SoundController::DisableAudioListner();
    SetAudioOn(false);
}

void MaxIntegration::RestoreAudio() {
    SoundController::EnableAudioListner();
    SetAudioOn(true);
}

// The reward event is the one handler that calls OnRVClosed. Closing the video or failing to show
// it goes through ForgetReward instead, so neither pays anything by itself.
void MaxIntegration::SetUpRewarded() {
    auto& r = _ShowRewardedAdRequest;
    r.onDisplayed = [this](const std::string& unit) {
        engine::Log::Info("Displayed Rewarded Ad" + Unit(unit));
        DisableAudio();
    };
    r.onClicked = [](const std::string& unit) { engine::Log::Info("Clicked Rewarded Ad" + Unit(unit)); };
    r.onHidden = [this](const std::string& unit) {
        engine::Log::Info("Closed Rewarded Ad" + Unit(unit));
        RestoreAudio();
        ForgetReward();
    };
    r.onFailedToDisplay = [this](const std::string& unit, int code) {
        engine::Log::Error("Failed To Display Rewarded Ad :: Error = " + std::to_string(code) + Unit(unit));
        RestoreAudio();
        ForgetReward();
    };
    // The audio is restored first, so OnRVClosed runs with the sound already on. The stamp is
    // taken here and not at display: a video closed without its reward leaves lastRVTime as it
    // was.
    r.onRewardReceived = [this](const std::string& unit, const std::string& reward, int amount) {
        RestoreAudio();
        adsRelatedValues_.lastRVTime = EngineTime();
        engine::Log::Info("Received Reward :: Reward = " + reward + " " + std::to_string(amount) +
                          Unit(unit));
        OnRVClosed();
    };
}

// Unlike a rewarded video, an interstitial is stamped as soon as it is displayed, however it ends.
// A failed show restores the audio and leaves lastFSTime alone.
void MaxIntegration::SetUpInterstitial() {
    auto& r = _ShowInterstitialRequest;
    r.onDisplayed = [this](const std::string& unit) {
        DisableAudio();
        adsRelatedValues_.lastFSTime = EngineTime();
        engine::Log::Info("Displayed Interstitial Ad" + Unit(unit));
    };
    r.onClicked = [](const std::string& unit) { engine::Log::Info("Clicked Interstitial Ad" + Unit(unit)); };
    r.onHidden = [this](const std::string& unit) {
        RestoreAudio();
        engine::Log::Info("Closed Interstitial Ad" + Unit(unit));
    };
    r.onFailedToDisplay = [this](const std::string& unit, int code) {
        RestoreAudio();
        engine::Log::Error("Failed To Display Interstitial Video :: Error = " + std::to_string(code) +
                           Unit(unit));
    };
}

// Banner events are only logged; they touch neither the audio nor the ad stamps.
void MaxIntegration::SetUpBanner() {
    auto& r = _ShowBannerCallbacks;
    r.onDisplayed = [](const std::string& unit) { engine::Log::Info("Displayed Banner Ad" + Unit(unit)); };
    r.onClicked = [](const std::string& unit) { engine::Log::Info("Clicked Banner Ad" + Unit(unit)); };
    r.onHidden = [](const std::string& unit) { engine::Log::Info("Closed Banner Ad" + Unit(unit)); };
    r.onFailedToDisplay = [](const std::string& unit, int code) {
        engine::Log::Error("Failed To Display Banner Ad :: Error = " + std::to_string(code) + Unit(unit));
    };
}

void MaxIntegration::RequestRewardAd() {
    Kit().LoadRewardedAd(rewardedAdUnitId);
}

bool MaxIntegration::HasRewardAdAvailable() {
    return Kit().IsRewardedAdReady(rewardedAdUnitId);
}

void MaxIntegration::DisplayRewardAd() {
    Kit().ShowRewardedAd(rewardedAdUnitId, _ShowRewardedAdRequest);
}

void MaxIntegration::RequestInterstitial() {
    Kit().LoadInterstitial(interstitialAdUnitId);
}

bool MaxIntegration::HasInterstitialAvailable() {
    return Kit().IsInterstitialReady(interstitialAdUnitId);
}

void MaxIntegration::DisplayInterstitial() {
    Kit().ShowInterstitial(interstitialAdUnitId, _ShowInterstitialRequest);
}

void MaxIntegration::DistroyBannerAd() {
    Kit().HideBanner(bannerAdUnitId);
}

bool MaxIntegration::HasBannerAdAvailable() {
    return Kit().IsBannerReady(bannerAdUnitId);
}

}  // namespace dalvony
