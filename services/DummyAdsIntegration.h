#pragma once
// The test facade: a video is always ready and pays the moment it is displayed. No ad kit is used;
// banners are not part of it.

#include "services/AdsManager.h"

namespace dalvony {

class DummyAdsIntegration : public engine::Behaviour<DummyAdsIntegration, AdsManager> {
public:
    // True from construction and never changed.
    bool isLoaded = true;

    bool HasRewardAdAvailable() override { return isLoaded; }
    bool HasInterstitialAvailable() override { return isLoaded; }
    // Pays at once: onRewardDone with 0, then the reward of the offer.
    void DisplayRewardAd() override;
    // Banners throw std::logic_error: they are not implemented here.
    void DisplayBannerAd() override;
    void DistroyBannerAd() override;
    bool HasBannerAdAvailable() override;
};

}  // namespace dalvony
