#pragma once
// The facade over the ad kit: loads and shows rewarded videos and interstitials with one show request
// each, logs every event, mutes the game while an ad plays and restores it after, and pays a rewarded
// video's reward only on the kit's reward event.

#include <string>

#include "platform/ads/AdKit.h"
#include "services/AdsManager.h"

namespace dalvony {

class MaxIntegration : public engine::Behaviour<MaxIntegration, AdsManager> {
public:
    // The kit's ad units (configuration, from assets/services/ads.json).
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;

    void Init() override;
    void RequestRewardAd() override;
    bool HasRewardAdAvailable() override;
    void DisplayRewardAd() override;
    void RequestInterstitial() override;
    bool HasInterstitialAvailable() override;
    void DisplayInterstitial() override;
    void RequestBannerAd() override {}
    // No banner is shown by this game.
    void DisplayBannerAd() override {}
    void DistroyBannerAd() override;
    bool HasBannerAdAvailable() override;

private:
    void SetUpInterstitial();
    void SetUpBanner();
    void SetUpRewarded();
    void DisableAudio();
    void RestoreAudio();
    static float EngineTime();

    engine::AdShowRequest _ShowInterstitialRequest;
    engine::AdShowRequest _ShowBannerCallbacks;
    engine::AdShowRequest _ShowRewardedAdRequest;
};

}  // namespace dalvony
