/*
 * Stands in for a rewarded video that finishes at once, raising the reward before the close within
 * the same call, while the three banner methods throw std::logic_error.
 */
#include "services/DummyAdsIntegration.h"

#include <stdexcept>

namespace dalvony {

void DummyAdsIntegration::DisplayRewardAd() {
    OnRewardReceived(0);
    OnRVClosed();
}

void DummyAdsIntegration::DisplayBannerAd() {
    throw std::logic_error("DummyAdsIntegration.DisplayBannerAd is not implemented");
}

void DummyAdsIntegration::DistroyBannerAd() {
    throw std::logic_error("DummyAdsIntegration.DistroyBannerAd is not implemented");
}

bool DummyAdsIntegration::HasBannerAdAvailable() {
    throw std::logic_error("DummyAdsIntegration.HasBannerAdAvailable is not implemented");
}

}  // namespace dalvony
