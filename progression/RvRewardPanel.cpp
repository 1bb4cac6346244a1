/*
 * Turns an offer's amount into its panel text and carries the panels' calls to sound, ads, the
 * farm controller and analytics. A video's reward waits in the ad facade's one rewardVideoClosed
 * slot, which WatchVideo fills and VideoOnScreen reads, so one reward can be pending at a time.
 */
#include "progression/RvRewardPanel.h"

#include <cmath>
#include <utility>

#include "farm/CharacterHandler.h"
#include "presentation/SoundController.h"
#include "services/AdsManager.h"
#include "services/CorvaneKitAnalytics.h"

namespace dalvony {

std::string OfferAmountText(const IdleCurrency& amount) {
    // Past 15 digits a double holds no fraction any more.
    constexpr int kFractionDigits = 15;
    // A real value of 1234.9 becomes 1234 here; from Exp 15 on the amount goes to the formatter
    // unchanged.
    IdleCurrency whole = amount.Exp < kFractionDigits ? IdleCurrency(std::floor(amount.RealValue())) : amount;
    return whole.ToShortString("#.##");
}

namespace offer_panel {

void PlayTapSound() {
    SoundController::PlaySound(SoundController::TapSound);
}

bool WatchVideo(std::function<void()> onReward, engine::GameObject* videoNotAvailable) {
    AdsManager* ads = AdsManager::instance;
    if (ads && ads->HasRewardAdAvailable()) {
        // The reward must be in its slot before the ad is displayed; one still waiting there is
        // dropped.
        ads->rewardVideoClosed = nullptr;
        ads->rewardVideoClosed = std::move(onReward);
        ads->DisplayRewardAd();
        return true;
    }
    if (videoNotAvailable) {
        videoNotAvailable->SetActive(true);
    } else if (CharacterHandler* farm = CharacterHandler::Instance()) {
        farm->DisableAllTutorial(TutorialType::VideoNotAvailable);
        if (farm->videoNotAvailableText) farm->videoNotAvailableText->SetActive(true);
    }
    // The load serves a later tap: on this path onReward is not run.
    if (ads) ads->RequestRewardAd();
    return false;
}

void LogRewardedVideo(std::string_view placement) {
    CorvaneKitAnalytics::LogCustomEvent("rewarded_video", "placement", placement);
}

bool VideoOnScreen() {
    // The facade empties the reward slot when the video ends, however it ended.
    return AdsManager::instance && AdsManager::instance->rewardVideoClosed;
}

}  // namespace offer_panel
}  // namespace dalvony
